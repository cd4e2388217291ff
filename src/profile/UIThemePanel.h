// UIThemePanel: a theme panel placed by hand on the theme screen, tied to one catalogue entry by
// its themeKey.
#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Object.h"
#include "profile/UIThemeSettings.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace Orvane {

class UIThemePanel : public engine::Behaviour {
  public:
    ThemeConfig currentSelectedTheme;
    engine::Ref<engine::Text> txtThemeName;
    engine::Ref<engine::Image> imgBlockSample;
    engine::Ref<engine::Button> btnUnlock;
    engine::Ref<engine::Button> btnSelect;
    engine::Ref<engine::Button> btnActive;
    std::string themeName;
    bool isActiveTheme = false;
    bool isUnlockedTheme = false;
    std::string themeKey;

    void OnThemeButtonPressed();
    void OnThemeChanged(const std::string& name);

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void ShowActive(bool active);
};

}  // namespace Orvane
