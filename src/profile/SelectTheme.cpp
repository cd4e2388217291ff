// Building the theme list and closing the theme screen.
#include "profile/SelectTheme.h"

#include "platform/GameObject.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "profile/InputManager.h"
#include "profile/ThemeButton.h"
#include "profile/ThemeManager.h"
#include "profile/UIFeedback.h"

namespace Orvane {

// Fills the theme list with one entry per usable theme and closes the screen on request. The build
// needs a template, a current theme and a loaded catalogue; until all three are there it returns
// without marking itself done, so a later call can try again.
void SelectTheme::Awake() { PrepareThemeSelectionScreen(); }

void SelectTheme::PrepareThemeSelectionScreen() {
    if (m_prepared || themeButtonTemplate.empty()) return;
    ThemeManager* manager = ThemeManager::InstanceIfExists();
    if (!manager || !manager->GetCurrentTheme()) return;

    UIThemeSettingsResult loaded = LoadUIThemeSettings();
    // Problems are logged even when a catalogue came back, since a partly faulty one can still be
    // shown.
    for (const auto& p : loaded.problems) engine::Log::Error("Themes: {}", p);
    if (!loaded.value) return;
    // Set before the loop, so a repeated call cannot add the entries a second time.
    m_prepared = true;

    for (const ThemeConfig& config : loaded.value->allThemeConfigs) {
        if (!config.IsUsable()) continue;
        engine::GameObject* entry =
            scene().Instantiate(themeButtonTemplate, themeListContent.get());
        if (!entry) return;
        entry->name = config.themeName;
        entry->transform()->set_localScale({1, 1, 1});
        if (engine::RectTransform* rt = entry->rectTransform())
            rt->set_anchoredPosition3D({0, 0, 0});
        // Each entry goes to the end, which keeps the list in catalogue order.
        entry->transform()->SetAsLastSibling();
        entry->SetActive(true);

        const std::string key = ThemeManager::ThemeUnlockStatusKey(config.themeName);
        // Written before the key is read below, so a theme that is unlocked by default shows as
        // unlocked on the very first build.
        if (config.defaultStatus == 1) engine::PlayerPrefs::SetInt(key, 1);
        if (ThemeButton* button = entry->GetComponent<ThemeButton>())
            button->SetTheme(config, engine::PlayerPrefs::GetInt(key) == 1,
                             config.themeName == manager->GetCurrentThemeName());
    }
}

void SelectTheme::OnCloseButtonPressed() {
    // A press the gate refuses does nothing, not even the press effect.
    if (!InputManager::PassButtonGate()) return;
    if (UIFeedback* feedback = UIFeedback::Instance()) feedback->PlayButtonPressEffect();
    if (close)
        close();
    else
        gameObject()->SetActive(false);
}

}  // namespace Orvane
