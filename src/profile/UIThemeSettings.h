// The theme catalogue "UIThemeSettings": which themes exist, which are free, what they cost.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/Sprite.h"
#include "profile/UITheme.h"

namespace Orvane {

struct ThemeConfig {
    bool isEnabled = true;
    std::string themeName;  // identity of the theme, also part of its store key
    std::string demoSprite;  // content path of the theme list's preview
    UIThemeHandle uiTheme;  // null when the record named by `uiThemeRecord` did not load
    int defaultStatus = 0;  // 1: unlocked from the start
    int unlockCost = 0;     // coins
    std::string themeKey;   // ties the entry to an authored theme panel
    // Name of the theme record as authored ("UIThemes/Theme-6-Dark").
    std::string uiThemeRecord;

    bool HasThemeRecord() const { return uiTheme != nullptr; }
    // The preview, read when first asked for: only the theme list shows it.
    engine::SpriteHandle DemoSprite() const;
    // Enabled, named and backed by a record: the entries the game offers.
    bool IsUsable() const { return isEnabled && !themeName.empty() && HasThemeRecord(); }
};

struct UIThemeSettings {
    bool useUIThemes = true;
    int defaultTheme = 0;  // position among the usable default-unlocked entries
    std::vector<ThemeConfig> allThemeConfigs;
};

// Reads the catalogue strictly (RecordError naming `file` and the field). Each entry's "uiTheme"
// names a theme record; it is loaded here, and an entry whose record fails keeps a null
// `uiTheme` with the reason in `problems` (the rest of the catalogue stays usable).
UIThemeSettings ReadUIThemeSettings(const nlohmann::json& record, const std::string& file,
                                    std::vector<std::string>* problems);

struct UIThemeSettingsResult {
    std::optional<UIThemeSettings> value;
    std::vector<std::string> problems;  // load errors of the catalogue or of its theme records
};
// Loads "UIThemeSettings" and the theme records it names from the content folder.
UIThemeSettingsResult LoadUIThemeSettings();

}  // namespace Orvane
