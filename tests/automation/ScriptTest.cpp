// Scenario script parsing: accepted commands, exact error lines, state paths.
#include "automation/Script.h"

#include <gtest/gtest.h>

namespace {

using Orvane::Automation::Command;
using Orvane::Automation::LookupPath;
using Orvane::Automation::ParseScript;
using Orvane::Automation::ScriptError;

// Feeds script text to ParseScript, which answers with either the list of commands or one
// ScriptError, and checks both sides of that variant. Commands carry the line they came from, and
// errors carry it both as a number and inside the message. LookupPath is tested beside it on a
// JSON document shaped like the game's state: it returns a pointer to the value a path names, or
// null when the path leads nowhere.
TEST(ScriptTest, ParsesEveryCommandWithCommentsAndBlankLines) {
    const auto result = ParseScript(
        "# a line clear\n"
        "start Classic\n"
        "\n"
        "start Level 12   # campaign\n"
        "drag 2 7 0\n"
        "turn 1\n"
        "tap PauseButton\n"
        "back\n"
        "wait 1.5\n"
        "frames 10\n"
        "state\n"
        "expect score 18\n"
        "expect gameOver GRID_FILLED\n"
        "expect tray.0 null\n"
        "expect board.0 \"........\"\n");
    ASSERT_TRUE(std::holds_alternative<std::vector<Command>>(result));
    const auto& cmds = std::get<std::vector<Command>>(result);
    // Fifteen lines go in, but the comment line and the blank one yield no command, which leaves
    // 13.
    ASSERT_EQ(cmds.size(), 13u);
    EXPECT_EQ(cmds[0].mode, "Classic");
    EXPECT_EQ(cmds[1].mode, "Level");
    EXPECT_EQ(cmds[1].level, 12);
    EXPECT_EQ(cmds[1].line, 4);
    EXPECT_EQ((std::vector<int>{cmds[2].slot, cmds[2].row, cmds[2].col}), (std::vector<int>{2, 7, 0}));
    EXPECT_EQ(cmds[3].kind, Command::Kind::Turn);
    EXPECT_EQ(cmds[3].slot, 1);
    EXPECT_EQ(cmds[4].name, "PauseButton");
    EXPECT_DOUBLE_EQ(cmds[6].seconds, 1.5);
    EXPECT_EQ(cmds[7].frames, 10);
    // An expected value is kept as JSON: 18 becomes a number and null a real null. A bare word
    // that is not JSON, such as GRID_FILLED, becomes a string, and a quoted one loses its quotes.
    EXPECT_EQ(cmds[9].value, nlohmann::json(18));
    EXPECT_EQ(cmds[10].value, nlohmann::json("GRID_FILLED"));
    EXPECT_TRUE(cmds[11].value.is_null());
    EXPECT_EQ(cmds[12].value, nlohmann::json("........"));
}

TEST(ScriptTest, MalformedLinesNameTheLineAndWhatWasExpected) {
    struct Case {
        const char* script;
        int line;
        const char* mentions;
    };
    const Case cases[] = {
        {"jump 1", 1, "a command"},
        {"state\ndrag 3 0 0", 2, "SLOT 0 to 2"},
        {"drag 0 x 1", 1, "drag SLOT ROW COL"},
        {"turn 3", 1, "turn SLOT"},
        {"turn", 1, "turn SLOT"},
        {"\n\nwait -1", 3, "non-negative"},
        {"wait soon", 1, "wait SECONDS"},
        {"frames 2.5", 1, "whole number"},
        {"start", 1, "start MODE"},
        {"start Level zero", 1, "start Level N"},
        {"expect score", 1, "expect PATH VALUE"},
        {"back now", 1, "without arguments"},
        // Numbers the game cannot use are refused, not truncated or run for ever.
        {"frames 9223372036854775807", 1, "up to 1000000"},
        {"wait 1e9", 1, "up to 86400"},
        {"drag 0 4294967296 0", 1, "-1000 to 1000"},
        {"start Level 4294967297", 1, "start Level N"},
        {"store currentBalance 18446744073709551615", 1, "int range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        const auto result = ParseScript(c.script);
        // Stops this test at the first script that is wrongly accepted, since std::get below would
        // throw on the other alternative.
        ASSERT_TRUE(std::holds_alternative<ScriptError>(result));
        const auto& err = std::get<ScriptError>(result);
        EXPECT_EQ(err.line, c.line);
        EXPECT_NE(err.message.find(c.mentions), std::string::npos) << err.message;
        EXPECT_NE(err.message.find("line " + std::to_string(c.line)), std::string::npos);
    }
}

TEST(ScriptTest, LooksUpDottedAndIndexedPaths) {
    const auto doc = nlohmann::json::parse(
        R"({"score": 18, "board": ["..", "1."], "tray": [null, {"type": "Square"}]})");
    EXPECT_EQ(*LookupPath(doc, "score"), 18);
    EXPECT_EQ(*LookupPath(doc, "board.1"), "1.");
    EXPECT_EQ(*LookupPath(doc, "board[1]"), "1.");
    EXPECT_EQ(*LookupPath(doc, "tray[1].type"), "Square");
    // A null value that exists gives a valid pointer to JSON null, while an index past the end, as
    // in the next line, gives a null pointer.
    EXPECT_TRUE(LookupPath(doc, "tray.0")->is_null());
    EXPECT_EQ(LookupPath(doc, "tray.5"), nullptr);
    EXPECT_EQ(LookupPath(doc, "missing"), nullptr);
    // The path goes on below a plain number, which has no members, so the lookup gives null and
    // does not throw.
    EXPECT_EQ(LookupPath(doc, "score.x"), nullptr);
}

}  // namespace
