// The strict loaders: authored content loads, and broken records name file, record and field.
#include "data/ContentCheck.h"
#include "data/SettingsRules.h"
#include "data/SettingsLoader.h"
#include "platform/Resources.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

using namespace Orvane;
using nlohmann::json;

// Gives the strict loaders authored content, small literal records and copies broken in one field,
// and checks the result or the error text. The files come from the directory named by
// ORVANE_CONTENT, or from "content" when it is not set. The Parse functions take JSON and a file
// name to quote in errors, while the Load functions are used after the content root has been set
// in Resources. A bad record makes the loader throw a RecordError; ContentCheck works on records
// already loaded and returns a list of problems between them.
std::string ContentDir() {
    const char* dir = std::getenv("ORVANE_CONTENT");
    return dir ? dir : "content";
}

// Reads raw JSON past the loader, so that tests can change it before it is parsed into settings. A
// missing file gives an empty text, on which the parse throws, so the test fails at once.
json ReadContentJson(const std::string& relative) {
    std::ifstream in(ContentDir() + "/" + relative);
    std::stringstream text;
    text << in.rdbuf();
    return json::parse(text.str());
}

TEST(SettingsLoader, AuthoredContentLoadsAndPassesTheChecks) {
    engine::Resources::SetContentRoot(ContentDir());
    const auto problems = ContentCheck::RunOnContent();
    // Every problem becomes a failure of its own, so one run lists them all.
    for (const auto& p : problems) ADD_FAILURE() << p;

    const auto settings = SettingsLoader::LoadGamePlaySettings();
    EXPECT_EQ(settings.classicModeSettings.boardSize, BoardSize::BoardSize_8X8);
    EXPECT_TRUE(settings.advancedModeSettings.advancedShapeAllowed);
    EXPECT_EQ(settings.blockSpriteColorTags.size(), 6u);
    const auto levels = SettingsLoader::LoadLevelSettings();
    // Just a lower bound, so that adding levels does not break the test.
    EXPECT_GE(levels.Levels.size(), 10u);
}

TEST(SettingsLoader, AbsentFieldsKeepTheDeclaredDefaults) {
    // A record with one field set, so whatever else is checked below comes from the defaults
    // declared in the settings types.
    const auto s = SettingsLoader::ParseGamePlaySettings(
        json::parse(R"({"classicModeSettings": {"boardSize": "BoardSize_8X8"}})"), "t.json");
    EXPECT_EQ(s.initialTime, 60);
    EXPECT_EQ(s.addSecondsOnLineBreak, 10);
    EXPECT_EQ(s.blastModeCounter, 9);
    EXPECT_EQ(s.addBombAfterMoves, 5);
    EXPECT_EQ(s.blockScore, 20);
    EXPECT_EQ(s.singleLineBreakScore, 100);
    EXPECT_EQ(s.multiLineScoreMultiplier, 50);
    EXPECT_FLOAT_EQ(s.globalLevelShapeDragPositionOffset, 1.0f);
    EXPECT_TRUE(s.rewardOnGameOver);
    EXPECT_FLOAT_EQ(s.rewardPerLineCompleted, 1.0f);
    const auto& m = s.classicModeSettings;
    EXPECT_EQ(m.boardSize, BoardSize::BoardSize_8X8);
    EXPECT_TRUE(m.modeEnabled);
    EXPECT_TRUE(m.standardShapeAllowed);
    EXPECT_FALSE(m.advancedShapeAllowed);
    EXPECT_FLOAT_EQ(m.shapeInactiveSize, 0.5f);
    EXPECT_FLOAT_EQ(m.shapeDragPositionOffset, 1.0f);
    EXPECT_TRUE(m.allowRescueGame);
    EXPECT_TRUE(m.saveProgress);
    EXPECT_EQ(ToInt(s.timeModeSettings.boardSize), 0);  // unset: the checker catches it
}

TEST(SettingsLoader, EnumsReadByNameOrByValue) {
    const auto s = SettingsLoader::ParseGamePlaySettings(
        json::parse(R"({"classicModeSettings": {"boardSize": 12},
                        "timeModeSettings": {"boardSize": "BoardSize_5X5"}})"),
        "t.json");
    // The number 12 is the value of the enumerator and not its place in the list, where
    // BoardSize_12X12 is the eighth entry.
    EXPECT_EQ(s.classicModeSettings.boardSize, BoardSize::BoardSize_12X12);
    EXPECT_EQ(s.timeModeSettings.boardSize, BoardSize::BoardSize_5X5);
}

// Each case breaks one field of a valid record; the message must carry the file, the path to
// the field and the problem.
struct BadRecordCase {
    // Title of the case, printed with a failure.
    const char* name;
    const char* patchPointer;  // JSON pointer of the value to set
    // May also be a JSON null, an empty array or a whole record, depending on what the case
    // breaks.
    json value;
    // Path from the record's root to the fault, with array indices in brackets. It can be longer
    // than the pointer when the patched value itself holds the bad field.
    const char* expectedPath;
    // A part of the message that tells what is wrong; the rest of the wording is left free.
    const char* expectedProblem;
};

// Reads the authored gameplay settings anew for a test. The cases patch copies, so base stays
// valid throughout.
class BadGamePlaySettings : public ::testing::Test {
protected:
    void SetUp() override { base = ReadContentJson("settings/GamePlaySettings.json"); }
    json base;
};

// Each patch makes one field wrong in type, name or range. The number cases go past the width of
// the target: 5000000000 does not fit a 32-bit int, the largest unsigned 64-bit value would turn
// into -1 if it were cast to a signed type, and 1e300 is far beyond the largest float, about
// 3.4e38.
TEST_F(BadGamePlaySettings, ErrorsNameFileRecordAndField) {
    const BadRecordCase cases[] = {
        {"unknown top field", "/initialTimer", 30, "GamePlaySettings.initialTimer",
         "unknown field"},
        {"unknown nested field", "/classicModeSettings/boardsize", 8,
         "GamePlaySettings.classicModeSettings.boardsize", "unknown field"},
        {"bool as number", "/timeModeSettings/allowRescueGame", 1,
         "GamePlaySettings.timeModeSettings.allowRescueGame", "expected true or false"},
        {"int as fraction", "/initialTime", 60.5, "GamePlaySettings.initialTime",
         "expected a whole number"},
        {"int as string", "/blockScore", "20", "GamePlaySettings.blockScore",
         "expected a whole number"},
        {"float as string", "/globalLevelModeBlockSize", "76",
         "GamePlaySettings.globalLevelModeBlockSize", "expected a number"},
        {"board size name out of range", "/blastModeSettings/boardSize", "BoardSize_13X13",
         "GamePlaySettings.blastModeSettings.boardSize", "unknown BoardSize"},
        {"board size value out of range", "/advancedModeSettings/boardSize", 4,
         "GamePlaySettings.advancedModeSettings.boardSize", "is not a value of BoardSize"},
        {"catalogue entry field", "/standardBlockShapesInfo/2/weight", 1,
         "GamePlaySettings.standardBlockShapesInfo[2].weight", "unknown field"},
        {"array as object", "/levelToLoadInfo", json::object(), "GamePlaySettings.levelToLoadInfo",
         "expected an array"},
        {"tag as number", "/blockSpriteColorTags/1", 2, "GamePlaySettings.blockSpriteColorTags[1]",
         "expected a string"},
        {"range list entry", "/blockShapeLevelInfo/0/blockShapeInfoList/1/spawnProbability", "x",
         "GamePlaySettings.blockShapeLevelInfo[0].blockShapeInfoList[1].spawnProbability",
         "expected a number"},
        {"int overflow", "/blastModeCounter", 5000000000LL, "GamePlaySettings.blastModeCounter",
         "out of the integer range"},
        {"unsigned 64-bit int", "/blockScore", std::numeric_limits<std::uint64_t>::max(),
         "GamePlaySettings.blockScore", "out of the integer range"},
        {"unsigned 64-bit enum", "/classicModeSettings/boardSize",
         std::numeric_limits<std::uint64_t>::max(),
         "GamePlaySettings.classicModeSettings.boardSize", "is not a value of BoardSize"},
        {"float beyond float", "/globalLevelModeBlockSize", 1e300,
         "GamePlaySettings.globalLevelModeBlockSize", "out of range"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        json record = base;
        // Indexing with a JSON pointer replaces the value if it exists and adds the member if it
        // does not, which is how the unknown fields get into the record.
        record[json::json_pointer(c.patchPointer)] = c.value;
        try {
            SettingsLoader::ParseGamePlaySettings(record, "settings/GamePlaySettings.json");
            // Reached when the loader did not throw, which is a failure for every case in this
            // table.
            ADD_FAILURE() << "accepted";
        } catch (const RecordError& e) {
            const std::string message = e.what();
            // rfind with position 0 can match at the very start only, so this checks that the
            // message begins with the file name.
            EXPECT_EQ(message.rfind("settings/GamePlaySettings.json: ", 0), 0u) << message;
            // The path is searched with its colons on both sides, so a path that is merely longer
            // or shorter does not pass: "initialTimer" cannot stand in for "initialTime".
            EXPECT_NE(message.find(std::string(": ") + c.expectedPath + ": "), std::string::npos)
                << message;
            EXPECT_NE(message.find(c.expectedProblem), std::string::npos) << message;
        }
    }
}

// The same arrangement for the campaign file: a fresh copy for the test and untouched by its
// cases.
class BadLevelSettings : public ::testing::Test {
protected:
    void SetUp() override { base = ReadContentJson("settings/LevelSettings.json"); }
    json base;
};

// Besides types and names, these cases cover sizes that depend on the level itself: the board of
// level 1 has 7 rows of 7 cells, so an empty row list and a row of 2 cells are both refused. A
// level without a board size is refused here at load, whereas the gameplay settings accept an
// unset one and leave it to ContentCheck.
TEST_F(BadLevelSettings, ErrorsNameFileLevelAndField) {
    const BadRecordCase cases[] = {
        {"mode name", "/Levels/1/Mode/GameMode", "Lvl", "LevelSettings.Levels[1].Mode.GameMode",
         "unknown GameMode"},
        {"cell content", "/Levels/0/rows/2/coloum/3", "Rad",
         "LevelSettings.Levels[0].rows[2].coloum[3]", "unknown SpriteType"},
        {"cell record field", "/Levels/0/rows/2/coloum/3", json{{"spriteTyp", "Red"}},
         "LevelSettings.Levels[0].rows[2].coloum[3].spriteTyp", "unknown field"},
        {"sprite value out of range", "/Levels/2/Goal/0/spriteType", 55,
         "LevelSettings.Levels[2].Goal[0].spriteType", "is not a value of SpriteType"},
        {"bomb type", "/Levels/0/BombType", "TimeBomb", "LevelSettings.Levels[0].BombType",
         "unknown BombType"},
        {"conveyor type", "/Levels/0/ConveyorBelts/SingleBlockConveyor/blockConveyors",
         json::array({json{{"position", {1, 2}}, {"conveyorType", "Sideways"}}}),
         "LevelSettings.Levels[0].ConveyorBelts.SingleBlockConveyor.blockConveyors[0]"
         ".conveyorType",
         "unknown ConveyorType"},
        {"vector size", "/Levels/0/ConveyorBelts/CircularConveyor/startPosition",
         json::array({1, 2, 3}),
         "LevelSettings.Levels[0].ConveyorBelts.CircularConveyor"
         ".startPosition",
         "expected [x, y]"},
        {"row missing", "/Levels/0/rows", json::array(), "LevelSettings.Levels[0].rows",
         "expected 7 rows"},
        {"short row", "/Levels/0/rows/4/coloum", json::array({"Empty", "Empty"}),
         "LevelSettings.Levels[0].rows[4].coloum", "expected 7 cells, found 2"},
        {"level board size unset", "/Levels/3/Mode/GameModeSettings/boardSize", nullptr,
         "LevelSettings.Levels[3].Mode.GameModeSettings.boardSize", "board size of 5 to 12"},
        {"unknown level field", "/Levels/4/bombs", true, "LevelSettings.Levels[4].bombs",
         "unknown field"},
        {"bomb period", "/Levels/6/addBombAfterMoves", -2,
         "LevelSettings.Levels[6].addBombAfterMoves",
         "must be -1 (after every placement), 0 (never)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        json record = base;
        // The indices in the pointer count from 0 and refer to authored records, so the campaign
        // must keep at least seven levels for the last case to patch an existing one.
        record[json::json_pointer(c.patchPointer)] = c.value;
        try {
            SettingsLoader::ParseLevelSettings(record, "settings/LevelSettings.json");
            ADD_FAILURE() << "accepted";
        } catch (const RecordError& e) {
            const std::string message = e.what();
            EXPECT_EQ(message.rfind("settings/LevelSettings.json: ", 0), 0u) << message;
            EXPECT_NE(message.find(std::string(": ") + c.expectedPath + ": "), std::string::npos)
                << message;
            EXPECT_NE(message.find(c.expectedProblem), std::string::npos) << message;
        }
    }
}

// A cell may be written as a bare content name or as a record. Both forms are put into the first
// row of one level and read back through the same type.
TEST(SettingsLoader, CellShortFormEqualsTheFullRecord) {
    json level = ReadContentJson("settings/LevelSettings.json")["Levels"][0];
    level["rows"][0]["coloum"][0] = "Star";
    level["rows"][0]["coloum"][1] = json{{"spriteType", "Ice"}, {"stage", 2}, {"hasStages", true}};
    const auto levels =
        SettingsLoader::ParseLevelSettings(json{{"Levels", json::array({level})}}, "t.json");
    const auto& row = levels.Levels[0].rows[0].coloum;
    EXPECT_EQ(row[0].spriteType, SpriteType::Star);
    // The short form names the main content alone, so the rest of the cell takes its defaults,
    // here nothing beneath the star.
    EXPECT_EQ(row[0].secondarySpriteType, SpriteType::Empty);
    EXPECT_EQ(row[1].spriteType, SpriteType::Ice);
    EXPECT_TRUE(row[1].hasStages);
    EXPECT_EQ(row[1].stage, 2);
}

// The check passes exactly what the game plays: bomb periods -1 (every placement) and 0 (never),
// any whole number of quarter turns for a fixed piece; a period the game refuses fails both.
TEST(ContentCheck, AcceptsWhatTheLoaderAcceptsAndNoMore) {
    json gameplay = ReadContentJson("settings/GamePlaySettings.json");
    json levels = ReadContentJson("settings/LevelSettings.json");
    // Parsed once outside the loop, as no case changes the templates.
    const auto templates = SettingsLoader::ParseBlockShapeTemplates(
        ReadContentJson("settings/BlockShapeTemplates.json"), "t.json");
    struct Case {
        const char* name;
        int blastPeriod;
        int levelPeriod;
        int quarterTurns;
        bool loads;
    } cases[] = {
        {"bombs after every placement", -1, -1, 0, true},
        {"bombs never", 0, 0, 0, true},
        {"five quarter turns", 5, 6, 5, true},
        {"minus one quarter turn", 5, 6, -1, true},
        {"Blast period below -1", -2, 6, 0, false},
        {"level period below -1", 5, -3, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        json gp = gameplay;
        json lv = levels;
        gp["addBombAfterMoves"] = c.blastPeriod;
        // Bombs are switched on for this level, so the period being tested belongs to a level that
        // uses it.
        lv["Levels"][6]["allowBombs"] = true;
        lv["Levels"][6]["addBombAfterMoves"] = c.levelPeriod;
        // For a fixed piece the field spawnProbability holds its quarter turns, whatever its name
        // says.
        lv["Levels"][2]["FixedBlockShape"][0]["spawnProbability"] = c.quarterTurns;
        try {
            // Both records go through the loader before anything is judged. In each refused case
            // just one of the two periods is bad, so the Blast case throws here and the level case
            // in the next statement.
            const auto s = SettingsLoader::ParseGamePlaySettings(gp, "g.json");
            const auto l = SettingsLoader::ParseLevelSettings(lv, "l.json");
            EXPECT_TRUE(c.loads) << "the loader accepted it";
            // What has loaded must pass the check without a single problem, which ties the two
            // sets of rules together.
            const auto problems = ContentCheck::Run(s, l, templates);
            for (const auto& p : problems) ADD_FAILURE() << p;
        } catch (const RecordError& e) {
            EXPECT_FALSE(c.loads) << e.what();
            // Makes sure the record was refused for its bomb period and not for some other fault
            // in the content.
            EXPECT_NE(std::string(e.what()).find("addBombAfterMoves"), std::string::npos);
        }
    }
    // Turns are reduced to 0 to 3: five turns are one full round and one more, and one turn back
    // equals three forward.
    EXPECT_EQ(SettingsRules::QuarterTurns(5), 1);
    EXPECT_EQ(SettingsRules::QuarterTurns(-1), 3);
}

// Breaks five things at once in settings that each load without error, then looks for all five
// complaints. The faults lie between records or in values the loader lets through, so they are
// made after loading, directly in the structures.
TEST(ContentCheck, CrossRecordProblemsAreReported) {
    engine::Resources::SetContentRoot(ContentDir());
    auto settings = SettingsLoader::LoadGamePlaySettings();
    auto levels = SettingsLoader::LoadLevelSettings();
    auto templates = SettingsLoader::LoadBlockShapeTemplates();
    settings.standardBlockShapesInfo[1].blockShape = "Straight_9_Block";
    // Records are numbered from 1 here, so the size plus one is the first number with no record
    // behind it.
    settings.levelToLoadInfo.push_back(static_cast<int>(levels.Levels.size()) + 1);
    // The authored list has six tags, so this one lands at index 6, which the expected text below
    // names.
    settings.blockSpriteColorTags.push_back("b9");
    // 0 is what an absent board size reads as, and it is no value of BoardSize, whose smallest is
    // 5.
    settings.timeModeSettings.boardSize = static_cast<BoardSize>(0);
    templates.templates.pop_back();  // the last kind loses its template
    const auto problems = ContentCheck::Run(settings, levels, templates);
    // The campaign grows: the bad entry is the one just added past the last record.
    const std::size_t last = settings.levelToLoadInfo.size() - 1;
    // Levels are counted from 1 while the index counts from 0: an entry at index 20 is reported as
    // level 21.
    const std::string badEntry = "GamePlaySettings.levelToLoadInfo[" + std::to_string(last) +
                                 "]: level " + std::to_string(last + 1) + " maps to record " +
                                 std::to_string(levels.Levels.size() + 1);
    const std::string expected[] = {
        "GamePlaySettings.standardBlockShapesInfo[1].blockShape: no piece template named "
        "\"Straight_9_Block\"",
        badEntry,
        "GamePlaySettings.blockSpriteColorTags[6]: \"b9\" is not a colour tag",
        "GamePlaySettings.timeModeSettings.boardSize",
        "no template of kind Flip_Four",
    };
    for (const std::string& e : expected) {
        SCOPED_TRACE(e);
        bool found = false;
        // The text may appear inside any of the problems, so neither their order nor further
        // problems matter.
        for (const auto& p : problems) found = found || p.find(e) != std::string::npos;
        EXPECT_TRUE(found);
    }
}

}  // namespace
