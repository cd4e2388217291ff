// The analytics service: the event log file (lines, rotation, failures) and the events whose
// parameters follow rules.
#include "services/AnalyticsManager.h"
#include "services/EventLogFile.h"
#include "services/SocialEventsManager.h"

#include "support/SceneFixture.h"
#include "support/TempDir.h"

#include "platform/GameObject.h"
#include "platform/KeyValueStore.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Orvane::AnalyticsParams;
using Orvane::EventLogFile;
using Orvane::GameMode;

// Checks the event log against real temporary folders and the analytics manager against a
// recording adapter. Comparisons are made on whole JSON lines, so key order, number format and
// left-out parameters are all pinned. The log tests send, flush and then read the file back from
// disk. The manager tests call an event method and look at the fixture's sent vector, which the
// adapter fills through a pointer.
std::vector<std::string> Lines(const fs::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(EventLogFile, AppendsOneJsonLinePerEventAtFlush) {
    const fs::path dir = testing_support::MakeTempDir("events");
    EventLogFile log(dir.string());
    // 1.5 has an exact binary form, so the expected text needs no extra rounding digits.
    log.Send("2026-01-02T03:04:05", "Level",
             {{"LevelNumber", 4}, {"LevelStatus", std::string("Win")}, {"TimeToCompleteLevel", 1.5f}});
    EXPECT_FALSE(fs::exists(dir / "events.jsonl")) << "written once a frame, not per event";
    log.Flush();
    // An event without parameters still gets an empty params object, and the second flush has to
    // append to the first line rather than replace it.
    log.Send("2026-01-02T03:04:06", "Tutorial_Ended", {});
    log.Flush();
    const auto lines = Lines(dir / "events.jsonl");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0],
              R"({"t":"2026-01-02T03:04:05","event":"Level","params":{"LevelNumber":4,"LevelStatus":"Win","TimeToCompleteLevel":1.5}})");
    EXPECT_EQ(lines[1], R"({"t":"2026-01-02T03:04:06","event":"Tutorial_Ended","params":{}})");
    fs::remove_all(dir);
}

TEST(EventLogFile, RotatesBeforePassingItsBound) {
    const fs::path dir = testing_support::MakeTempDir("events");
    // Each line takes 89 or 90 bytes with its newline, so four fit in 400 (356 to 360) and a fifth
    // would not (at least 445). Twenty events therefore force several rotations.
    EventLogFile log(dir.string(), 400);
    for (int i = 0; i < 20; ++i) {
        log.Send("2026-01-02T03:04:05", "Game_played", {{"NumberOfTimesModePlayed", i}});
        log.Flush();
        // This overload of file_size throws when the file is missing, so the current file must
        // also exist right after a rotation.
        ASSERT_LE(fs::file_size(dir / "events.jsonl"), 400u) << "after event " << i;
    }
    // A log that merely truncated its file would pass the size check too; the numbered file shows
    // that older lines were moved aside.
    ASSERT_TRUE(fs::exists(dir / "events.1.jsonl"));
    // Nothing lost across the last rotation: the newest line ends the current file.
    const auto lines = Lines(dir / "events.jsonl");
    // Fatal, because back() on an empty vector is undefined.
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("\"NumberOfTimesModePlayed\":19"), std::string::npos);
    fs::remove_all(dir);
}

TEST(EventLogFile, AnUnwritableFolderDropsEventsAndKeepsNoBacklog) {
    const fs::path dir = testing_support::MakeTempDir("events");
    fs::create_directory(dir / "events.jsonl");  // the file's place is taken: every open fails
    EventLogFile log(dir.string(), 1000);
    for (int i = 0; i < 500; ++i) {
        log.Send("2026-01-02T03:04:05", "Game_played", {{"GameMode", std::string("Classic")}});
        // Flushes at 0, 10, up to 490, so failures hit batches of ten events as well as the single
        // first one.
        if (i % 10 == 0) log.Flush();
    }
    log.Flush();
    // The batches add up to 1 + 49 * 10 + 9 = 500. Events kept for a later try would be missing
    // from this count or counted twice.
    EXPECT_EQ(log.droppedEvents(), 500u);
    fs::remove_all(dir);
}

class AnalyticsManagerTest : public testing_support::SceneFixture {
protected:
    // Records what reaches the service.
    struct Recorder : Orvane::AnalyticsAdapter {
        // Not owned. The adapter itself is handed over to the manager, so the test reads the
        // results through the fixture's vector.
        std::vector<std::string>* sent;
        explicit Recorder(std::vector<std::string>* s) : sent(s) {}
        void Send(const std::string&, const std::string& name, const AnalyticsParams& params) override {
            // The time argument is left empty, and the expected lines accordingly have no "t" key.
            sent->push_back(Orvane::AnalyticsEventLine({}, name, params));
        }
    };

    void SetUp() override {
        // Creates the scene that the lines below dereference, so it has to come first.
        SceneFixture::SetUp();
        // Installed before the components exist, so that a preference read during their creation
        // or first frame finds this empty store.
        engine::KeyValueStore::SetCurrent(&store);
        auto* host = scene->CreateGameObject("Services");
        analytics = host->AddComponent<::AnalyticsManager>();
        social = host->AddComponent<Orvane::SocialEventsManager>();
        analytics->SetAdapter(std::make_unique<Recorder>(&sent));
        Frame();
    }
    void TearDown() override {
        // The scene goes first, while the store is still installed; the pointer is then cleared
        // because the store dies with the fixture.
        SceneFixture::TearDown();
        engine::KeyValueStore::SetCurrent(nullptr);
    }

    engine::MemoryStore store;
    std::vector<std::string> sent;
    ::AnalyticsManager* analytics = nullptr;
    // Owned by the scene's host object, as analytics is, so both pointers dangle after TearDown.
    Orvane::SocialEventsManager* social = nullptr;
};

TEST_F(AnalyticsManagerTest, OutOfMoveListsTheTrayOnlyWithTwoPiecesOrMore) {
    struct Case {
        const char* name;
        std::vector<std::optional<std::string>> tray;
        const char* expected;
    };
    // The number in ShapeInHand is the slot's position, not a running count: pieces in slots one
    // and three give 1 and 3, with nothing written for the empty middle.
    const Case cases[] = {
        {"one piece left", {std::nullopt, "Square_4_Block Rotated by 0", std::nullopt},
         R"({"event":"Out_of_move","params":{"LevelNumber":7,"NumberOfMoves":12}})"},
        {"first and third slots",
         {"L_3_Block Rotated by 90", std::nullopt, "SingleBlock Rotated by 0"},
         R"({"event":"Out_of_move","params":{"LevelNumber":7,"NumberOfMoves":12,"ShapeInHand1":"L_3_Block Rotated by 90","ShapeInHand3":"SingleBlock Rotated by 0"}})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The vector is shared by the cases; without this the size check would also count the
        // previous case's event.
        sent.clear();
        analytics->OutOfMoveEvent(7, 12, c.tray);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0], c.expected);
    }
}

TEST_F(AnalyticsManagerTest, ModeLevelAndPaymentParameters) {
    // Level number 3 is passed here too, but Classic events leave LevelNumber out.
    analytics->GameWinEvent(GameMode::Classic, 3, 40);
    analytics->GameLooseEvent(GameMode::Level, 3, 20);
    // The flag picks the payment: true gives "Ad" and no coin entry, false in the next call gives
    // "Coin" plus SpendCoin 90.
    analytics->ContinueGameEvent(GameMode::Level, 3, true, 0);
    analytics->BombPowerUpEvent(GameMode::Level, 3, false, 90);
    analytics->LevelEvent(3, true, "Win", {5, 1, 12.5f, 2});
    // The negative time is raised to 0.0, and the attempt count 2 is left out for a level that was
    // not won.
    analytics->LevelEvent(3, false, "Quit", {5, 1, -3.0f, 2});
    const std::vector<std::string> expected = {
        R"({"event":"Game_win","params":{"GameMode":"Classic","NumberOfMoves":40}})",
        R"({"event":"Game_lose","params":{"GameMode":"Level","LevelNumber":3,"NumberOfMoves":20}})",
        R"({"event":"Continued_game","params":{"GameMode":"Level","LevelNumber":3,"ContinuedBy":"Ad"}})",
        R"({"event":"Bomb_powerup_used","params":{"GameMode":"Level","LevelNumber":3,"UsedBy":"Coin","SpendCoin":90}})",
        R"({"event":"Level","params":{"LevelNumber":3,"LevelStatus":"Win","NumberOfMoves":5,"NumberOfPowerUpsUsed":1,"TimeToCompleteLevel":12.5,"NumberOfAttemptToWin":2}})",
        R"({"event":"Level","params":{"LevelNumber":3,"LevelStatus":"Quit","NumberOfMoves":5,"NumberOfPowerUpsUsed":1,"TimeToCompleteLevel":0.0}})",
    };
    EXPECT_EQ(sent, expected);
}

TEST_F(AnalyticsManagerTest, FirstLaunchIsAttemptedOnceEvenWhenDropped) {
    analytics->_isInitialized = false;
    analytics->GameLaunchEvent();
    EXPECT_TRUE(sent.empty());
    // The marker is stored although nothing was sent. The key has to be spelled as the manager
    // spells it, or the default 0 would come back.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("FirstGameLauch", 0), 1);
    // With the service ready, only the stored marker can keep the second call silent.
    analytics->_isInitialized = true;
    analytics->GameLaunchEvent();
    EXPECT_TRUE(sent.empty()) << "a lost first-launch event is never retried";
}

TEST_F(AnalyticsManagerTest, SocialAchievementsOnlyForTheirLevels) {
    // 6 and 99 lie right beside rewarded levels, so a "reached at least" comparison in place of an
    // exact match would add events here.
    for (int level : {1, 5, 6, 20, 99, 100}) social->LevelCompleted(level);
    const std::vector<std::string> expected = {
        R"({"event":"AchievedLevel_1","params":{}})", R"({"event":"AchievedLevel_5","params":{}})",
        R"({"event":"AchievedLevel_20","params":{}})", R"({"event":"AchievedLevel_100","params":{}})"};
    EXPECT_EQ(sent, expected);
}

}  // namespace
