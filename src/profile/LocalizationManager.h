// The language of the interface texts: chosen at first start, restored from "currentLang",
// switched by the player, with the table of tagged texts of the current language.
#pragma once

#include "platform/Event.h"
#include "platform/Singleton.h"
#include "profile/LocalizationSettings.h"

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Orvane::Localization {

class LocalizationManager : public engine::Singleton<LocalizationManager> {
public:
    static constexpr const char* kCurrentLangKey = "currentLang";
    static constexpr const char* kEnglishCode = "EN";
    static constexpr float kInitialiseDelay = 0.1f;

    // Assigned by the scene, or loaded from "LocalizationSettings" by Initialise.
    std::optional<LocalizationSettings> localizationSettings;
    std::optional<LocalizedLanguage> currentLanaguage;
    std::vector<LocalizedLanguage> allLocalizedLanaguages;  // the usable languages, in order
    bool hasInitialised = false;
    bool isLocalizationSupported = false;
    bool hasLanguageChanged = false;  // the texts on screen differ from the authored English
    std::unordered_map<std::string, std::string> localizedTags;

    static inline engine::Event<const LocalizedLanguage&, bool> OnLocalizationInitializedEvent;
    static inline engine::Event<const LocalizedLanguage&> OnLanguageChangedEvent;

    // Runs once, 0.1 s after the manager is created (delayed call "Initialise").
    void Initialise();

    // The text stored under `tag`; no value when the table lacks the tag, the empty text while no
    // table is loaded (localisation off or no usable language).
    std::optional<std::string> GetTextWithTag(std::string_view tag) const;
    bool HasLoadedTable() const { return m_tableLoaded; }

    const LocalizedLanguage* GetCurrentLanguage();
    // The player's choice: loads its table, stores it and raises OnLanguageChangedEvent.
    void SetLocalizedLanguage(const LocalizedLanguage& language);
    // The automatic choice at start: loads and stores, no event.
    void SetLocalizedLanguageOnAutoDetect(const LocalizedLanguage* language);

protected:
    void Awake() override;

private:
    void InitLocalizedContent();
    const LocalizedLanguage* FindUsableByCode(std::string_view code) const;

    bool m_tableLoaded = false;
};

}  // namespace Orvane::Localization
