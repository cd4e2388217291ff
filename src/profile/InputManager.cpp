// The input gate with its single timed release.
#include "profile/InputManager.h"

#include "platform/EventSystem.h"

namespace Orvane {

namespace {
constexpr const char* kEnableTouchAfterDelay = "EnableTouchAfterDelay";
}

void InputManager::Awake() {
    isTouchAvailable = true;
    RegisterMethod(kEnableTouchAfterDelay, [this] { EnableTouch(); });
}

void InputManager::OnDestroy() {
    // The flag is program-wide: a scene torn down while locked must not leave the next one deaf.
    isTouchAvailable = true;
}

void InputManager::SetDispatch(bool on) {
    if (!eventSystem) eventSystem = engine::EventSystem::current();
    if (eventSystem) eventSystem->acceptPresses = on;
}

bool InputManager::canInput(float delay, bool disableOnAvailable) {
    const bool available = isTouchAvailable;
    if (available && disableOnAvailable) DisableTouchForDelay(delay);
    return available;
}

void InputManager::DisableTouchForDelay(float delay) {
    DisableTouch();
    CancelInvoke(kEnableTouchAfterDelay);
    Invoke(kEnableTouchAfterDelay, delay);
}

void InputManager::DisableTouch() {
    isTouchAvailable = false;
    SetDispatch(false);
}

void InputManager::EnableTouch() {
    CancelInvoke(kEnableTouchAfterDelay);
    isTouchAvailable = true;
    SetDispatch(true);
}

bool InputManager::PassButtonGate() {
    InputManager* manager = Instance();
    return manager ? manager->canInput(kButtonDelay, true) : true;
}

}  // namespace Orvane
