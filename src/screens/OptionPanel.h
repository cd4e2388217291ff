// A row of option buttons on the menus: settings, language, rating and themes.
#pragma once

#include "platform/Component.h"

namespace engine {
class GameObject;
}

namespace Orvane {

class UIController;

class OptionPanel : public engine::Behaviour {
public:
    engine::GameObject* themeSettingButton = nullptr;

    void OnSettingsButtonPressed();
    void OnSelectLangaugeButtonPressed();
    void OnRateButtonPressed();
    void OnThemeButtonPressed();

protected:
    void Start() override;

private:
    static UIController* Pass();
};

}  // namespace Orvane
