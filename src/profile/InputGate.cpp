// The installed input gate.
#include "profile/InputGate.h"

#include <utility>

namespace Orvane {

namespace {
// Holds one replaceable handler for the whole program, created on first use, which Install and
// Uninstall swap and canInput consults.
InputGate::Handler& InstalledInputGate() {
    static InputGate::Handler handler;
    return handler;
}
}  // namespace

void InputGate::Install(Handler handler) { InstalledInputGate() = std::move(handler); }
void InputGate::Uninstall() { InstalledInputGate() = nullptr; }

bool InputGate::canInput(float delay, bool disableOnAvailable) {
    const Handler& handler = InstalledInputGate();
    // Calling an empty std::function would throw, hence the test.
    return handler ? handler(delay, disableOnAvailable) : true;
}

}  // namespace Orvane
