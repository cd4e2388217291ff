// Decoding sprite files into ARGB8888 surfaces, by the format the file name says and within the
// sprite size limits.
#pragma once

#include <string>
#include <string_view>

struct SDL_Surface;

namespace engine::sdl {

// Decodes `bytes` (the content of `path`) as the format its extension names: PNG, or SVG
// rasterised at width x height (the file's own size when either is 0). Sizes are checked from
// the header before any decoder runs. Returns null with `error` set on any failure; the caller
// owns the surface.
SDL_Surface* DecodeSpriteBytes(std::string_view bytes, std::string_view path, int width,
                               int height, std::string& error);

// Reads a whole sprite file into `bytes`, refusing one larger than the sprite file limit.
bool ReadSpriteFile(const std::string& file, std::string& bytes, std::string& error);

// Reads a file (refusing one larger than the sprite file limit) and decodes it.
SDL_Surface* DecodeSpriteFile(const std::string& file, int width, int height, std::string& error);

}  // namespace engine::sdl
