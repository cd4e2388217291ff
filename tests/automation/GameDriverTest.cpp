// The driver on the real game scene: idle skipping changes nothing, and the state is repeatable.
#include "automation/Bot.h"
#include "automation/GameDriver.h"
#include "automation/ScenarioRunner.h"
#include "data/SharedSettings.h"
#include "game/GameProgressTracker.h"
#include "platform/Application.h"
#include "platform/KeyValueStore.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "scene/GameScene.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

namespace {

// Plays a Classic game (tray refills, fit checks, saves and the end-of-game wait are delayed
// calls) partly by script, partly by the bot, and returns every state line.
std::string Play(bool skipIdle, long* frames = nullptr) {
    // The store lives in this function and is only lent to KeyValueStore by pointer. The inner
    // block below ends the driver and the scene first, so neither outlives the store they were
    // built on.
    engine::MemoryStore store;
    engine::KeyValueStore::SetCurrent(&store);
    const char* content = std::getenv("ORVANE_CONTENT");
    engine::Resources::SetContentRoot(content ? content : "content");
    // Seeding comes before the scene is built and is repeated on each call, so a run does not
    // depend on how many random numbers an earlier run drew.
    engine::Random::SetSeed(5);
    EXPECT_TRUE(Orvane::SharedSettings::LoadAll().empty());
    std::ostringstream out, err;
    {
        engine::Scene scene;
        Orvane::Scene::StoreFirstStartDone(store);
        const auto refs = Orvane::Scene::BuildGameScene(scene);
        Orvane::Automation::GameDriver driver(scene, refs, skipIdle);
        const auto parsed = Orvane::Automation::ParseScript(
            "start Classic\nwait 2.5\nstate\ndrag 0 7 1\nwait 1.25\nstate\nwait 7\nstate\n");
        // std::get throws if the parser returned its error alternative, so a mistake in the script
        // fails the test here instead of playing a shorter game.
        const auto& commands = std::get<std::vector<Orvane::Automation::Command>>(parsed);
        EXPECT_EQ(Orvane::Automation::RunScript(driver, commands, out, err), 0) << err.str();
        // A round in which the bot finds no move still waits and writes its line, so each run gets
        // 12 lines and 12 * 0.4 = 4.8 seconds here, whatever was placed.
        for (int i = 0; i < 12; ++i) {
            if (const auto move = Orvane::Automation::ChooseMove(driver)) driver.Drag(move->slot, move->row, move->col);
            driver.Wait(0.4);
            out << driver.State().dump() << "\n";
        }
        driver.Wait(20);
        out << driver.State().dump() << "\n";
        // Read inside the block, because the driver is gone after the closing brace.
        if (frames) *frames = driver.framesRun();
    }
    engine::KeyValueStore::SetCurrent(nullptr);
    return out.str();
}

TEST(GameDriverTest, IdleSkippingGivesTheSameGameAsSteppingEveryTick) {
    long steppedFrames = 0, skippedFrames = 0;
    const std::string stepped = Play(false, &steppedFrames);
    const std::string skipped = Play(true, &skippedFrames);
    // The whole text is compared, so a state that differs at one sampled moment fails even if both
    // games end alike.
    EXPECT_EQ(skipped, stepped);
    // Skipping has to save more than half the frames: against 1000 stepped frames, 499 pass and
    // 500 fail.
    EXPECT_LT(skippedFrames * 2, steppedFrames) << "idle time should be crossed in long frames";
    // Two games in which nothing was placed would also be equal; the move count shows that pieces
    // really went down.
    EXPECT_NE(stepped.find("\"moves\":12"), std::string::npos) << stepped;
    EXPECT_EQ(Play(true), skipped) << "the same seed gives the same game";
}

// A drop less than a second (the save delay) before the app leaves the foreground, or before
// the program stops, is stored at that moment.
TEST(GameDriverTest, APendingSaveIsWrittenWhenTheAppGoesToTheBackgroundOrQuits) {
    const char* content = std::getenv("ORVANE_CONTENT");
    engine::Resources::SetContentRoot(content ? content : "content");
    ASSERT_TRUE(Orvane::SharedSettings::LoadAll().empty());
    const std::string key = Orvane::GameProgressTracker::ProgressKey(Orvane::GameMode::Classic);
    for (const bool background : {true, false}) {
        SCOPED_TRACE(background ? "background" : "quit");
        engine::MemoryStore store;
        engine::KeyValueStore::SetCurrent(&store);
        engine::Random::SetSeed(1);  // slot 0 deals a piece that fits at (7, 1)
        {
            engine::Scene scene;
            Orvane::Scene::StoreFirstStartDone(store);
            const auto refs = Orvane::Scene::BuildGameScene(scene);
            Orvane::Automation::GameDriver driver(scene, refs);
            ASSERT_EQ(driver.Start("Classic", 1), std::nullopt);
            driver.Wait(0.5);
            ASSERT_TRUE(driver.Drag(0, 7, 1));
            ASSERT_EQ(driver.State()["moves"], 1);
            // No time is run between the drop and this check, so the store is still without the
            // key and the write found below must come from the pause or quit call.
            EXPECT_FALSE(store.HasKey(key)) << "the save waits for its delay";
            if (background) {
                engine::Application::SetPaused(true);
                engine::Application::SetPaused(false);
            } else {
                engine::Application::NotifyQuitting();
            }
            // Checked while the scene still stands and without another Wait, so neither teardown
            // nor the ordinary delay can have made the save.
            ASSERT_TRUE(store.HasKey(key));
            EXPECT_NE(store.GetString(key, "").find("False-b"), std::string::npos)
                << store.GetString(key, "");
        }
        // The application's state is static and outlasts the scene, so it is cleared before the
        // next pass or test.
        engine::Application::ClearQuitRequest();
        engine::KeyValueStore::SetCurrent(nullptr);
    }
}

}  // namespace
