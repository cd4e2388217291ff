// The mode label follows every game start.
#include "scene/ModeLabel.h"

#include "game/GamePlayUI.h"
#include "profile/LocalizationManager.h"

namespace Orvane::Scene {

// Keeps a text field showing the mode of the running game in the current language. A game start
// calls Show, which remembers the mode, and the two language events call it again for that mode.
// The subscriptions are keyed by this object, and OnDisable removes them by the same key.
void ModeLabel::OnEnable() {
    using Localization::LocalizationManager;
    GamePlayUI::OnGameStartedEvent.Add(this, [this](GameMode mode) { Show(mode); });
    // A game started in the first 0.1 s shows its label before the language is chosen.
    auto again = [this] {
        if (m_shown) Show(*m_shown);
    };
    LocalizationManager::OnLocalizationInitializedEvent.Add(
        this, [again](const Localization::LocalizedLanguage&, bool) { again(); });
    LocalizationManager::OnLanguageChangedEvent.Add(
        this, [again](const Localization::LocalizedLanguage&) { again(); });
}

void ModeLabel::OnDisable() {
    GamePlayUI::OnGameStartedEvent.Remove(this);
    Localization::LocalizationManager::OnLocalizationInitializedEvent.Remove(this);
    Localization::LocalizationManager::OnLanguageChangedEvent.Remove(this);
}

void ModeLabel::Show(GameMode mode) {
    // Remembered before the null check, so a text assigned later can still be filled by the next
    // language event.
    m_shown = mode;
    if (!text) return;
    GamePlayUI* ui = GamePlayUI::InstanceIfExists();
    const std::string tag = ui ? ui->GetGameModeText(mode) : ToString(mode) + std::string("Mode");
    // A level shows its tag untranslated. Other modes start from the plain name, which stays if
    // the translation is missing or empty.
    std::string shown = mode == GameMode::Level ? tag : ToString(mode);
    if (mode != GameMode::Level)
        if (Localization::LocalizationManager* l =
                Localization::LocalizationManager::InstanceIfExists())
            if (auto localized = l->GetTextWithTag(tag); localized && !localized->empty())
                shown = *localized;
    text->set_text(shown);
}

}  // namespace Orvane::Scene
