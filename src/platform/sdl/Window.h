// The desktop window: SDL window and renderer, letterboxed viewport, pointer mapping, screenshots.
#pragma once

#include "platform/Math.h"

#include <memory>
#include <string>

struct SDL_Window;
struct SDL_Renderer;

namespace engine {
struct ScreenInfo;
}

namespace engine::sdl {

struct WindowConfig {
    int width = 540;  // window size in logical (desktop) pixels
    int height = 960;
    std::string title = "Orvane Blocks";
    bool software = false;  // force SDL's software renderer (also chosen for offscreen/dummy video)
    bool vsync = true;
    bool hidden = false;
    // Aspect range (width / height) shown without bars: wider windows get bars at the sides,
    // taller ones above and below, so the canvas scaler always sees a phone-shaped screen.
    float maxAspect = 9.0f / 16.0f;
    float minAspect = 9.0f / 22.0f;
    // Insets of a notched phone in logical pixels from the top and the bottom of the viewport.
    int safeTop = 0;
    int safeBottom = 0;
};

using engine::PixelRect;

class Window {
public:
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Opens the window and its renderer; null with a message in `error` when SDL cannot.
    // SDL_INIT_VIDEO must already be initialised.
    static std::unique_ptr<Window> Open(const WindowConfig& config, std::string& error);

    SDL_Window* handle() const { return m_window; }
    SDL_Renderer* renderer() const { return m_renderer; }
    bool isSoftware() const { return m_software; }
    bool hasVsync() const { return m_vsync; }
    const WindowConfig& config() const { return m_config; }

    // Re-reads the output size after a resize or a DPI change; true when anything changed.
    bool Layout();
    int outputWidth() const { return m_outputW; }
    int outputHeight() const { return m_outputH; }
    // The letterboxed area the scene draws into, in output pixels.
    PixelRect viewport() const { return m_viewport; }
    // Output pixels per logical window pixel (2 on a high-DPI display).
    float pixelRatio() const { return m_pixelRatio; }

    // Screen size and safe area as the scene sees them (viewport pixels, y down).
    void ApplyTo(ScreenInfo& screen) const;
    // A window position (logical pixels, as SDL events report) in viewport pixels, y down.
    Vector2 WindowToViewport(float x, float y) const;
    // Normalised touch coordinates (0..1 of the window) in viewport pixels.
    Vector2 TouchToViewport(float nx, float ny) const;

    // Writes what the renderer currently holds as PNG; call before presenting. False on failure
    // (the reason is logged).
    bool SaveScreenshot(const std::string& path) const;

private:
    Window() = default;
    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    WindowConfig m_config;
    bool m_software = false;
    bool m_vsync = false;
    int m_outputW = 0, m_outputH = 0;
    float m_pixelRatio = 1;
    PixelRect m_viewport;
};

// The letterboxed viewport of an output of w x h pixels for an allowed aspect range.
PixelRect LetterboxViewport(int w, int h, float minAspect, float maxAspect);

}  // namespace engine::sdl
