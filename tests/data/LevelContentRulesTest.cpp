// A level record whose cells or goals break the content rules is rejected by the loader, naming
// the file, the level and the cell (or goal).
#include "data/SettingsLoader.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace Orvane;
using nlohmann::json;

// Level 1 as authored, read once: the campaign file is large, and every case starts from a copy.
const json& FirstAuthoredLevel() {
    // The static is set by a lambda run on the first call, so later calls cost no reading. Callers
    // get a const reference and copy it before they change anything. If the file cannot be opened
    // the text is empty and the parse throws.
    static const json level = [] {
        const char* dir = std::getenv("ORVANE_CONTENT");
        std::ifstream in(std::string(dir ? dir : "content") + "/settings/LevelSettings.json");
        std::stringstream text;
        text << in.rdbuf();
        return json::parse(text.str())["Levels"][0];
    }();
    return level;
}

// What the loader says of a record holding `levels`: "" when it accepts them, else its message.
std::string Verdict(const json& levels) {
    // The parsed settings are dropped, as just the outcome matters. Any standard exception becomes
    // text, so an unexpected JSON error shows up as a wrong message in the comparison.
    try {
        SettingsLoader::ParseLevelSettings(json{{"Levels", levels}}, "t.json");
        return "";
    } catch (const std::exception& e) {
        return e.what();
    }
}

// Builds the full record of a cell. hasStages follows from the stage, so the two cannot disagree:
// stage 4 gives true, the default 0 gives false. With the defaults a cell has nothing beneath it
// and no counter, which is how the case of the bomb without a counter comes about.
json Cell(const char* type, const char* secondary = "Empty", int stage = 0, int counter = 0) {
    return {{"spriteType", type}, {"secondarySpriteType", secondary}, {"hasStages", stage > 0},
            {"stage", stage}, {"remainingCounter", counter}};
}

// Puts one bad cell or goal at a time into a level that otherwise loads, and compares the whole
// message. The stage cases sit just past the limits: 4 for ice, which allows 3, and 6 for a panda,
// which allows 5. The kite case places a kite on the board and is still refused, so having the
// picture there is not enough for a goal.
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
        // A fresh copy for each case, so one case's damage cannot leak into the next.
        json level = FirstAuthoredLevel();
        level["rows"][2]["coloum"][5] = c.cell;
        // A null goal keeps the goals level 1 was authored with, so the cell is the one thing
        // changed.
        if (!c.goal.is_null()) level["Goal"] = c.goal;
        // Three untouched copies go first, so the bad record is at index 3. This shows that the
        // message counts records from 0 and that the good ones before it raise no complaint.
        EXPECT_EQ(Verdict(json::array({FirstAuthoredLevel(), FirstAuthoredLevel(), FirstAuthoredLevel(), level})),
                  c.error);
    }
}

// The counterpart of the rejected cells: bombs with a counter under ice, a staged panda or a hat
// under ice, and the highest stages allowed, 3 for ice round a bubble and 5 for a panda. A rule
// made too strict fails here.
TEST(LevelContentRules, ContentsThatBelongTogetherAreAccepted) {
    const json cells[] = {
        Cell("Ice", "BalloonBomb", 0, 3), Cell("Ice", "IceBomb", 0, 2), Cell("Ice", "PandaStage3"),
        Cell("Ice", "Hat"),  Cell("IceMachine", "Empty", 2, 4), Cell("RedGiftBox", "RedGiftBox"),
        Cell("BubbleWithIce", "Red", 3), Cell("Panda", "Empty", 5), Cell("Bubble", "HorizontalSpell"),
    };
    for (const auto& cell : cells) {
        // Names the failing cell by its JSON, since these cases have no title.
        SCOPED_TRACE(cell.dump());
        json level = FirstAuthoredLevel();
        level["rows"][2]["coloum"][5] = cell;
        EXPECT_EQ(Verdict(json::array({level})), "");
    }
}

// Builds one stick record, with the start given as row, then column. The spelling onHorrizontal is
// the key the loader reads and quotes in its messages, so it must stay as it is.
json StickAt(bool vertical, bool horizontal, int length, int row, int column) {
    return {{"onVertical", vertical}, {"onHorrizontal", horizontal}, {"length", length},
            {"startingPosition", {row, column}}};
}

// A started jewel machine fills its column, so it must stand on the top row over empty cells;
// one the level never starts would stand for good in a row and a column that never complete.
TEST(LevelContentRules, AJewelMachineIsStartedOnTheTopRowOverAnEmptyColumn) {
    struct Case {
        const char* name;
        int row;
        bool enabled;
        json below;         // put at row 4 of the machine's column 3
        const char* error;  // null: accepted
    } cases[] = {
        {"top row, empty column", 0, true, "Empty", nullptr},
        {"not started", 0, false, "Empty",
         "t.json: LevelSettings.Levels[0].rows[0].coloum[3]: a jewel machine in a level whose "
         "JewelMachine.enabled is false never starts"},
        {"over a jewel", 0, true, "ColouredJewel",
         "t.json: LevelSettings.Levels[0].rows[0].coloum[3]: the jewel machine's column must start "
         "empty, found ColouredJewel at row 4"},
        {"below the top row", 2, true, "Empty",
         "t.json: LevelSettings.Levels[0].rows[2].coloum[3]: a jewel machine stands on the top row, "
         "not row 2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        json level = FirstAuthoredLevel();
        // Level 1's own contents are cleared away, so whatever stands in column 3 was put there by
        // the case.
        for (auto& row : level["rows"])
            for (auto& cell : row["coloum"]) cell = "Empty";
        // The authored goals might ask for something the cleared board no longer offers, and the
        // loader would then complain of the goal. A goal of Red is accepted on an empty board.
        level["Goal"] = json::array({{{"spriteType", "Red"}, {"target", 3}}});
        level["rows"][c.row]["coloum"][3] = "JewelMachine";
        // The machine stands on row 0 or row 2 in these cases, so writing row 4 does not overwrite
        // it.
        level["rows"][4]["coloum"][3] = c.below;
        level["JewelMachine"] = {{"enabled", c.enabled}, {"counter", 3}, {"GemsToSpwan", 2}};
        EXPECT_EQ(Verdict(json::array({level})), c.error ? c.error : "");
    }
}

// Level 1 is 7 x 7: columns 0 .. 6, rows 0 .. 6.
TEST(LevelContentRules, BlockerSticksOnTheBorderOffTheBoardOrDoubledAreRejected) {
    // A vertical stick walls the right side of its column, so column 6 is the board's edge; a
    // horizontal one walls the top of its row, so row 0 is. The stick of length 5 from row 4 would
    // reach row 8 and is accepted, cut off at row 6. In the doubled case Stick[1] covers rows 1 to
    // 3 of column 2 and Stick[2] rows 3 and 4, so they meet at row 3. The two crossing sticks
    // share cell 2, 2 but wall different sides of it.
    struct Case {
        const char* name;
        std::vector<json> sticks;
        const char* error;  // null: accepted
    } cases[] = {
        {"inside, both ways", {StickAt(true, true, 3, 2, 3)}, nullptr},
        {"a run past the last row stops there", {StickAt(true, false, 5, 4, 0)}, nullptr},
        {"crossing walls of two sticks", {StickAt(true, false, 2, 1, 2), StickAt(false, true, 2, 2, 2)},
         nullptr},
        {"vertical on the right edge", {StickAt(true, false, 2, 1, 6)},
         "t.json: LevelSettings.Levels[0].BlockerStick.Stick[0]: a vertical stick at column 6 lies "
         "on the board's right edge"},
        {"horizontal on the top edge", {StickAt(false, true, 2, 0, 1)},
         "t.json: LevelSettings.Levels[0].BlockerStick.Stick[0]: a horizontal stick on row 0 lies "
         "on the board's top edge"},
        {"off the board", {StickAt(true, false, 1, 7, 2)},
         "t.json: LevelSettings.Levels[0].BlockerStick.Stick[0]: starts at row 7, column 2, off "
         "the 7 x 7 board"},
        {"no direction", {StickAt(false, false, 1, 2, 2)},
         "t.json: LevelSettings.Levels[0].BlockerStick.Stick[0]: a stick must be vertical "
         "(onVertical), horizontal (onHorrizontal) or both"},
        {"no length", {StickAt(true, false, 0, 2, 2)},
         "t.json: LevelSettings.Levels[0].BlockerStick.Stick[0]: a stick needs a length of 1 or "
         "more, found 0"},
        {"doubled", {StickAt(false, true, 1, 5, 0), StickAt(true, false, 3, 1, 2),
                     StickAt(true, false, 2, 3, 2)},
         "t.json: LevelSettings.Levels[0].BlockerStick.Stick[2]: doubles the vertical wall of "
         "Stick[1] at row 3, column 2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        json level = FirstAuthoredLevel();
        // The vector turns into a JSON array even when it holds a single stick, which is the form
        // the loader expects.
        level["BlockerStick"] = {{"enabled", true}, {"Stick", c.sticks}};
        EXPECT_EQ(Verdict(json::array({level})), c.error ? c.error : "");
    }
}

// Builds an enabled circular belt. Length counts columns and height counts rows, while the start
// is row, then column: Loop(4, 3, 2, 4) covers columns 4 to 7 and rows 2 to 4, so on a board of 7
// columns it leaves by the right side.
json Loop(int length, int height, int row, int column) {
    return {{"enabled", true}, {"length", length}, {"height", height}, {"startPosition", {row, column}}};
}
// Builds one straight belt. onColoum is set to the opposite of onRow, so a lane has exactly one
// direction. The position is the first row or column it covers: Lane(false, 2, 6) takes columns 6
// and 7.
json Lane(bool onRow, int width, int position) {
    return {{"onRow", onRow}, {"onColoum", !onRow}, {"reverse", false}, {"conveyorWidth", width},
            {"PositionOnGrid", position}};
}
// Builds a conveyor of a single cell, its direction given by the name of a ConveyorType.
json Pusher(int row, int column, const char* type) {
    return {{"position", {row, column}}, {"conveyorType", type}};
}

// Each case sets up all three kinds of belt, because they may not share cells with each other
// either. Lane(false, 1, 2) runs down column 2 and meets the 3 x 3 loop from the corner first at
// row 0, column 2. An overlap is reported at the later belt and names the one already there, in
// the order loop, lanes, pushers.
TEST(LevelContentRules, ConveyorsOffTheBoardOverlappingOrNotALoopAreRejected) {
    // A loop that is switched off is not measured: length and height of 0 would be refused if it
    // were enabled.
    const json off = {{"enabled", false}, {"length", 0}, {"height", 0}, {"startPosition", {0, 0}}};
    struct Case {
        const char* name;
        json loop;                 // the circular belt
        std::vector<json> lanes;   // linear belts
        std::vector<json> pushers; // single-cell conveyors
        const char* error;         // after "t.json: LevelSettings.Levels[0]."; null: accepted
    } cases[] = {
        {"a loop, a lane and a pusher apart", Loop(3, 3, 0, 0), {Lane(true, 1, 5)}, {Pusher(3, 6, "Left")}, nullptr},
        {"a disabled loop of zeros", off, {Lane(false, 2, 5)}, {}, nullptr},
        {"a loop off the board", Loop(4, 3, 2, 4), {}, {},
         "ConveyorBelts.CircularConveyor: a 4 x 3 loop from row 2, column 4 leaves the 7 x 7 board"},
        {"a loop one cell high", Loop(4, 1, 2, 0), {}, {},
         "ConveyorBelts.CircularConveyor: a 4 x 1 belt is no closed loop (length and height need 2 "
         "or more)"},
        {"a lane past the last column", off, {Lane(false, 2, 6)}, {},
         "ConveyorBelts.LinearConveyor.Locations[0]: columns 6 to 7 leave the 7 x 7 board"},
        {"a lane three wide", off, {Lane(true, 3, 0)}, {},
         "ConveyorBelts.LinearConveyor.Locations[0]: a belt is 1 or 2 lanes wide, found 3"},
        {"a lane across the loop", Loop(3, 3, 0, 0), {Lane(false, 1, 2)}, {},
         "ConveyorBelts.LinearConveyor.Locations[0]: lies over row 0, column 2, already on "
         "ConveyorBelts.CircularConveyor"},
        {"a pusher on a lane", off, {Lane(true, 1, 3)}, {Pusher(3, 1, "Down")},
         "ConveyorBelts.SingleBlockConveyor.blockConveyors[0]: lies over row 3, column 1, already "
         "on ConveyorBelts.LinearConveyor.Locations[0]"},
        {"a pusher with nowhere to push", off, {}, {Pusher(0, 4, "Up")},
         "ConveyorBelts.SingleBlockConveyor.blockConveyors[0]: the Up conveyor at row 0, column 4 has "
         "no cell to push to"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        json level = FirstAuthoredLevel();
        // Replaces the whole conveyor block of the level. Lanes and pushers count as enabled just
        // when the case lists some, so an empty list stands for a kind that is switched off.
        level["ConveyorBelts"] = {
            {"enabled", true},
            {"CircularConveyor", c.loop},
            {"LinearConveyor", {{"enabled", !c.lanes.empty()}, {"Locations", c.lanes}}},
            {"SingleBlockConveyor", {{"enabled", !c.pushers.empty()}, {"blockConveyors", c.pushers}}}};
        // The common start of the messages is added here to keep the table short. It is left out
        // for accepted cases, whose verdict is an empty string.
        EXPECT_EQ(Verdict(json::array({level})),
                  c.error ? std::string("t.json: LevelSettings.Levels[0].") + c.error : "");
    }
}

}  // namespace
