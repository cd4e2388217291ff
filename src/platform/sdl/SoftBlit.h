// Unscaled copies of ARGB8888 pictures into a 32-bit software surface, by hand: SDL's own
// blit of a blended picture goes one pixel at a time, and most of a redrawn frame is such
// copies. The sums are SDL's, so the pixels are the same as its blit's, byte for byte.
#pragma once

#include <SDL.h>

namespace engine::sdl {

// ARGB8888 rows to copy from.
struct SoftPicture {
    const void* pixels = nullptr;
    int pitch = 0;
    int width = 0, height = 0;
};

// Copies `src` with its top-left corner at (x, y) of `dst` (32-bit, red at bits 16-23, alpha at
// the top or none), only inside `clip`: blended by the source alpha, as SDL's blend mode BLEND,
// or copied as SDL's mode NONE (an alpha-less target gets a zero top byte).
void SoftBlit(const SoftPicture& src, SDL_Surface& dst, int x, int y, const SDL_Rect& clip,
              bool blend);
inline void SoftBlit(const SDL_Surface& src, SDL_Surface& dst, int x, int y,
                     const SDL_Rect& clip, bool blend) {
    SoftBlit(SoftPicture{src.pixels, src.pitch, src.w, src.h}, dst, x, y, clip, blend);
}

// SDL's blended fill of one row: each byte becomes byte * (255 - alpha) / 255 (integer division)
// plus the byte of `add` (the colour premultiplied by alpha), masked by `keep`.
void SoftFillRow(Uint32* row, int n, unsigned inverseAlpha, Uint32 add, Uint32 keep);

// A texture of an ARGB8888 surface's pixels. With the software renderer it is a streaming one,
// whose pixels SoftPixels reads back (SDL draws it as it draws any other).
SDL_Texture* TextureOfSurface(SDL_Renderer* renderer, SDL_Surface* surface);
// The pixels of a texture made by TextureOfSurface for the software renderer (false for any
// other texture).
bool SoftPixels(SDL_Texture* texture, SoftPicture& out);

}  // namespace engine::sdl
