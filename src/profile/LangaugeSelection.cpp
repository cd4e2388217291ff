// Building the language list.
#include "profile/LangaugeSelection.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "profile/InputManager.h"
#include "profile/LanguageButton.h"
#include "profile/LocalizationManager.h"
#include "profile/UIFeedback.h"

namespace Orvane::Localization {

// Builds one entry per enabled language from a scene template, marking the one whose code matches
// the current language. It needs the localization manager and a current language, and otherwise
// leaves the list empty. Closing passes the shared input gate first, then runs the close callback
// or hides this object.
void LangaugeSelection::Start() {
    LocalizationManager* manager = LocalizationManager::Instance();
    if (!manager) return;
    const LocalizedLanguage* current = manager->GetCurrentLanguage();
    if (!current) return;
    const std::string currentCode = current->languageCode;  // the list below may switch it
    if (!scene().HasTemplate(languageButtonTemplate)) {
        engine::Log::Error("language screen: no template \"{}\"", languageButtonTemplate);
        return;
    }
    // Loops over a copy, so changes to the manager's list while entries are set up cannot disturb
    // the iteration.
    const std::vector<LocalizedLanguage> languages = manager->allLocalizedLanaguages;
    for (const LocalizedLanguage& language : languages) {
        if (!language.isLanguageEnabled) continue;
        engine::GameObject* entry = scene().Instantiate(languageButtonTemplate, languageListContent);
        if (!entry) continue;
        entry->name = language.languageName;
        entry->transform()->set_localScale({1, 1, 1});
        if (engine::RectTransform* rect = entry->rectTransform())
            rect->set_anchoredPosition3D({0, 0, 0});
        // Going last each time keeps the entries in the order of the manager's list.
        entry->transform()->SetAsLastSibling();
        if (auto* button = entry->GetComponent<LanguageButton>())
            button->SetLanaguage(language, language.languageCode == currentCode);
        // Activated last, once its name, place and language are set.
        entry->SetActive(true);
    }
}

void LangaugeSelection::OnCloseButtonPressed() {
    // A passing press also locks input briefly, so a double tap closes only once.
    if (!InputManager::PassButtonGate()) return;
    if (UIFeedback* feedback = UIFeedback::Instance()) feedback->PlayButtonPressEffect();
    if (close)
        close();
    else
        gameObject()->SetActive(false);
}

}  // namespace Orvane::Localization
