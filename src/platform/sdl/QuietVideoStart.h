// SDL's X11 start-up does two slow things the game has no use for: it opens an X input method,
// which parses the locale's whole compose table (dead keys and compose sequences for typed text;
// the game takes no typed text), and it probes for an IBus input method over the session bus,
// where libdbus, finding no bus address, forks to try to launch a bus. Together 20-30 ms of
// every start. This switches both off for the span of SDL_Init and then puts the environment
// back as it was, so programs the game opens later (a mail client) inherit the player's own.
#pragma once

#include <optional>
#include <string>

namespace engine::sdl {

class QuietVideoStart {
public:
    QuietVideoStart();
    ~QuietVideoStart();
    QuietVideoStart(const QuietVideoStart&) = delete;
    QuietVideoStart& operator=(const QuietVideoStart&) = delete;

private:
    struct Saved {
        const char* name;
        std::optional<std::string> value;  // none: the variable was not set
        bool changed = false;
    };
    void Set(Saved& saved, const char* value, bool onlyIfUnset);

    Saved m_compose{"XCOMPOSEFILE", std::nullopt};
    Saved m_bus{"DBUS_SESSION_BUS_ADDRESS", std::nullopt};
};

}  // namespace engine::sdl
