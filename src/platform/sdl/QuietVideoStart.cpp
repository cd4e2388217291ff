// Environment switches around SDL_Init; see the header for why.
#include "platform/sdl/QuietVideoStart.h"

#include <cstdlib>

namespace engine::sdl {

void QuietVideoStart::Set(Saved& saved, const char* value, bool onlyIfUnset) {
    if (const char* old = std::getenv(saved.name)) {
        if (onlyIfUnset) return;
        saved.value = old;
    }
    saved.changed = setenv(saved.name, value, 1) == 0;
}

QuietVideoStart::QuietVideoStart() {
    // An empty compose table: keys still arrive, only typed-text composition is gone.
    Set(m_compose, "/dev/null", false);
    // A real session bus is kept (the input-method probe is then quick); with none, an address
    // that refuses at once instead of a forked bus launcher.
    Set(m_bus, "unix:path=/nonexistent/orvane-no-session-bus", true);
}

QuietVideoStart::~QuietVideoStart() {
    for (Saved* saved : {&m_compose, &m_bus}) {
        if (!saved->changed) continue;
        if (saved->value)
            setenv(saved->name, saved->value->c_str(), 1);
        else
            unsetenv(saved->name);
    }
}

}  // namespace engine::sdl
