// Unscaled copies of ARGB8888 pictures into a 32-bit software surface, by hand: SDL's own
// blit of a blended picture goes one pixel at a time, and most of a redrawn frame is such
// copies. The sums are SDL's, so the pixels are the same as its blit's, byte for byte.
#pragma once

#include <SDL.h>

namespace engine::sdl {

// Copies `src` (ARGB8888) with its top-left corner at (x, y) of `dst` (32-bit, red at bits
// 16-23, alpha at the top or none), only inside `clip`: blended by the source alpha, as SDL's
// blend mode BLEND, or copied as SDL's mode NONE (an alpha-less target gets a zero top byte).
void SoftBlit(const SDL_Surface& src, SDL_Surface& dst, int x, int y, const SDL_Rect& clip,
              bool blend);

}  // namespace engine::sdl
