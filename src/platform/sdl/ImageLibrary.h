// SDL_image, loaded on first use: a start whose sprites all come from the raster cache never
// maps it, nor the JPEG, TIFF and WebP decoders it links (with theirs, seven libraries).
#pragma once

#include <string>

struct SDL_RWops;
struct SDL_Surface;

namespace engine::sdl::ImageLibrary {

// Empty once the library is loaded, else why it cannot be (said the same at every call).
const std::string& Load();

// The SDL_image calls of the same names; each loads the library first and fails with SDL's
// error set when it cannot be loaded.
SDL_Surface* LoadTypedRW(SDL_RWops* source, const char* type);  // the source stays open
SDL_Surface* LoadSizedSvgRW(SDL_RWops* source, int width, int height);
SDL_Surface* LoadFile(const std::string& path);
bool SavePng(SDL_Surface* surface, const std::string& path);

// Shuts the library down if it was loaded.
void Quit();

}  // namespace engine::sdl::ImageLibrary
