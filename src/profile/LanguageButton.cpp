// A language list entry and its check mark.
#include "profile/LanguageButton.h"

#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Text.h"
#include "profile/InputManager.h"
#include "profile/LocalizationManager.h"
#include "profile/UIFeedback.h"

namespace Orvane::Localization {

// Keeps one list entry in step with the current language. A press passes the button gate and hands
// the entry's language to LocalizationManager; it does not touch the check mark itself. The mark
// moves when OnLanguageChangedEvent comes back, so the old and the new entry both update through
// OnLanguageChanged. The click handler lives from Awake to OnDestroy, the language handler from
// OnEnable to OnDisable.
void LanguageButton::Awake() {
    if (!thisButton) thisButton = GetComponent<engine::Button>();
    if (thisButton) {
        thisButton->onClick.Add(this, [this] { OnLanguageButtonPressed(); });
        // Remembers which button got the handler, since the public thisButton may be reassigned
        // before OnDestroy.
        m_subscribedButton = thisButton;
    }
}

void LanguageButton::OnDestroy() {
    if (engine::Button* button = m_subscribedButton.get()) button->onClick.Remove(this);
}

void LanguageButton::OnEnable() {
    LocalizationManager::OnLanguageChangedEvent.Add(
        this, [this](const LocalizedLanguage& l) { OnLanguageChanged(l); });
}

void LanguageButton::OnDisable() { LocalizationManager::OnLanguageChangedEvent.Remove(this); }

void LanguageButton::ShowActive(bool active) {
    isActiveLangauge = active;
    if (imgCheckMark) imgCheckMark->SetActive(active);
}

void LanguageButton::SetLanaguage(const LocalizedLanguage& language, bool isActive) {
    currentButtonLanaguage = language;
    if (txtLangaugeName) txtLangaugeName->set_text(language.langaugeDisplayName);
    ShowActive(isActive);
}

void LanguageButton::OnLanguageButtonPressed() {
    if (!InputManager::PassButtonGate()) return;
    if (UIFeedback* feedback = UIFeedback::Instance()) feedback->PlayButtonPressEffect();
    // Pressing the entry already marked still plays the feedback but does not load its table
    // again.
    if (isActiveLangauge) return;
    if (LocalizationManager* manager = LocalizationManager::Instance())
        manager->SetLocalizedLanguage(currentButtonLanaguage);
}

void LanguageButton::OnLanguageChanged(const LocalizedLanguage& language) {
    // Entries are matched by code, not by name; an entry that neither matches nor holds the mark
    // does nothing.
    if (language.languageCode == currentButtonLanaguage.languageCode)
        ShowActive(true);
    else if (isActiveLangauge)
        ShowActive(false);
}

}  // namespace Orvane::Localization
