// The global input gate every button asks before acting: a press that passes locks all input for
// a short while, so a double tap cannot run an action twice. It sits with the profile controls
// because every screen's buttons, down to the settings switches, ask it.
#pragma once

#include "platform/EventSystem.h"
#include "platform/Object.h"
#include "platform/Singleton.h"

namespace Orvane {

class InputManager : public engine::Singleton<InputManager> {
public:
    // Whether input is open; true at the start of the program.
    static inline bool isTouchAvailable = true;
    // The input dispatcher that takes no new presses while locked (a drag under way ends as the
    // finger decides); the scene's own when not assigned.
    engine::Ref<engine::EventSystem> eventSystem;

    static constexpr float kButtonDelay = 0.25f;

    // The value of isTouchAvailable at the call. When both are true, input locks at once and
    // opens again after `delay` seconds of game time.
    bool canInput(float delay, bool disableOnAvailable);
    // Locks now and opens after `delay` seconds; a new lock replaces the pending release.
    void DisableTouchForDelay(float delay);
    // Locks until EnableTouch.
    void DisableTouch();
    void EnableTouch();

    // The gate of a button press: canInput(0.25, true) of the scene's manager; open when no
    // scene runs.
    static bool PassButtonGate();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void SetDispatch(bool on);
};

}  // namespace Orvane
