// The strict record reader on one settings record (each target's kFuzzChoice names it): JSON
// text in, the record or a RecordError out, never a crash.
#include "FuzzSupport.h"

#include "data/RecordReader.h"
#include "data/SettingsLoader.h"
#include "platform/SettingsRecord.h"
#include "profile/AppSettings.h"
#include "profile/LocalizationSettings.h"
#include "profile/UITheme.h"
#include "profile/UIThemeSettings.h"
#include "services/AdSettings.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The record this program reads, from its one-line generated source.
extern const char* const kFuzzChoice;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_support::Setup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::string_view record = kFuzzChoice;
    // The ad record has a reader of its own that takes the text (a bad record turns ads off).
    if (record == "AdSettings") {
        Orvane::Ads::ReadAdSettingsText(std::string(text), "f");
        return 0;
    }
    const auto parsed = engine::Resources::ParseJson(text, "fuzz.json");
    if (!parsed) return 0;
    const nlohmann::json& j = *parsed.value;
    try {
        if (record == "GamePlaySettings") Orvane::SettingsLoader::ParseGamePlaySettings(j, "f");
        if (record == "LevelSettings") Orvane::SettingsLoader::ParseLevelSettings(j, "f");
        if (record == "BlockShapeTemplates") Orvane::SettingsLoader::ParseBlockShapeTemplates(j, "f");
        if (record == "AppSettings") Orvane::ReadAppSettings(j, "f");
        if (record == "LocalizationSettings") Orvane::Localization::ReadLocalizationSettings(j, "f");
        if (record == "UITheme") Orvane::ReadUITheme(j, "f");
        if (record == "UIThemeSettings") {
            std::vector<std::string> problems;
            Orvane::ReadUIThemeSettings(j, "f", &problems);
        }
    } catch (const Orvane::RecordError&) {
    } catch (const engine::ContentError&) {
    }
    return 0;
}
