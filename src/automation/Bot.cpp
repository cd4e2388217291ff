// The bot: reads the board and tray from the scene, plans with the mask search, drags for real.
#include "automation/Bot.h"

#include "automation/BotPlanner.h"
#include "game/Block.h"
#include "game/BlockShape.h"
#include "game/BlockShapesController.h"
#include "game/GamePlay.h"
#include "game/GamePlayUI.h"

#include <nlohmann/json.hpp>

#include <fmt/format.h>

#include <chrono>
#include <ostream>

namespace Orvane::Automation {

std::optional<BotMove> ChooseMove(const GameDriver& driver) {
    const Scene::GameSceneRefs& refs = driver.refs();
    if (!refs.gamePlay || !refs.blockShapesController) return std::nullopt;
    BoardMask board = BoardMask::Empty(refs.gamePlay->BoardSize());
    for (const auto& row : refs.gamePlay->allRows)
        for (const Block* b : row)
            if (b && !b->IsEmpty()) board.SetBlocked(b->RowId, b->ColumnId);
    std::vector<BotPiece> pieces;
    const auto& slots = refs.blockShapesController->allShapeContainers;
    for (std::size_t i = 0; i < slots.size(); ++i)
        if (const BlockShape* p = slots[i].blockShape) pieces.push_back({static_cast<int>(i), p->CurrentMask()});
    return PlanNextMove(board, pieces);
}

namespace {
// Writes the time passed since the last recorded point as an exact `wait` (whole ticks).
void RecordWait(std::ostream* record, const GameDriver& driver, std::int64_t& lastTicks) {
    if (!record) return;
    const std::int64_t now = driver.ticks();
    if (now > lastTicks) *record << fmt::format("wait {:.6f}\n", (now - lastTicks) / 60.0);
    lastTicks = now;
}
}  // namespace

BotSummary RunBot(GameDriver& driver, const std::string& mode, int games, std::ostream& out,
                  std::ostream* record) {
    using Clock = std::chrono::steady_clock;
    const auto started = Clock::now();
    const long framesBefore = driver.framesRun();
    BotSummary summary;
    double totalScore = 0;
    for (int g = 0; g < games; ++g) {
        std::int64_t lastTicks = driver.ticks();
        if (record) *record << fmt::format("# game {}\nstart {}\n", g + 1, mode);
        // Every game starts fresh: one cut off at the placement cap would otherwise resume.
        if (auto* ui = driver.refs().gamePlayUI; ui && EnumFromName<GameMode>(mode))
            ui->links().DeleteProgress(*EnumFromName<GameMode>(mode));
        if (auto error = driver.Start(mode, 1)) {
            out << nlohmann::json{{"error", *error}}.dump() << "\n";
            break;
        }
        driver.Wait(0.2);
        long placements = 0;
        int misses = 0;
        nlohmann::json state = driver.State();
        // A game ends with a reason; the caps only guard against a stuck loop.
        while (state["gameOver"].is_null() && placements < 20000 && misses < 5) {
            const auto move = ChooseMove(driver);
            if (!move) {
                driver.Wait(2.0);  // nothing fits: the fit check and the end-of-game wait run
                ++misses;
            } else {
                const int before = state["moves"].get<int>();
                RecordWait(record, driver, lastTicks);
                if (record) *record << fmt::format("drag {} {} {}\n", move->slot, move->row, move->col);
                driver.Drag(move->slot, move->row, move->col);
                lastTicks = driver.ticks();
                driver.Settle();
                state = driver.State();
                if (state["moves"].get<int>() > before) {
                    ++placements;
                    misses = 0;
                } else {
                    ++misses;
                }
                continue;
            }
            state = driver.State();
        }
        const int score = state["score"].get<int>();
        RecordWait(record, driver, lastTicks);
        if (record)
            *record << fmt::format("expect score {}\nexpect gameOver {}\n", score, state["gameOver"].dump());
        totalScore += score;
        summary.placements += placements;
        ++summary.games;
        out << nlohmann::json{{"game", g + 1},
                              {"score", score},
                              {"placements", placements},
                              {"reason", state["gameOver"]}}
                   .dump()
            << "\n";
    }
    summary.seconds = std::chrono::duration<double>(Clock::now() - started).count();
    summary.frames = driver.framesRun() - framesBefore;
    summary.meanScore = summary.games ? totalScore / summary.games : 0;
    const double secs = summary.seconds > 0 ? summary.seconds : 1e-9;
    out << nlohmann::json{{"games", summary.games},
                          {"meanScore", summary.meanScore},
                          {"placements", summary.placements},
                          {"placementsPerSecond", summary.placements / secs},
                          {"framesPerSecond", summary.frames / secs}}
               .dump()
        << "\n";
    return summary;
}

}  // namespace Orvane::Automation
