// Reading the theme catalogue and the theme records its entries name.
#include "profile/UIThemeSettings.h"

#include <nlohmann/json.hpp>

#include "data/RecordReader.h"
#include "platform/Resources.h"
#include "platform/SettingsRecord.h"

namespace Orvane {

namespace {

// Turns the catalogue JSON into UIThemeSettings in two stages: RecordReader fills plain authored
// structs through the ReadFields overloads, then ReadUIThemeSettings copies each entry and
// exchanges the record name for a loaded theme handle. A catalogue that cannot be read leaves the
// result without a value, while a theme record that fails costs only its own entry the handle.
// LoadUIThemeSettings gathers the reasons for both in `problems`.
struct ThemeConfigRecord {
    bool isEnabled = true;
    std::string themeName;
    std::string demoSprite;
    std::string uiTheme;
    int defaultStatus = 0;
    int unlockCost = 0;
    std::string themeKey;
};
struct ThemeCatalogueRecord {
    bool useUIThemes = true;
    int defaultTheme = 0;
    std::vector<ThemeConfigRecord> allThemeConfigs;
};

void ReadFields(RecordReader& r, ThemeConfigRecord& c) {
    r.Field("isEnabled", c.isEnabled);
    r.Field("themeName", c.themeName);
    r.Field("demoSprite", c.demoSprite);
    r.Field("uiTheme", c.uiTheme);
    r.Field("defaultStatus", c.defaultStatus);
    r.Field("unlockCost", c.unlockCost);
    r.Field("themeKey", c.themeKey);
    if (c.unlockCost < 0) r.FailField("unlockCost", "cannot be negative");
}

void ReadFields(RecordReader& r, ThemeCatalogueRecord& s) {
    r.Field("useUIThemes", s.useUIThemes);
    r.Field("defaultTheme", s.defaultTheme);
    r.Field("allThemeConfigs", s.allThemeConfigs);
}

}  // namespace

// An entry without a preview path gives an empty handle and Sprite::Load is not asked.
engine::SpriteHandle ThemeConfig::DemoSprite() const {
    return demoSprite.empty() ? engine::SpriteHandle{} : engine::Sprite::Load(demoSprite);
}

UIThemeSettings ReadUIThemeSettings(const nlohmann::json& record, const std::string& file,
                                    std::vector<std::string>* problems) {
    const auto fields = RecordReader::ReadRecord<ThemeCatalogueRecord>(record, file, "");
    UIThemeSettings settings;
    settings.useUIThemes = fields.useUIThemes;
    settings.defaultTheme = fields.defaultTheme;
    settings.allThemeConfigs.reserve(fields.allThemeConfigs.size());
    for (const auto& c : fields.allThemeConfigs) {
        ThemeConfig config{.isEnabled = c.isEnabled,
                           .themeName = c.themeName,
                           .demoSprite = c.demoSprite,
                           .uiTheme = nullptr,
                           .defaultStatus = c.defaultStatus,
                           .unlockCost = c.unlockCost,
                           .themeKey = c.themeKey,
                           .uiThemeRecord = c.uiTheme};
        if (!c.uiTheme.empty()) {
            UIThemeResult theme = LoadUITheme(c.uiTheme);
            config.uiTheme = theme.value;
            // `problems` may be null; the failure then goes unreported and shows only as the
            // entry's null uiTheme.
            if (!theme.value && problems) problems->push_back(theme.error);
        } else if (problems && c.isEnabled) {
            // Only an enabled entry is reported for naming no record. A disabled one may leave the
            // name empty, but if it does name a record, that is loaded and its failure reported
            // all the same.
            problems->push_back(file + ": theme \"" + c.themeName + "\" names no theme record");
        }
        // Entries are kept whether or not their record loaded, so the list has the order and
        // length of the file; readers filter with HasThemeRecord or IsUsable.
        settings.allThemeConfigs.push_back(std::move(config));
    }
    return settings;
}

UIThemeSettingsResult LoadUIThemeSettings() {
    constexpr const char* kName = "UIThemeSettings";
    const std::string file = std::string("settings/") + kName + ".json";
    UIThemeSettingsResult result;
    auto loaded = engine::Resources::TryLoadSettings(kName);
    if (!loaded) {
        result.problems.push_back(loaded.error);
        return result;
    }
    try {
        result.value = ReadUIThemeSettings(*loaded.value, file, &result.problems);
    } catch (const std::exception& e) {
        result.problems.push_back(e.what());
    }
    return result;
}

}  // namespace Orvane
