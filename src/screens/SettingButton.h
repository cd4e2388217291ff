// A settings button anywhere on the screens: a click opens the settings screen.
#pragma once

#include "platform/Component.h"
#include "platform/Object.h"

namespace engine {
class Button;
}

namespace Orvane {

class SettingButton : public engine::Behaviour {
public:
    engine::Button* btnSetting = nullptr;  // the button of the same object

    void OnSettingsButtonClicked();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Orvane
