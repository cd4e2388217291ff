// Reading the "LocalizationSettings" record.
#include "profile/LocalizationSettings.h"

#include "data/RecordReader.h"
#include "platform/Resources.h"
#include "platform/SettingsRecord.h"

#include <nlohmann/json.hpp>

namespace Orvane::Localization {

// Maps the settings record onto the language structs and reports failure as data. The ReadFields
// overloads pair record keys with members, ReadLocalizationSettings runs them over a given record
// and lets RecordError through, and LoadLocalizationSettings fetches the record first and turns
// both kinds of failure into an error string.
void ReadFields(RecordReader& r, LocalizedLanguage& l) {
    r.Field("languageName", l.languageName);
    r.Field("isLanguageEnabled", l.isLanguageEnabled);
    r.Field("langaugeDisplayName", l.langaugeDisplayName);
    r.Field("languageCode", l.languageCode);
    r.Field("languageFlag", l.languageFlag);
    r.Field("localizedTextFile", l.localizedTextFile);
}

// The strings are the record's own keys, spelling included, so renaming a member must leave its
// string alone.
void ReadFields(RecordReader& r, LocalizationSettings& s) {
    r.Field("useLocalization", s.useLocalization);
    r.Field("localizedLanguages", s.localizedLanguages);
    r.Field("defaultLangauge", s.defaultLangauge);
    r.Field("localizeToSystemDetectedLanguage", s.localizeToSystemDetectedLanguage);
}

LocalizationSettings ReadLocalizationSettings(const nlohmann::json& record,
                                              const std::string& file) {
    return RecordReader::ReadRecord<LocalizationSettings>(record, file, "");
}

LocalizationSettingsResult LoadLocalizationSettings() {
    LocalizationSettingsResult out;
    engine::SettingsResult raw = engine::Resources::TryLoadSettings("LocalizationSettings");
    if (!raw) {
        out.error = raw.error;
        return out;
    }
    try {
        out.value = ReadLocalizationSettings(*raw.value, "settings/LocalizationSettings.json");
        // Set only after the whole record was read; if reading throws, loaded stays false and
        // value keeps its defaults.
        out.loaded = true;
    } catch (const RecordError& e) {
        out.error = e.what();
    }
    return out;
}

}  // namespace Orvane::Localization
