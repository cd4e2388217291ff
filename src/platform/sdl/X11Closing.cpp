// The X I/O error handler: the connection is gone, so nothing may touch X again; the game's
// own quit work (which needs only the scene and the store) runs, then the process ends.
#include "platform/sdl/X11Closing.h"

#include "platform/Application.h"
#include "platform/Log.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

#if ORVANE_HAS_X11
#include <X11/Xlib.h>
#endif

namespace engine::sdl {

#if ORVANE_HAS_X11
namespace {
int OnLostX11Connection(Display*) {
    Log::Info("the window system closed the window: saving and quitting");
    Application::NotifyQuitting();
    // Xlib ends the process when this returns; SDL's own shutdown would talk to X again.
    std::_Exit(0);
}
}  // namespace
#endif

void HandleLostX11Connection() {
#if ORVANE_HAS_X11
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && std::strcmp(driver, "x11") == 0) XSetIOErrorHandler(OnLostX11Connection);
#endif
}

}  // namespace engine::sdl
