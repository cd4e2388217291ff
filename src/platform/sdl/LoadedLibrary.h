// Functions looked up in a library opened with SDL_LoadObject: the libraries the first frame
// has no use for (SDL_image, SDL_mixer) are opened when first needed instead of linked.
#pragma once

#include <SDL.h>

namespace engine::sdl {

// Sets `out` to the library's function `name`; false, with SDL's error set, when it has none.
template <class F>
bool LoadFunction(void* library, const char* name, F& out) {
    out = reinterpret_cast<F>(SDL_LoadFunction(library, name));
    return out != nullptr;
}

}  // namespace engine::sdl
