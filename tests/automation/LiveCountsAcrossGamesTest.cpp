// The real game scene keeps nothing from one game to the next: two games played from the same
// seed and the same fresh progress leave exactly the same live counts behind.
#include "automation/Bot.h"
#include "automation/GameDriver.h"
#include "data/SharedSettings.h"
#include "platform/KeyValueStore.h"
#include "platform/LiveCounts.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "scene/GameScene.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>

namespace {

using Orvane::Automation::GameDriver;

struct Outcome {
    nlohmann::json state;
    engine::LiveCounts::Snapshot live;
};

// One bot game as a player starts it from the menu: the bot plays its best for 60 placements
// (lines clear, effects and tweens run), then fills the board until the game ends; then the end
// screens settle. Seed and progress are the same for every game, so every game is the same game.
Outcome PlayOneGame(GameDriver& driver, engine::MemoryStore& store, const std::string& mode) {
    store.DeleteAll();
    Orvane::Scene::StoreFirstStartDone(store);
    engine::Random::SetSeed(11);
    std::ostringstream lines;
    Orvane::Automation::RunBot(driver, mode, 1, lines, nullptr, 60);
    driver.Wait(10);
    return {driver.State(), engine::LiveCounts::Now()};
}

TEST(LiveCountsAcrossGamesTest, TheSecondGameLeavesWhatTheFirstLeft) {
    engine::MemoryStore store;
    engine::KeyValueStore::SetCurrent(&store);
    const char* content = std::getenv("ORVANE_CONTENT");
    engine::Resources::SetContentRoot(content ? content : "content");
    ASSERT_TRUE(Orvane::SharedSettings::LoadAll().empty());
    {
        engine::Scene scene;
        Orvane::Scene::StoreFirstStartDone(store);
        const auto refs = Orvane::Scene::BuildGameScene(scene);
        GameDriver driver(scene, refs);
        for (const std::string mode : {"Classic", "Timed", "Blast", "Advance", "Level"}) {
            SCOPED_TRACE(mode);
            // A game before the two wakes the managers made on first use (and, for a mode's
            // first game, its own one-time setup), so both compared games start after a game.
            PlayOneGame(driver, store, mode);
            const Outcome first = PlayOneGame(driver, store, mode);
            const Outcome second = PlayOneGame(driver, store, mode);
            ASSERT_GT(first.state["moves"].get<int>(), mode == "Level" ? 5 : 20) << first.state.dump();
            EXPECT_TRUE(!first.state["gameOver"].is_null() || first.state["won"].get<bool>()) << first.state.dump();
            // The same game twice, or the counts below would compare different boards.
            ASSERT_EQ(second.state["moves"], first.state["moves"]);
            ASSERT_EQ(second.state["score"], first.state["score"]);
            EXPECT_EQ(second.state["live"], first.state["live"]);
            EXPECT_EQ(second.live, first.live) << "after the first game: "
                                               << engine::LiveCounts::Describe(first.live)
                                               << "\nafter the second: " << engine::LiveCounts::Describe(second.live);
        }
    }
    engine::KeyValueStore::SetCurrent(nullptr);
}

}  // namespace
