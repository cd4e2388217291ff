// The real game scene keeps nothing from one game to the next: two games played from the same
// seed and the same fresh progress leave exactly the same live counts behind.
#include "automation/Bot.h"
#include "automation/GameDriver.h"
#include "data/SharedSettings.h"
#include "game/Block.h"
#include "game/BlockShape.h"
#include "game/BlockShapesController.h"
#include "game/BoardMask.h"
#include "game/GamePlay.h"
#include "game/GamePlayUI.h"
#include "platform/KeyValueStore.h"
#include "platform/LiveCounts.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "scene/GameScene.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

using Orvane::Automation::BotMove;
using Orvane::Automation::GameDriver;

// The first place (top row first) where any tray piece fits: a careless player who fills the
// board, so every game reaches its end quickly.
std::optional<BotMove> FirstFit(const GameDriver& driver) {
    const auto& refs = driver.refs();
    Orvane::BoardMask board = Orvane::BoardMask::Empty(refs.gamePlay->BoardSize());
    for (const auto& row : refs.gamePlay->allRows)
        for (const Orvane::Block* b : row)
            if (b && !b->IsEmpty()) board.SetBlocked(b->RowId, b->ColumnId);
    const auto& slots = refs.blockShapesController->allShapeContainers;
    for (int r = 0; r < board.side; ++r)
        for (int c = 0; c < board.side; ++c)
            for (std::size_t i = 0; i < slots.size(); ++i) {
                const Orvane::BlockShape* piece = slots[i].blockShape;
                if (!piece) continue;
                const Orvane::ShapeMask s = piece->CurrentMask();
                if (r + s.height <= board.side && c + s.width <= board.side && Orvane::FitsAt(board, s, r, c))
                    return BotMove{static_cast<int>(i), r + s.firstRow, c + s.firstColumn};
            }
    return std::nullopt;
}

struct Outcome {
    nlohmann::json state;
    engine::LiveCounts::Snapshot live;
};

// One game as a player starts it from the menu: the bot plays the first moves (lines clear,
// effects and tweens run), then the careless player fills the board; then the end screens
// settle. Seed and progress are the same for every game, so every game is the same game.
Outcome PlayOneGame(GameDriver& driver, engine::MemoryStore& store, const std::string& mode) {
    store.DeleteAll();
    engine::Random::SetSeed(11);
    EXPECT_FALSE(driver.Start(mode, 1).has_value());
    driver.Wait(0.5);
    nlohmann::json state = driver.State();
    for (int turn = 0; turn < 400 && state["gameOver"].is_null() && !state["won"].get<bool>(); ++turn) {
        const auto move = turn < 60 ? Orvane::Automation::ChooseMove(driver) : FirstFit(driver);
        if (move) {
            driver.Drag(move->slot, move->row, move->col);
            driver.Settle();
        } else {
            driver.Wait(2);
        }
        state = driver.State();
    }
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
        const auto refs = Orvane::Scene::BuildGameScene(scene);
        GameDriver driver(scene, refs);
        for (const std::string mode : {"Classic", "Timed", "Blast", "Level"}) {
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
