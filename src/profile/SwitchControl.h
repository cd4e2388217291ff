// The base of the settings switch controls: a press passes the input gate, gives the press
// feedback and flips the profile switches; the control shows the switch's state while enabled.
#pragma once

#include "platform/Button.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Object.h"

namespace Orvane {

class ProfileManager;

class SwitchControl : public engine::Behaviour {
public:
    engine::Button* thisButton = nullptr;  // taken from this object when not assigned

    // What a tap on the control does.
    void OnPress();
    virtual void ShowState() = 0;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // The event that changes what the control shows.
    virtual engine::Event<bool>& StateEvent() = 0;
    virtual void Toggle(ProfileManager& profile) = 0;
    static ProfileManager* Profile();

private:
    engine::Ref<engine::Button> m_subscribedButton;
};

}  // namespace Orvane
