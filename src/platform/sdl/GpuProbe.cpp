// The GPU guess from the window system's own answers (X extensions, device nodes), no GL calls.
#include "platform/sdl/GpuProbe.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string_view>

#if ORVANE_HAS_X11
#include <X11/Xlib.h>
#endif

namespace engine::sdl {

namespace {

// Any DRM render node or NVIDIA device: a GPU the user may draw with.
bool HasGpuDevice() {
    std::error_code ec;
    // With an error code, a missing directory gives an empty loop instead of an exception, and the
    // check below still runs.
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
        // A prefix test: renderD128 counts, card0 does not.
        if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
    }
    return std::filesystem::exists("/dev/nvidia0", ec);
}

#if ORVANE_HAS_X11
bool X11HasDirectRendering(SDL_Window* window, std::string& why) {
    SDL_SysWMinfo info;
    // SDL reads the version from the struct to know its layout, so it must be filled in before the
    // query.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11 ||
        !info.info.x11.display) {
        why = "no X display to ask";
        return true;  // cannot tell: let SDL try
    }
    Display* display = info.info.x11.display;
    // The first extension found decides and is named in the reason; the three numbers are only
    // there because the call needs somewhere to write them.
    for (const char* extension : {"DRI3", "DRI2", "NV-GLX"}) {
        int opcode = 0, event = 0, error = 0;
        if (XQueryExtension(display, extension, &opcode, &event, &error)) {
            why = std::string("the X server offers ") + extension;
            return true;
        }
    }
    why = "the X server offers no direct rendering (no DRI2, DRI3 or NV-GLX)";
    return false;
}
#endif

}  // namespace

// The checks run from explicit to guessed, and the first that decides returns: ORVANE_RENDERER,
// the SDL driver hint, LIBGL_ALWAYS_SOFTWARE, then the video driver. Most paths append to `why`,
// so text already in it stays in front.
RendererChoice ChooseRenderer(SDL_Window* window, std::string& why) {
    if (const char* forced = std::getenv("ORVANE_RENDERER"); forced && *forced) {
        const std::string_view value(forced);
        if (value == "software") {
            why = "ORVANE_RENDERER=software";
            return RendererChoice::Software;
        }
        if (value == "gpu") {
            why = "ORVANE_RENDERER=gpu";
            return RendererChoice::Accelerated;
        }
        // No return here: the later checks still decide and append their reason after the
        // separator, as in "ignored; LIBGL_ALWAYS_SOFTWARE is set".
        why = "ORVANE_RENDERER is neither \"software\" nor \"gpu\"; ignored; ";
    }
    // SDL_GetHint also sees the environment variable SDL_RENDER_DRIVER.
    if (const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER); driver && *driver) {
        why += std::string("SDL_RENDER_DRIVER=") + driver;
        return std::strcmp(driver, "software") == 0 ? RendererChoice::Software
                                                    : RendererChoice::Accelerated;
    }
    if (const char* sw = std::getenv("LIBGL_ALWAYS_SOFTWARE");
        sw && *sw && std::strcmp(sw, "0") != 0) {
        why += "LIBGL_ALWAYS_SOFTWARE is set";
        return RendererChoice::Software;
    }
    const char* video = SDL_GetCurrentVideoDriver();
    const std::string_view driver = video ? video : "";
    std::string reason;
#if ORVANE_HAS_X11
    if (driver == "x11") {
        // The probe assigns its text rather than appending, so it gets a separate string; passing
        // `why` would wipe the note about an ignored ORVANE_RENDERER.
        const bool direct = X11HasDirectRendering(window, reason);
        why += reason;
        return direct ? RendererChoice::Accelerated : RendererChoice::Software;
    }
#endif
    // These drivers have no X server to ask, so the device nodes decide.
    if (driver == "wayland" || driver == "kmsdrm") {
        if (HasGpuDevice()) {
            why += "a GPU render node is present";
            return RendererChoice::Accelerated;
        }
        why += "no GPU render node in /dev/dri";
        return RendererChoice::Software;
    }
    (void)window;
    // Any other driver gets the accelerated renderer, including x11 when built without
    // ORVANE_HAS_X11.
    why += "the " + std::string(driver.empty() ? "unknown" : driver) + " video driver";
    return RendererChoice::Accelerated;
}

}  // namespace engine::sdl
