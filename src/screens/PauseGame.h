// The pause screen: resume, restart (free) or go home.
#pragma once

#include "platform/Component.h"

namespace Orvane {

class PauseGame : public engine::Behaviour {
public:
    void OnResumeButtonPressed();
    void OnRestartButtonPressed();
    void OnHomeButtonPressed();
    void OnCloseButtonPressed();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Orvane
