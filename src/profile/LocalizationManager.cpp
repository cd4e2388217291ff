// Choosing, restoring and switching the language, and loading its table of texts.
#include "profile/LocalizationManager.h"

#include "platform/Device.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "profile/LanguageFile.h"

#include <fmt/core.h>

namespace Orvane::Localization {

using engine::PlayerPrefs;

// Picks the interface language and keeps its table of texts. Awake only schedules Initialise,
// which filters the configured languages, lets GetCurrentLanguage choose one and then raises the
// initialised event. Both setters record the language, load its table through InitLocalizedContent
// and store the code; only SetLocalizedLanguage also raises the change event. GetTextWithTag reads
// from that table and gives empty text until one is loaded.
void LocalizationManager::Awake() {
    RegisterMethod("Initialise", [this] { Initialise(); });
    Invoke("Initialise", kInitialiseDelay);
}

void LocalizationManager::Initialise() {
    if (hasInitialised) return;
    if (!localizationSettings) {
        LocalizationSettingsResult loaded = LoadLocalizationSettings();
        if (loaded.loaded)
            localizationSettings = std::move(loaded.value);
        else
            engine::Log::Error("LocalizationSettings could not be loaded, texts stay in English: {}",
                               loaded.error);
    }
    if (localizationSettings && localizationSettings->useLocalization) {
        allLocalizedLanaguages.clear();
        for (const LocalizedLanguage& l : localizationSettings->localizedLanguages) {
            // A language needs a code and a text file to be usable. The default index counts in
            // this filtered list: with the second of three languages disabled, index 1 means the
            // third.
            if (l.isLanguageEnabled && !l.languageCode.empty() && !l.localizedTextFile.empty())
                allLocalizedLanaguages.push_back(l);
        }
        if (!allLocalizedLanaguages.empty()) {
            isLocalizationSupported = true;
            GetCurrentLanguage();
        }
    }
    // Reached when localisation is off, unavailable or without usable languages. This entry has no
    // text file, is not stored in the preferences and loads no table.
    if (!currentLanaguage) {
        LocalizedLanguage english;
        english.languageName = "English";
        english.langaugeDisplayName = "English";
        english.languageCode = kEnglishCode;
        currentLanaguage = english;
    }
    // Copy: a handler may switch the language while the event runs.
    const LocalizedLanguage language = *currentLanaguage;
    // Set before the event, so a handler that calls Initialise again returns at once.
    hasInitialised = true;
    OnLocalizationInitializedEvent.Raise(language, isLocalizationSupported);
}

// The pointer refers into allLocalizedLanaguages and is valid only until that list changes.
const LocalizedLanguage* LocalizationManager::FindUsableByCode(std::string_view code) const {
    for (const LocalizedLanguage& l : allLocalizedLanaguages)
        if (l.languageCode == code) return &l;
    return nullptr;
}

const LocalizedLanguage* LocalizationManager::GetCurrentLanguage() {
    if (!isLocalizationSupported) return nullptr;
    // Once a language is set, this is a plain getter; the choice below runs only while there is
    // none.
    if (currentLanaguage) return &*currentLanaguage;

    const bool detect = localizationSettings && localizationSettings->localizeToSystemDetectedLanguage;
    // A stored choice outranks the device language, so detection is tried only while the key is
    // absent.
    if (!PlayerPrefs::HasKey(kCurrentLangKey) && detect) {
        const std::string device = engine::Device::Current().Language();
        if (!device.empty()) {
            for (const LocalizedLanguage& l : allLocalizedLanaguages) {
                // The device name may be just part of the configured one: "French" matches "French
                // (Canada)". Case counts, and the first match in list order wins.
                if (l.languageName.find(device) != std::string::npos) {
                    SetLocalizedLanguageOnAutoDetect(&l);
                    return currentLanaguage ? &*currentLanaguage : nullptr;
                }
            }
        }
    }

    int index = localizationSettings ? localizationSettings->defaultLangauge : 0;
    // The list is not empty here, because isLocalizationSupported is set only after a usable
    // language was found; index 0 is therefore valid.
    if (index < 0 || index >= static_cast<int>(allLocalizedLanaguages.size())) {
        engine::Log::Error("LocalizationSettings: defaultLangauge {} is not one of the {} usable "
                           "languages; using the first",
                           index, allLocalizedLanaguages.size());
        index = 0;
    }
    const LocalizedLanguage& fallback = allLocalizedLanaguages[static_cast<std::size_t>(index)];
    const std::string stored = PlayerPrefs::GetString(kCurrentLangKey, fallback.languageCode);
    const LocalizedLanguage* chosen = FindUsableByCode(stored);
    if (!chosen) {
        // The stored language was disabled or removed by an update: show the default one rather
        // than leaving the texts without a table.
        engine::Log::Warn("stored language \"{}\" is no longer available; using \"{}\"", stored,
                          fallback.languageCode);
        chosen = &fallback;
    }
    // Also writes the code back, so an unavailable stored language is replaced by the default for
    // later starts.
    SetLocalizedLanguageOnAutoDetect(chosen);
    return currentLanaguage ? &*currentLanaguage : nullptr;
}

void LocalizationManager::SetLocalizedLanguage(const LocalizedLanguage& language) {
    const LocalizedLanguage chosen = language;  // may alias currentLanaguage or the list
    currentLanaguage = chosen;
    // The table must be in place before the event below, since LocalizedText handlers read their
    // texts from it at once.
    InitLocalizedContent();
    PlayerPrefs::SetString(kCurrentLangKey, chosen.languageCode);
    hasLanguageChanged = true;
    OnLanguageChangedEvent.Raise(chosen);
}

void LocalizationManager::SetLocalizedLanguageOnAutoDetect(const LocalizedLanguage* language) {
    if (!language) return;
    const LocalizedLanguage chosen = *language;
    // English matches the authored texts, so choosing it automatically leaves the flag as it was
    // and LocalizedText keeps what it shows.
    if (chosen.languageCode != kEnglishCode) hasLanguageChanged = true;
    currentLanaguage = chosen;
    InitLocalizedContent();
    PlayerPrefs::SetString(kCurrentLangKey, chosen.languageCode);
}

void LocalizationManager::InitLocalizedContent() {
    // Cleared before loading, so a failed load cannot leave the previous language's texts behind.
    localizedTags.clear();
    m_tableLoaded = false;
    if (!currentLanaguage || currentLanaguage->localizedTextFile.empty()) return;

    LanguageFile file = LoadLanguageFile(currentLanaguage->localizedTextFile);
    for (const std::string& problem : file.problems) engine::Log::Error("{}", problem);
    if (!file.parsed) {
        const LocalizedLanguage* english = FindUsableByCode(kEnglishCode);
        // Skips the fallback when English uses the same file, as a second read would only repeat
        // the attempt. currentLanaguage is not changed by the fallback: its code is still the
        // chosen one while the texts are English.
        if (english && english->localizedTextFile != currentLanaguage->localizedTextFile) {
            engine::Log::Error("language \"{}\" cannot be read; showing English texts",
                               currentLanaguage->languageCode);
            file = LoadLanguageFile(english->localizedTextFile);
            for (const std::string& problem : file.problems) engine::Log::Error("{}", problem);
        }
    }
    if (!file.parsed) return;
    localizedTags = file.Table();
    m_tableLoaded = true;
}

std::optional<std::string> LocalizationManager::GetTextWithTag(std::string_view tag) const {
    if (!m_tableLoaded) return std::string();
    auto it = localizedTags.find(std::string(tag));
    if (it == localizedTags.end()) {
        // The key holds the tag, so a text refreshed often does not repeat its warning.
        engine::Log::WarnOnce("lang-tag:" + std::string(tag),
                              fmt::format("text tag \"{}\" is missing from language \"{}\"", tag,
                                          currentLanaguage ? currentLanaguage->languageCode : ""));
        return std::nullopt;
    }
    return it->second;
}

}  // namespace Orvane::Localization
