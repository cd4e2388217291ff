// Whether a renderer is SDL's own software one: its textures are plain memory and its frame a
// surface, so the window, the renderer and the caches take their by-hand paths there.
#pragma once

#include <SDL.h>

#include <cstring>

namespace engine::sdl {

inline bool IsSoftwareRenderer(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer, &info) == 0 &&
           ((info.flags & SDL_RENDERER_SOFTWARE) != 0 ||
            (info.name && std::strcmp(info.name, "software") == 0));
}

}  // namespace engine::sdl
