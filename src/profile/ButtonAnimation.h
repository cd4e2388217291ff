// The shared press animation of the game's buttons: the "Press" trigger and the press feedback.
#pragma once

#include "platform/Button.h"
#include "platform/Component.h"
#include "platform/Object.h"

namespace Orvane {

class ButtonAnimation : public engine::Behaviour {
public:
    bool doAnimate = true;
    engine::Button* thisButton = nullptr;  // taken from this object when created

    void OnButtonClicked();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::Button> m_subscribed;
};

}  // namespace Orvane
