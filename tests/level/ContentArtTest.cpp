// Every cell content, stage, item and goal picture the campaign asks a theme for exists in every
// enabled theme, as a file on disk.
#include "data/Enums.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

namespace {

std::string Content() {
    const char* dir = std::getenv("ORVANE_CONTENT");
    return dir ? dir : "content";
}

// A file that cannot be opened leaves nothing to parse, so parse throws and the test fails there
// instead of going on with an empty record.
nlohmann::json Read(const std::string& relative) {
    std::ifstream in(Content() + "/" + relative);
    return nlohmann::json::parse(in);
}

// Enum names serve as sprite tags, so a new SpriteType value needs a picture in every enabled
// theme before this passes. Empty has none to draw.
std::vector<std::string> TagsTheCampaignUses() {
    std::vector<std::string> tags;
    for (const auto& e : Orvane::EnumTable<Orvane::SpriteType>::Entries())
        if (e.value != Orvane::SpriteType::Empty) tags.emplace_back(e.name);
    for (int s = 1; s <= 3; ++s) {
        tags.push_back("IceStage" + std::to_string(s));
        tags.push_back("IceMachineStage" + std::to_string(s));
    }
    for (const char* item : {"Bomb", "Rocket", "TickMark"}) tags.emplace_back(item);
    return tags;
}

TEST(ContentArt, EveryThemeDrawsEveryContent) {
    const auto catalogue = Read("settings/UIThemeSettings.json");
    int themes = 0;
    for (const auto& config : catalogue["allThemeConfigs"]) {
        // A theme without isEnabled counts as disabled.
        if (!config.value("isEnabled", false)) continue;
        ++themes;
        const std::string name = config["themeName"];
        SCOPED_TRACE(name);
        const auto record = Read("settings/" + config["uiTheme"].get<std::string>() + ".json");
        std::map<std::string, std::string> sprites;
        for (const auto& s : record["spriteTags"]) sprites[s["tagName"]] = s["tagSprite"];
        for (const auto& tag : TagsTheCampaignUses()) {
            const auto it = sprites.find(tag);
            if (it == sprites.end()) {
                // A missing tag is recorded and the loop goes on, so one run names the gaps of all
                // enabled themes.
                ADD_FAILURE() << name << " has no sprite tag \"" << tag << "\"";
                continue;
            }
            EXPECT_TRUE(std::filesystem::exists(Content() + "/" + it->second))
                << tag << ": " << it->second;
        }
    }
    // Without this, a catalogue with no enabled theme would check nothing and still pass.
    EXPECT_GE(themes, 3);
}

}  // namespace
