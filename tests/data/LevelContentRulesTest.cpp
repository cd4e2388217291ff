// A level record whose cells or goals break the content rules is rejected by the loader, naming
// the file, the level and the cell (or goal).
#include "data/SettingsLoader.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

using namespace Orvane;
using nlohmann::json;

json FirstAuthoredLevel() {
    const char* dir = std::getenv("ORVANE_CONTENT");
    std::ifstream in(std::string(dir ? dir : "content") + "/settings/LevelSettings.json");
    std::stringstream text;
    text << in.rdbuf();
    return json::parse(text.str())["Levels"][0];
}

json Cell(const char* type, const char* secondary = "Empty", int stage = 0, int counter = 0) {
    return {{"spriteType", type}, {"secondarySpriteType", secondary}, {"hasStages", stage > 0},
            {"stage", stage}, {"remainingCounter", counter}};
}

TEST(LevelContentRules, BadCellsAndUnreachableGoalsAreRejectedWithTheirPlace) {
    struct Case {
        const char* name;
        json cell;          // put at row 2, column 5 of a copy of level 1
        json goal;          // replaces its goals when not null
        const char* error;  // the whole message
    } cases[] = {
        {"unknown content", "Icee", nullptr,
         "t.json: LevelSettings.Levels[3].rows[2].coloum[5]: unknown SpriteType \"Icee\""},
        {"ice with four layers", Cell("Ice", "Red", 4), nullptr,
         "t.json: LevelSettings.Levels[3].rows[2].coloum[5]: stage 4 of Ice is outside 1 .. 3"},
        {"panda of six stages", Cell("Panda", "Empty", 6), nullptr,
         "t.json: LevelSettings.Levels[3].rows[2].coloum[5]: stage 6 of Panda is outside 1 .. 5"},
        {"staged star", Cell("Star", "Blue", 2), nullptr,
         "t.json: LevelSettings.Levels[3].rows[2].coloum[5]: Star has no stages"},
        {"bomb without a counter", Cell("BalloonBomb"), nullptr,
         "t.json: LevelSettings.Levels[3].rows[2].coloum[5]: a bomb needs a counter of 1 .. 99"},
        {"counter out of range", Cell("IceBomb", "Empty", 0, 120), nullptr,
         "t.json: LevelSettings.Levels[3].rows[2].coloum[5]: counter 120 is outside 0 .. 99"},
        {"two balloon bombs", Cell("BalloonBomb", "BalloonBomb", 0, 3), nullptr,
         "t.json: LevelSettings.Levels[3].rows[2].coloum[5]: two of BalloonBomb on one cell"},
        {"bomb under a star", Cell("Star", "IceBomb", 0, 3), nullptr,
         "t.json: LevelSettings.Levels[3].rows[2].coloum[5]: Star cannot hold IceBomb beneath (only "
         "ice can cover it)"},
        {"machine under ice", Cell("Ice", "IceMachine"), nullptr,
         "t.json: LevelSettings.Levels[3].rows[2].coloum[5]: IceMachine cannot stand under ice"},
        {"goal picture as a cell", Cell("Bird"), nullptr,
         "t.json: LevelSettings.Levels[3].rows[2].coloum[5]: Bird is not a cell content"},
        {"bubble goal without bubbles", "Empty", json::array({{{"spriteType", "Bubble"}, {"target", 2}}}),
         "t.json: LevelSettings.Levels[3].Goal[0]: no content of this level can satisfy a goal of "
         "Bubble"},
        {"kites are never collected", Cell("Kite"), json::array({{{"spriteType", "Kite"}, {"target", 1}}}),
         "t.json: LevelSettings.Levels[3].Goal[0]: no content of this level can satisfy a goal of "
         "Kite"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        json level = FirstAuthoredLevel();
        level["rows"][2]["coloum"][5] = c.cell;
        if (!c.goal.is_null()) level["Goal"] = c.goal;
        json levels = json::array({FirstAuthoredLevel(), FirstAuthoredLevel(), FirstAuthoredLevel(), level});
        try {
            SettingsLoader::ParseLevelSettings(json{{"Levels", levels}}, "t.json");
            ADD_FAILURE() << "accepted";
        } catch (const std::exception& e) {
            EXPECT_EQ(std::string(e.what()), c.error);
        }
    }
}

TEST(LevelContentRules, ContentsThatBelongTogetherAreAccepted) {
    const json cells[] = {
        Cell("Ice", "BalloonBomb", 0, 3), Cell("Ice", "IceBomb", 0, 2), Cell("Ice", "PandaStage3"),
        Cell("Ice", "Hat"),  Cell("IceMachine", "Empty", 2, 4), Cell("RedGiftBox", "RedGiftBox"),
        Cell("BubbleWithIce", "Red", 3), Cell("Panda", "Empty", 5), Cell("Bubble", "HorizontalSpell"),
    };
    for (const auto& cell : cells) {
        SCOPED_TRACE(cell.dump());
        json level = FirstAuthoredLevel();
        level["rows"][2]["coloum"][5] = cell;
        EXPECT_NO_THROW(SettingsLoader::ParseLevelSettings(json{{"Levels", json::array({level})}}, "t.json"));
    }
}

}  // namespace
