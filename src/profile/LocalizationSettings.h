// The language catalogue "LocalizationSettings".
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

namespace Orvane::Localization {

struct LocalizedLanguage {
    std::string languageName;  // compared with the device language ("French")
    bool isLanguageEnabled = false;
    std::string langaugeDisplayName;  // shown in the language list
    std::string languageCode;         // "EN", stored under "currentLang"
    std::string languageFlag;         // sprite path
    std::string localizedTextFile;    // content path of the language file ("lang/French.xml")
};

struct LocalizationSettings {
    bool useLocalization = false;
    std::vector<LocalizedLanguage> localizedLanguages;
    int defaultLangauge = 0;  // index into the usable languages
    bool localizeToSystemDetectedLanguage = false;
};

enum class LocalizedFormat { SINGLE_FORMAT = 0, DOUBLE_FORMAT = 1 };

// Reads a record strictly (throws RecordError naming `file` and the field).
LocalizationSettings ReadLocalizationSettings(const nlohmann::json& record,
                                              const std::string& file);

struct LocalizationSettingsResult {
    LocalizationSettings value;
    bool loaded = false;
    std::string error;
};
LocalizationSettingsResult LoadLocalizationSettings();

}  // namespace Orvane::Localization
