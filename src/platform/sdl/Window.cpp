// Window creation, letterboxing and screenshots with SDL.
#include "platform/sdl/Window.h"

#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/sdl/GpuProbe.h"
#include "platform/sdl/ImageLibrary.h"
#include "platform/sdl/SoftwareRenderer.h"
#include "platform/StartupTrace.h"
#include "platform/sdl/X11Closing.h"

#include <fmt/core.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine::sdl {

// Opens the SDL window with a GPU or software renderer, fits the drawing area into it and converts
// input positions to that area. Open tries the GPU only where one seems present and falls back to
// software in all other cases, then runs Layout once. Layout records the output size, pixel ratio
// and viewport, which the conversions, the safe area and screenshots read. It has to run again
// after a resize, or those would keep working with the old size.
PixelRect LetterboxViewport(int w, int h, float minAspect, float maxAspect) {
    PixelRect r{0, 0, std::max(w, 1), std::max(h, 1)};
    const float aspect = static_cast<float>(r.w) / static_cast<float>(r.h);
    if (maxAspect > 0 && aspect > maxAspect) {
        // Too wide: the height stays and bars go left and right. For 1920 x 1080 with a maximum of
        // 0.5, the width becomes 540 and x is (1920 - 540) / 2 = 690.
        r.w = std::max(1, static_cast<int>(std::lround(r.h * maxAspect)));
        r.x = (w - r.w) / 2;
    } else if (minAspect > 0 && aspect < minAspect) {
        // Too narrow: the width stays and bars go above and below. For 400 x 1000 with a minimum
        // of 0.5, the height becomes 800 and y is 100.
        r.h = std::max(1, static_cast<int>(std::lround(r.w / minAspect)));
        r.y = (h - r.h) / 2;
    }
    return r;
}

namespace {
// True for an OpenGL renderer backed by a CPU rasteriser (llvmpipe, softpipe, swrast).
bool IsEmulatedGpu(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    // The prefix also matches SDL's "opengles2" renderer. Other backends are turned away here,
    // since the query below needs the current GL context that an OpenGL renderer has.
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name ||
        std::strncmp(info.name, "opengl", 6) != 0)
        return false;
    using GetString = const unsigned char* (*)(unsigned int);
    // Looked up at run time, so the program needs no link to a GL library of its own.
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!getString) return false;
    const auto* name = reinterpret_cast<const char*>(getString(0x1F01));  // GL_RENDERER
    if (!name) return false;
    const std::string description(name);
    return description.find("llvmpipe") != std::string::npos ||
           description.find("softpipe") != std::string::npos ||
           description.find("swrast") != std::string::npos;
}
}  // namespace

Window::~Window() {
    // The renderer draws into the window, so it goes first. Both checks matter because a failed
    // Open destroys a half-built object.
    if (m_renderer) SDL_DestroyRenderer(m_renderer);
    if (m_window) SDL_DestroyWindow(m_window);
}

std::unique_ptr<Window> Window::Open(const WindowConfig& config, std::string& error) {
    std::unique_ptr<Window> w(new Window());
    w->m_config = config;
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (config.hidden) flags |= SDL_WINDOW_HIDDEN;
    w->m_window =
        SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         std::max(config.width, 64), std::max(config.height, 64), flags);
    if (!w->m_window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    SDL_SetWindowMinimumSize(w->m_window, 90, 160);
    HandleLostX11Connection();
    StartupTrace::Mark("window");

    // Offscreen and dummy drivers have no GPU: draw in software on the window surface.
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool headlessDriver =
        driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
    // This text only explains a software renderer in the log line at the end; it is replaced below
    // when the choice is left to ChooseRenderer.
    std::string why = config.software ? "asked for" : "no GPU behind the offscreen video driver";
    bool tryGpu = false;
    if (!config.software && !headlessDriver) {
        why.clear();
        tryGpu = ChooseRenderer(w->m_window, why) == RendererChoice::Accelerated;
    }
    if (tryGpu) {
        Uint32 rflags = SDL_RENDERER_ACCELERATED;
        if (config.vsync) rflags |= SDL_RENDERER_PRESENTVSYNC;
        // A failure here is not reported: the pointer stays null and the software branch below
        // takes over.
        w->m_renderer = SDL_CreateRenderer(w->m_window, -1, rflags);
    }
    if (w->m_renderer && IsEmulatedGpu(w->m_renderer)) {
        // Mesa's CPU rasteriser costs more than SDL's own software renderer. The guess above
        // missed it, so the GL driver stays mapped: ORVANE_RENDERER=software avoids that.
        why = "the GPU driver is a CPU rasteriser";
        // SDL allows one renderer per window, so this one must be gone before the software
        // renderer can be created.
        SDL_DestroyRenderer(w->m_renderer);
        w->m_renderer = nullptr;
    }
    if (!w->m_renderer) {
        // Present the window surface directly: no GL context (and no GL library) behind it.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        w->m_renderer = SDL_CreateRenderer(w->m_window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!w->m_renderer) {
        error = std::string("cannot create a renderer: ") + SDL_GetError();
        return nullptr;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(w->m_renderer, &info);
    w->m_software = IsSoftwareRenderer(w->m_renderer);
    w->m_vsync = !w->m_software && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    SDL_SetRenderDrawBlendMode(w->m_renderer, SDL_BLENDMODE_BLEND);
    Log::Debug("window: {} video, {} renderer{} ({})", driver ? driver : "?",
               info.name ? info.name : "?", w->m_vsync ? " with vsync" : "",
               w->m_software ? why : "a GPU is present");
    // Gives the viewport and pixel ratio real values before the caller can use the window.
    w->Layout();
    StartupTrace::Mark(fmt::format("renderer ({})", info.name ? info.name : "?"));
    return w;
}

bool Window::Layout() {
    int ow = 0, oh = 0, ww = 0, wh = 0;
    SDL_GetRendererOutputSize(m_renderer, &ow, &oh);
    SDL_GetWindowSize(m_window, &ww, &wh);
    if (ow <= 0 || oh <= 0) {  // minimised on some drivers: keep the last layout
        return false;
    }
    // Output pixels per window unit: 2 for a window 800 units wide with 1600 pixels behind it. It
    // falls back to 1 when the window reports no width.
    const float ratio = ww > 0 ? static_cast<float>(ow) / static_cast<float>(ww) : 1.0f;
    const PixelRect vp = LetterboxViewport(ow, oh, m_config.minAspect, m_config.maxAspect);
    // Compared before the fields are overwritten. The ratio is included because moving to another
    // display can change it.
    const bool changed = ow != m_outputW || oh != m_outputH || ratio != m_pixelRatio;
    m_outputW = ow;
    m_outputH = oh;
    m_pixelRatio = ratio > 0 ? ratio : 1;
    m_viewport = vp;
    return changed;
}

void Window::ApplyTo(ScreenInfo& screen) const {
    screen.width = m_viewport.w;
    screen.height = m_viewport.h;
    const float top = std::clamp(m_config.safeTop * m_pixelRatio, 0.0f, float(m_viewport.h));
    // The bottom inset gets only what the top one left, so the safe height cannot turn negative.
    // With ratio 2, insets 20 and 10 and a height of 1000, top is 40, bottom 20 and 940 remain.
    const float bottom =
        std::clamp(m_config.safeBottom * m_pixelRatio, 0.0f, float(m_viewport.h) - top);
    screen.safeArea = {0, top, float(m_viewport.w), float(m_viewport.h) - top - bottom};
}

Vector2 Window::WindowToViewport(float x, float y) const {
    // Scaled to pixels first, as the viewport offset is in pixels. Points on the bars come out
    // negative or beyond the viewport's size and are not clamped.
    return {x * m_pixelRatio - float(m_viewport.x), y * m_pixelRatio - float(m_viewport.y)};
}

Vector2 Window::TouchToViewport(float nx, float ny) const {
    // Touch positions are fractions of the window, so they scale by the output size and need no
    // pixel ratio. With the 540 wide viewport at x = 690 in 1920 pixels, 0.5 gives 960 - 690 =
    // 270, its centre.
    return {nx * float(m_outputW) - float(m_viewport.x),
            ny * float(m_outputH) - float(m_viewport.y)};
}

bool Window::SaveScreenshot(const std::string& path) const {
    SDL_Surface* shot =
        SDL_CreateRGBSurfaceWithFormat(0, m_outputW, m_outputH, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!shot) {
        Log::Error("screenshot: {}", SDL_GetError());
        return false;
    }
    // A null rectangle reads the whole output, bars included. It should run before the frame is
    // presented, since SDL does not promise the back buffer's content afterwards.
    bool ok = SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels,
                                   shot->pitch) == 0;
    if (!ok) Log::Error("screenshot: cannot read the pixels: {}", SDL_GetError());
    if (ok && !ImageLibrary::SavePng(shot, path)) {
        Log::Error("screenshot: cannot write {}: {}", path, SDL_GetError());
        ok = false;
    }
    SDL_FreeSurface(shot);
    return ok;
}

}  // namespace engine::sdl
