// Whether a window can be drawn by a real GPU, decided before any GL driver is loaded: creating
// an accelerated renderer to find it is Mesa's CPU rasteriser maps the GL driver and LLVM (tens
// of megabytes, tens of milliseconds) only to throw them away.
#pragma once

#include <string>

struct SDL_Window;

namespace engine::sdl {

enum class RendererChoice { Software, Accelerated };

// The renderer to create for `window`, and why (for the log). The environment variable
// ORVANE_RENDERER ("software" or "gpu") overrides the guess, as does SDL_RENDER_DRIVER; on X11 a
// server without direct rendering (DRI2, DRI3 or NVIDIA's GLX: Xvfb, Xvnc, most remote
// displays) draws in software; on Wayland a machine without a render node does.
RendererChoice ChooseRenderer(SDL_Window* window, std::string& why);

}  // namespace engine::sdl
