// The hand-placed theme panel: finds its catalogue entry and switches to it.
#include "profile/UIThemePanel.h"

#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "profile/ThemeManager.h"
#include "profile/UIFeedback.h"

namespace Orvane {

namespace {

// Binds a placed panel to the catalogue entry with its themeKey and keeps the Select and Active
// buttons in step with the current theme. OnEnable subscribes to theme changes, reads the
// catalogue afresh and fills the panel from the matching entry. A press hands that entry to
// ThemeManager, and the change event flips the buttons through OnThemeChanged. Until a match is
// found isUnlockedTheme stays false and events are ignored.
void ShowThemePanelButton(const engine::Ref<engine::Button>& button, bool shown) {
    if (button) button->gameObject()->SetActive(shown);
}

}  // namespace

void UIThemePanel::OnEnable() {
    // Subscribing comes before the early returns, so a panel without a match listens too;
    // OnDisable removes the listener by the same `this` key.
    ThemeManager::OnThemeChangedEvent.Add(
        this, [this](const std::string& name) { OnThemeChanged(name); });
    ThemeManager* manager = ThemeManager::InstanceIfExists();
    if (!manager || !manager->GetCurrentTheme()) return;

    UIThemeSettingsResult loaded = LoadUIThemeSettings();
    for (const auto& p : loaded.problems) engine::Log::Error("Themes: {}", p);
    if (!loaded.value) return;
    for (const ThemeConfig& config : loaded.value->allThemeConfigs) {
        // Disabled entries and those without a loaded record are passed over, so with duplicate
        // keys the first usable one wins.
        if (!config.isEnabled || !config.HasThemeRecord() || config.themeKey != themeKey) continue;
        currentSelectedTheme = config;
        themeName = config.themeName;
        if (txtThemeName) txtThemeName->set_text(themeName);
        if (imgBlockSample) imgBlockSample->sprite = config.DemoSprite();
        isUnlockedTheme = true;
        ShowThemePanelButton(btnUnlock, false);
        ShowActive(themeName == manager->GetCurrentThemeName());
        return;
    }
}

void UIThemePanel::OnDisable() { ThemeManager::OnThemeChangedEvent.Remove(this); }

void UIThemePanel::OnThemeButtonPressed() {
    if (!currentSelectedTheme.HasThemeRecord()) return;
    // Input gate and touch lock: see ThemeButton::OnThemeButtonPressed.
    if (UIFeedback* feedback = UIFeedback::Instance()) feedback->PlayButtonPressEffect();
    if (ThemeManager* manager = ThemeManager::Instance()) manager->SetTheme(currentSelectedTheme);
}

void UIThemePanel::OnThemeChanged(const std::string& name) {
    if (!isUnlockedTheme) return;
    if (name == themeName) {
        if (!isActiveTheme) ShowActive(true);
    } else if (isActiveTheme) {
        ShowActive(false);
    }
}

void UIThemePanel::ShowActive(bool active) {
    isActiveTheme = active;
    ShowThemePanelButton(btnActive, active);
    ShowThemePanelButton(btnSelect, !active);
}

}  // namespace Orvane
