// The input gate every button of the game asks before acting. The screen controller's
// InputManager installs its canInput here; until one is installed every press passes.
#pragma once

#include <functional>

namespace Orvane {

class InputGate {
public:
    // canInput(delay, disableOnAvailable): whether input is accepted now; when it is and
    // disableOnAvailable is set, input is locked for `delay` seconds.
    using Handler = std::function<bool(float delay, bool disableOnAvailable)>;

    static void Install(Handler handler);
    static void Uninstall();
    static bool canInput(float delay, bool disableOnAvailable);

    static constexpr float kButtonDelay = 0.25f;
};

}  // namespace Orvane
