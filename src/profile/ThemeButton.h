// ThemeButton: one entry of the theme list, showing a theme in its own colours with its select,
// unlock or active state.
#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Object.h"
#include "profile/UIThemeSettings.h"

namespace engine {
class Button;
class Image;
class Text;
class Transform;
}  // namespace engine

namespace Orvane {

class ThemeButton : public engine::Behaviour {
  public:
    ThemeConfig currentSelectedTheme;
    engine::Ref<engine::Text> txtThemeName;
    engine::Ref<engine::Image> imgBg;
    engine::Ref<engine::Image> imgBlockSample;
    engine::Ref<engine::Button> btnSelect;
    engine::Ref<engine::Button> btnUnlock;
    engine::Ref<engine::Button> btnActive;
    engine::Ref<engine::Image> imgBorder;
    engine::Ref<engine::Transform> gemsIcon;  // where the coins fly from when unlocking
    engine::Ref<engine::Text> txtUnlockPrice;
    bool isActiveTheme = false;
    bool isUnlockedTheme = false;

    static constexpr float kUnlockRevealDelay = 1.2f;  // lets the coin animation play first

    void SetTheme(const ThemeConfig& config, bool unlockStatus, bool isActive);
    // An unlocked theme is applied; a locked one is offered for coins (a second press applies).
    void OnThemeButtonPressed();
    // True when the coins were paid and the theme is now unlocked.
    bool UnlockTheme();
    void UpdateUIAfterUnlock();
    void OnThemeChanged(const std::string& themeName);

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Orvane
