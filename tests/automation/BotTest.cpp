// The built-in player on the real game scene: every game ends with the game's own reason (in
// Advance by turning pieces as a player taps them), and its recording replays it exactly.
#include "automation/Bot.h"
#include "automation/GameDriver.h"
#include "automation/ScenarioRunner.h"
#include "automation/Script.h"
#include "data/SharedSettings.h"
#include "platform/KeyValueStore.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "scene/GameScene.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

namespace {

struct BotRun {
    std::vector<nlohmann::json> games;
    std::string record;
};

// As `orvane --headless --bot 2 --mode MODE --seed 4 --record FILE` runs it, with a small cap on
// the bot's careful play so the games stay short.
BotRun PlayBot(const std::string& mode) {
    engine::MemoryStore store;
    engine::KeyValueStore::SetCurrent(&store);
    engine::Random::SetSeed(4);
    BotRun run;
    std::ostringstream out, record;
    {
        engine::Scene scene;
        Orvane::Scene::StoreFirstStartDone(store);
        const auto refs = Orvane::Scene::BuildGameScene(scene);
        Orvane::Automation::GameDriver driver(scene, refs);
        Orvane::Automation::RunBot(driver, mode, 2, out, &record, 40);
    }
    engine::KeyValueStore::SetCurrent(nullptr);
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) {
        auto j = nlohmann::json::parse(line);
        if (j.contains("game")) run.games.push_back(j);
    }
    run.record = record.str();
    return run;
}

int Replay(const std::string& script, std::string& errors) {
    engine::MemoryStore store;
    engine::KeyValueStore::SetCurrent(&store);
    engine::Random::SetSeed(4);
    std::ostringstream out, err;
    int code = -1;
    {
        engine::Scene scene;
        Orvane::Scene::StoreFirstStartDone(store);
        const auto refs = Orvane::Scene::BuildGameScene(scene);
        Orvane::Automation::GameDriver driver(scene, refs);
        const auto parsed = Orvane::Automation::ParseScript(script);
        if (const auto* commands = std::get_if<std::vector<Orvane::Automation::Command>>(&parsed))
            code = Orvane::Automation::RunScript(driver, *commands, out, err);
    }
    engine::KeyValueStore::SetCurrent(nullptr);
    errors = err.str();
    return code;
}

TEST(BotTest, EveryGameEndsWithItsReasonAndItsRecordingReplaysIt) {
    const char* content = std::getenv("ORVANE_CONTENT");
    engine::Resources::SetContentRoot(content ? content : "content");
    ASSERT_TRUE(Orvane::SharedSettings::LoadAll().empty());
    struct Case {
        std::string mode;
        bool turns;  // whether a tap turns pieces in this mode
    };
    const Case cases[] = {{"Classic", false}, {"Timed", false}, {"Advance", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        const BotRun run = PlayBot(c.mode);
        ASSERT_EQ(run.games.size(), 2u);
        for (const auto& game : run.games) {
            EXPECT_TRUE(game["reason"].is_string()) << game.dump();
            EXPECT_GT(game["placements"].get<long>(), 40) << game.dump();
        }
        EXPECT_EQ(run.record.find("\nturn ") != std::string::npos, c.turns) << run.record;
        std::string errors;
        EXPECT_EQ(Replay(run.record, errors), 0) << errors;
    }
}

}  // namespace
