// A scenario's header lines: which lines count, a level file that cannot be used, and the
// environment put back as it was.
#include "automation/ScenarioHeader.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace Orvane::Automation;
using Env = std::vector<std::pair<std::string, std::string>>;

// Checks the three steps a scenario's header goes through: the text is read into a level file name
// and a list of variables, the level file is loaded from a directory, and the variables are
// applied to the process environment. Loading answers with an error text, empty when there is
// nothing to complain of. Applying returns the previous environment, which must be handed to
// RestoreEnvironment afterwards.
struct HeaderCase {
    const char* what;
    const char* text;
    const char* levels;
    Env env;
};

TEST(ScenarioHeaderTest, ReadsOnlyWellFormedHeaderLines) {
    const HeaderCase cases[] = {
        {"none", "start Classic\nstate\n", "", {}},
        {"both, among commands",
         "store tutorialShown 1\n# env: LANG=fr_FR.UTF-8\nstart Level 1\n# levels: own.json\n",
         "own.json",
         {{"LANG", "fr_FR.UTF-8"}}},
        {"first levels line wins", "# levels: a.json\n# levels: b.json\n", "a.json", {}},
        {"CRLF line ends",
         "# levels: own.json\r\n# env: LANGUAGE=ja\r\n",
         "own.json",
         {{"LANGUAGE", "ja"}}},
        {"value keeps its = and spaces", "# env: X_1=a=b c\n", "", {{"X_1", "a=b c"}}},
        {"not a variable name", "# env: 1X=a\n# env: A-B=c\n# env: =v\n# env: NOEQUALS\n", "", {}},
        {"not a level file",
         "# levels: own.txt\n#levels: own.json\n  # levels: own.json\n",
         "",
         {}},
        {"no final newline", "# env: LANG=de_DE", "", {{"LANG", "de_DE"}}},
    };
    for (const HeaderCase& c : cases) {
        const ScenarioHeader header = ReadScenarioHeader(c.text);
        EXPECT_EQ(header.levels, c.levels) << c.what;
        // The variables are compared as an ordered list of pairs, so a wrong order or an extra
        // entry fails too.
        EXPECT_EQ(header.env, c.env) << c.what;
    }
}

TEST(ScenarioHeaderTest, AnUnusableLevelFileIsNamedInTheError) {
    const auto dir = testing_support::MakeTempDir("scenario_header_");
    ASSERT_FALSE(dir.empty());
    // The temporary stream is closed at the end of this statement, so the cut-off JSON is on disk
    // before the loader opens it.
    std::ofstream(dir / "broken.json") << "{ \"levels\": [";
    // A script without a levels line is no error, even though the directory holds a broken file.
    EXPECT_EQ(LoadScenarioLevels(ReadScenarioHeader("start Classic\n"), dir), "");
    for (const char* file : {"missing.json", "broken.json"}) {
        const std::string error =
            LoadScenarioLevels(ReadScenarioHeader(std::string("# levels: ") + file), dir);
        EXPECT_NE(error.find((dir / file).string()), std::string::npos) << error;
    }
    std::filesystem::remove_all(dir);
}

TEST(ScenarioHeaderTest, EnvironmentIsPinnedThenRestored) {
    // One variable starts out set and the other unset, so the restore has to bring back a value as
    // well as an absence.
    setenv("LANGUAGE", "de:en", 1);
    unsetenv("LC_ALL");
    const SavedEnvironment saved =
        ApplyScenarioEnvironment(ReadScenarioHeader("# env: LC_ALL=ja_JP.UTF-8\n"));
    EXPECT_STREQ(std::getenv("LANGUAGE"), "");  // the player's own language no longer wins
    EXPECT_STREQ(std::getenv("LANG"), "C.UTF-8");
    EXPECT_STREQ(std::getenv("LC_ALL"), "ja_JP.UTF-8");
    RestoreEnvironment(saved);
    EXPECT_STREQ(std::getenv("LANGUAGE"), "de:en");
    EXPECT_EQ(std::getenv("LC_ALL"),
              nullptr);  // set twice (pinned, then the script's), unset again
    // LC_ALL is already unset here, so this leaves neither variable behind for later tests.
    unsetenv("LANGUAGE");
}

}  // namespace
