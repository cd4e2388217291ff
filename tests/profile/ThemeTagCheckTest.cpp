// The tags the levels and pieces draw, checked against every theme: derived from the records (a
// staged content needs each of its stages), and a theme lacking one is named with the tag and
// the record that uses it.
#include "data/ContentSpriteTags.h"
#include "data/SettingsLoader.h"
#include "platform/Resources.h"
#include "profile/ThemeTagCheck.h"
#include "profile/UITheme.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

using namespace Orvane;

// The environment variable takes precedence, so the check can run on another content folder;
// otherwise the path comes from the source folder fixed at build time.
std::string TagCheckContent() {
    const char* env = std::getenv("ORVANE_CONTENT");
    return env ? env : std::string(ORVANE_SOURCE_DIR) + "/content";
}

bool HasTag(const std::vector<SpriteTagUse>& tags, const std::string& tag) {
    return std::any_of(tags.begin(), tags.end(), [&](const auto& u) { return u.tag == tag; });
}

// Each source of tags gets a sprite of its own: the settings, the cells, the goal, the special
// shapes and the bombs. A source that is skipped therefore leaves a tag missing.
TEST(ThemeTagCheck, TagsComeFromTheRecordsWithTheirStages) {
    GamePlaySettings settings;
    settings.blockSpriteColorTags = {"b2"};
    BlockShapeTemplates templates;
    LevelSO levels;
    Level level;
    level.rows.resize(1);
    // The fourth value is the number of stages: Panda with 3 needs "Panda" and "PandaStage3" down
    // to "PandaStage1". MagnetWithIce with 2 takes its stages from the ice, "IceStage2" and
    // "IceStage1", and also needs "Red" for its second sprite.
    level.rows[0].coloum = {{SpriteType::Panda, SpriteType::Empty, true, 3, 0},
                            {SpriteType::MagnetWithIce, SpriteType::Red, true, 2, 0},
                            {SpriteType::Kite, SpriteType::Empty, false, 0, 0}};
    level.Goal = {{SpriteType::Bird, 4}};
    level.SpecialBlockShape = {{true, 5, SpriteType::Magnet}};
    level.allowBombs = true;
    level.BombType = BombType::IceBomb;
    levels.Levels.push_back(level);
    const auto tags = SpriteTagsUsedBy(settings, levels, templates);
    for (const char* tag :
         {"b2", "Panda", "PandaStage3", "PandaStage2", "PandaStage1", "MagnetWithIce", "Red",
          "IceStage2", "IceStage1", "Kite", "Bird", "Magnet", "IceBomb"})
        EXPECT_TRUE(HasTag(tags, tag)) << tag;
    // No stage above the count, no stages under the combined name, and no tag for an empty cell.
    EXPECT_FALSE(HasTag(tags, "PandaStage4"));
    EXPECT_FALSE(HasTag(tags, "MagnetWithIceStage2"));
    EXPECT_FALSE(HasTag(tags, "Empty"));
    for (const auto& use : tags)
        if (use.tag == "Kite") {
            // The path uses zero-based indexes, so the third cell of the first row is `coloum[2]`.
            EXPECT_EQ(use.usedBy, "LevelSettings.Levels[0].rows[0].coloum[2]");
        }
}

TEST(ThemeTagCheck, TheShippedThemesDrawEveryTagAndALackingOneIsNamed) {
    // Must come first, since the check and the loaders below read from this root.
    engine::Resources::SetContentRoot(TagCheckContent());
    EXPECT_EQ(ThemeTagCheck::RunOnContent(), std::vector<std::string>{});

    UIThemeSettingsResult themes = LoadUIThemeSettings();
    ASSERT_TRUE(themes.value.has_value());
    const auto tags = SpriteTagsUsedBy(SettingsLoader::LoadGamePlaySettings(),
                                       SettingsLoader::LoadLevelSettings(),
                                       SettingsLoader::LoadBlockShapeTemplates());
    // If no record used "Kite", removing it from a theme would cause no problem and the rest would
    // prove nothing.
    ASSERT_TRUE(HasTag(tags, "Kite"));
    auto dark =
        std::find_if(themes.value->allThemeConfigs.begin(), themes.value->allThemeConfigs.end(),
                     [](const ThemeConfig& c) { return c.themeName == "Dark"; });
    ASSERT_NE(dark, themes.value->allThemeConfigs.end());
    ASSERT_TRUE(dark->uiTheme);
    // The tag is removed from a copy that then replaces Dark's record, so the other themes stay
    // complete and exactly one problem is expected.
    auto withoutKite = std::make_shared<UITheme>(*dark->uiTheme);
    std::erase_if(withoutKite->spriteTags, [](const auto& t) { return t.tagName == "Kite"; });
    dark->uiTheme = withoutKite;
    const auto problems = ThemeTagCheck::Run(*themes.value, tags);
    ASSERT_EQ(problems.size(), 1u);
    // The text stops at "Levels[" so that the test does not depend on which level uses the tag.
    EXPECT_NE(problems[0].find("theme \"Dark\" has no sprite tag \"Kite\" (LevelSettings.Levels["),
              std::string::npos)
        << problems[0];
    // Searching backwards from position 0 can match only at the start, so this checks that the
    // message begins with the theme's file.
    EXPECT_EQ(problems[0].rfind("settings/UIThemes/Theme-6-Dark.json: ", 0), 0u) << problems[0];
}

}  // namespace
