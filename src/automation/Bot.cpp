// The bot: reads the board and tray from the scene, plans with the mask search, drags for real.
#include "automation/Bot.h"

#include "screens/ScreenKeys.h"
#include "services/AdManager.h"

#include "automation/BotFixedCells.h"
#include "automation/BotPlanner.h"
#include "data/ColourTags.h"
#include "data/SharedSettings.h"
#include "game/Block.h"
#include "game/BlockShape.h"
#include "game/BlockShapePlacementChecker.h"
#include "game/BlockShapesController.h"
#include "game/BoardMask.h"
#include "game/GamePlay.h"
#include "game/GamePlayUI.h"
#include "game/ScoreManager.h"
#include "level/Bomb.h"
#include "level/ConveyorBeltController.h"
#include "level/TargetController.h"
#include "data/Enums.h"
#include "powerups/BoxingGlove.h"
#include "screens/UIController.h"

#include <nlohmann/json.hpp>

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>
#include <ostream>

namespace Orvane::Automation {

namespace {

// What the goal tracker counts when a cell's content is hit (the covering layer first).
SpriteType ReportedBy(const Block& b) {
    switch (b.spriteType) {
        case SpriteType::Ice:
        case SpriteType::MagnetWithIce:
        case SpriteType::StarWithIce:
        case SpriteType::BubbleWithIce:
            return SpriteType::Ice;
        case SpriteType::MagnetWithBubble:
            return SpriteType::Bubble;
        case SpriteType::Hat:
            return SpriteType::Hat;
        case SpriteType::MusicalPlayer:  // every hit sends a note onto the board
            return SpriteType::MusicalNode;
        case SpriteType::CloseShell:  // a hit opens it for the next one to collect
            return SpriteType::OpenShell;
        default:
            return IsColouredGiftBoxType(b.spriteType) ? b.defaultSpritetype : b.spriteType;
    }
}

// 1-6 for the piece colour tags "b1"-"b6", 0 for anything else.
std::uint8_t ColourIndex(std::string_view tag) {
    for (std::size_t i = 0; i < kColourTags.size(); ++i)
        if (kColourTags[i].tag == tag) return static_cast<std::uint8_t>(i + 1);
    return 0;
}

// Bombs are worth defusing, the lowest counter first; goal items are worth collecting (an item
// on an empty cell too: a piece over it and a line through it collect it), a coloured gift box
// only by a line its colour completes.
CellBonus LevelBonus(const Scene::GameSceneRefs& refs) {
    CellBonus bonus;
    const TargetController* goals = refs.targetController;
    for (const auto& row : refs.gamePlay->allRows) {
        for (const Block* b : row) {
            if (!b) continue;
            float v = 0;
            if (const ::Bomb* bomb = b->thisTimeBomb.get())
                v += 80.0f + 400.0f / static_cast<float>(std::max(1, bomb->remainingCounter));
            const SpriteType reported = ReportedBy(*b);
            if (goals && reported != SpriteType::Empty && !IsPlainColour(b->spriteType) &&
                goals->GetRemainingTarget(reported) > 0)
                v += 40.0f;
            if (v != 0) bonus.Set(b->RowId, b->ColumnId, v, ColourIndex(GiftBoxColourTag(b->spriteType)));
        }
    }
    return bonus;
}

// Colour goals count every cell of the lines a piece of their colour completes, and the
// any-colour goal every cell of every line.
float ClearedCellWorth(const Scene::GameSceneRefs& refs, const BlockShape& piece) {
    const TargetController* goals = refs.targetController;
    if (!goals) return 0;
    float worth = 0;
    if (const auto colour = SpriteTypeFromColourTag(piece.spriteTag);
        colour && goals->GetRemainingTarget(*colour) > 0)
        worth += 8.0f;
    if (goals->GetRemainingTarget(SpriteType::AllColourBlock) > 0) worth += 4.0f;
    return worth;
}

// The cells a piece cannot take, as the bot sees the board.
BoardMask BoardOf(const GamePlay& gamePlay) {
    BoardMask board = BoardMask::Empty(gamePlay.BoardSize());
    for (const auto& row : gamePlay.allRows)
        for (const Block* b : row)
            if (b && !b->IsEmpty()) board.SetBlocked(b->RowId, b->ColumnId);
    return board;
}

// What the bot's loop reads after every move, straight from the scene: the full State() builds
// the whole board, tray and screens as JSON, which cost more than planning the move.
struct Glance {
    nlohmann::json gameOver;  // the reason's name once the game-over or rescue screen shows
    bool won = false;
    bool gloveSelected = false;
    int gloveLevel = 0;
};

Glance GlanceAt(const GameDriver& driver) {
    const Scene::GameSceneRefs& refs = driver.refs();
    Glance g;
    bool over = false;
    if (const UIController* controller = refs.ui)
        for (const auto& name : controller->screenStack)
            if (name == UIController::kGameOver || name == UIController::kRescueGame) over = true;
    if (const GamePlayUI* ui = refs.gamePlayUI) {
        if (over) g.gameOver = EnumName(ui->currentGameOverReason);
        g.won = ui->isGameWon;
    }
    if (const auto* glove = BoxingGlove::InstanceIfExists()) {
        g.gloveSelected = glove->m_isActive;
        g.gloveLevel = glove->m_level;
    }
    return g;
}

}  // namespace

std::optional<BotMove> ChooseMove(const GameDriver& driver) {
    const Scene::GameSceneRefs& refs = driver.refs();
    if (!refs.gamePlay || !refs.blockShapesController) return std::nullopt;
    const BoardMask board = BoardOf(*refs.gamePlay);
    const bool turning = refs.gamePlayUI && refs.gamePlayUI->currentModeSettings.allowRotation;
    std::vector<BotPiece> pieces;
    const auto& slots = refs.blockShapesController->allShapeContainers;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const BlockShape* p = slots[i].blockShape;
        if (!p) continue;
        BotPiece piece{static_cast<int>(i), p->CurrentMask(), {},
                       p->isBlockerStickEnabled && !p->canPlaceOnBlockerStick,
                       ColourIndex(p->spriteTag), ClearedCellWorth(refs, *p)};
        // Each tap turns the piece a quarter clockwise (its rotation goes down by 90 degrees).
        if (turning)
            for (int t = 1; t <= 3; ++t)
                piece.turned.push_back(p->shapeMasks.turns[static_cast<std::size_t>(QuarterTurnsOf(p->GetRotation() - 90.0f * t))]);
        pieces.push_back(std::move(piece));
    }
    const CellBonus bonus = LevelBonus(refs);
    BoardMask sticks = BoardMask::Empty(board.side);
    if (BlockShapePlacementChecker::addBlockerStickCells)
        BlockShapePlacementChecker::addBlockerStickCells(*refs.gamePlay, sticks);
    const auto* belts = ::ConveyorBeltController::InstanceIfExists();
    const StillLines still = StillLinesOf(*refs.gamePlay);
    return PlanNextMove(board, pieces, &bonus, &sticks,
                        belts && belts->enabledForLevel() ? &belts->layout() : nullptr, &still);
}

namespace {

// Past the placement cap the bot ends the game for real: the first place where a piece fits as
// it lies (turning only when nothing else fits), so the board fills within a few trays.
std::optional<BotMove> CarelessMove(const GameDriver& driver) {
    const Scene::GameSceneRefs& refs = driver.refs();
    if (!refs.gamePlay || !refs.blockShapesController) return std::nullopt;
    const BoardMask board = BoardOf(*refs.gamePlay);
    const auto& slots = refs.blockShapesController->allShapeContainers;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const BlockShape* p = slots[i].blockShape;
        if (!p || p->isGray) continue;
        const bool avoids = p->isBlockerStickEnabled && !p->canPlaceOnBlockerStick;
        if (const auto spot = FirstFit(
                avoids ? BlockShapePlacementChecker::BoardMaskOf(*refs.gamePlay, true) : board,
                p->CurrentMask()))
            return BotMove{static_cast<int>(i), spot->row, spot->column, 0};
    }
    return ChooseMove(driver);
}

// Writes the time passed since the last recorded point as an exact `wait` (whole ticks).
void RecordWait(std::ostream* record, const GameDriver& driver, std::int64_t& lastTicks) {
    if (!record) return;
    const std::int64_t now = driver.ticks();
    if (now > lastTicks) *record << fmt::format("wait {:.6f}\n", (now - lastTicks) / 60.0);
    lastTicks = now;
}

// A piece turned into a rotation that fits nowhere greys and ignores touches until the tray's
// next fit check (about a second later) finds that another rotation fits.
bool WaitUntilTouchable(GameDriver& driver, int slot) {
    for (int i = 0; i < 60; ++i) {
        const BlockShape* p = driver.refs().blockShapesController->ShapeInSlot(slot);
        if (!p) return false;
        if (!p->isGray) return true;
        driver.Wait(0.05);
    }
    return false;
}

// Plays one planned move: the taps that turn the piece, then the drag. False when the piece
// could not be turned or the drop did not land.
bool PlayMove(GameDriver& driver, const BotMove& move, std::ostream* record, std::int64_t& lastTicks) {
    const int before = driver.refs().gamePlay->NumberOfMoves();
    for (int t = 0; t < move.turns; ++t) {
        if (!WaitUntilTouchable(driver, move.slot)) return false;
        RecordWait(record, driver, lastTicks);
        if (record) *record << fmt::format("turn {}\n", move.slot);
        driver.Turn(move.slot);
        lastTicks = driver.ticks();
    }
    if (!WaitUntilTouchable(driver, move.slot)) return false;
    RecordWait(record, driver, lastTicks);
    if (record) *record << fmt::format("drag {} {} {}\n", move.slot, move.row, move.col);
    driver.Drag(move.slot, move.row, move.col);
    lastTicks = driver.ticks();
    driver.Settle();
    return driver.refs().gamePlay->NumberOfMoves() > before;
}

// A glove offered to the stuck bot punches as many rows as its level, those worth most (goal
// items and bombs, then blocks), as a player would; false when no glove is selected or no row
// holds a block.
bool PunchWithGlove(GameDriver& driver, const Glance& glance, std::ostream* record,
                    std::int64_t& lastTicks) {
    if (!glance.gloveSelected) return false;
    const auto& refs = driver.refs();
    const int level = glance.gloveLevel;
    const CellBonus bonus = LevelBonus(refs);
    // The glove takes a row only where it lets go over a filled cell (a diamond's does not
    // count): each row is aimed at its filled cell nearest the middle.
    const int middle = refs.gamePlay->BoardSize() / 2;
    struct Target {
        double worth;
        int row;
        int column;
    };
    std::vector<Target> rows;
    for (const auto& row : refs.gamePlay->allRows) {
        double worth = 0;
        int rowId = -1;
        int column = -1;
        for (const Block* b : row) {
            if (!b || b->IsEmpty()) continue;
            rowId = b->RowId;
            worth += 1.0 + bonus.value[static_cast<std::size_t>(b->RowId)][static_cast<std::size_t>(b->ColumnId)];
            if (b->isFilled && !b->hasDiamond &&
                (column < 0 || std::abs(b->ColumnId - middle) < std::abs(column - middle)))
                column = b->ColumnId;
        }
        if (rowId >= 0 && column >= 0) rows.push_back({worth, rowId, column});
    }
    if (rows.empty()) return false;
    std::stable_sort(rows.begin(), rows.end(), [](const Target& x, const Target& y) { return x.worth > y.worth; });
    // The glove keeps the rows it touched last: the best row comes last.
    std::vector<int> cells;
    const std::size_t count = std::min(rows.size(), static_cast<std::size_t>(std::max(1, level)));
    for (std::size_t i = count; i-- > 0;) {
        cells.push_back(rows[i].row);
        cells.push_back(rows[i].column);
    }
    RecordWait(record, driver, lastTicks);
    if (record) {
        *record << "power glove";
        for (int v : cells) *record << ' ' << v;
        *record << '\n';
    }
    driver.Power("glove", cells);
    lastTicks = driver.ticks();
    driver.Settle();
    return true;
}

bool MovesSpent(const GameDriver& driver) {
    const auto& refs = driver.refs();
    return refs.gamePlayUI && refs.gamePlay && refs.gamePlayUI->currentGameMode == GameMode::Level &&
           refs.gamePlay->maxMovesAllowed <= 0;
}

// A careless end that somehow keeps clearing lines still stops here.
constexpr long kCarelessPlacements = 2000;
// Half-second waits for a met level's finale and win screen (rockets take a few seconds).
constexpr int kFinaleWaits = 40;

// Closes the level guide when it shows (and records the tap).
void DismissGuide(GameDriver& driver, std::ostream* record, std::int64_t& lastTicks) {
    const UIController* controller = driver.refs().ui;
    if (!controller) return;
    const auto& screens = controller->screenStack;
    if (std::find(screens.begin(), screens.end(), "GuideScreen") == screens.end()) return;
    RecordWait(record, driver, lastTicks);
    driver.Tap("btnGuideContinue");
    if (record) *record << "tap btnGuideContinue\n";
    lastTicks = driver.ticks();
    driver.Wait(0.3);
}
}  // namespace

BotSummary RunBot(GameDriver& driver, const std::string& mode, int games, std::ostream& out,
                  std::ostream* record, long placementCap, int level) {
    using Clock = std::chrono::steady_clock;
    // The campaign is read at its first use: read it before the clock starts, so the pace
    // counts play and not the process's one-off load.
    if (mode == "Level") SharedSettings::GetLevelSettings();
    const auto started = Clock::now();
    const long framesBefore = driver.framesRun();
    BotSummary summary;
    double totalScore = 0;
    // The bot plays as a returning player; its recording replays on a fresh save folder.
    if (record)
        *record << fmt::format("store {} 1\nstore {} 1\nstore {} 1\n", ScreenKeys::kTutorialShown,
                               Ads::AdManager::kConsentVerifiedKey, ScreenKeys::kMovesGuideShown);
    for (int g = 0; g < games; ++g) {
        std::int64_t lastTicks = driver.ticks();
        if (record)
            *record << fmt::format("# game {}\nstart {}{}\n", g + 1, mode,
                                   mode == "Level" ? fmt::format(" {}", level) : std::string());
        // Every game starts fresh: one cut off at the placement cap would otherwise resume.
        if (auto* ui = driver.refs().gamePlayUI; ui && EnumFromName<GameMode>(mode))
            ui->links().DeleteProgress(*EnumFromName<GameMode>(mode));
        if (auto error = driver.Start(mode, level)) {
            out << nlohmann::json{{"error", *error}}.dump() << "\n";
            break;
        }
        lastTicks = driver.ticks();  // the start command itself runs the start's frame
        driver.Wait(0.2);
        // A level's guide opens the first time it is played: the bot reads it as a player does.
        DismissGuide(driver, record, lastTicks);
        long placements = 0;
        int misses = 0;
        int finaleWaits = 0;
        int spentWaits = 0;
        Glance state = GlanceAt(driver);
        // A game ends with a reason (or a won level); the miss count only guards against a
        // stuck loop.
        while (state.gameOver.is_null() && !state.won && misses < 5 &&
               placements < placementCap + kCarelessPlacements) {
            // Every goal met: the finale and the win screen follow by themselves (the tray is
            // locked meanwhile, so a drag would only count as a miss).
            if (const auto* goals = TargetController::InstanceIfExists();
                goals && goals->isAllTargetsCollected && finaleWaits < kFinaleWaits) {
                driver.Wait(0.5);
                ++finaleWaits;
                state = GlanceAt(driver);
                continue;
            }
            if (PunchWithGlove(driver, state, record, lastTicks)) {
                state = GlanceAt(driver);
                // A punch that missed leaves the glove selected: that counts as a miss.
                misses = state.gloveSelected ? misses + 1 : 0;
                continue;
            }
            // A level's last move is used: the out-of-moves check (or the goal items still in
            // flight) ends the game, and the locked tray takes no piece meanwhile.
            if (MovesSpent(driver) && spentWaits < kFinaleWaits) {
                driver.Wait(0.5);
                ++spentWaits;
                state = GlanceAt(driver);
                continue;
            }
            const auto move = placements < placementCap ? ChooseMove(driver) : CarelessMove(driver);
            if (!move) {
                driver.Wait(2.0);  // nothing fits: the fit check and the end-of-game wait run
                ++misses;
            } else if (PlayMove(driver, *move, record, lastTicks)) {
                ++placements;
                misses = 0;
            } else {
                ++misses;
            }
            state = GlanceAt(driver);
        }
        // The result straight from the scene, as `state` reports it (the full state costs a
        // short level's worth of placements).
        const Glance final = GlanceAt(driver);
        const int score = driver.refs().scoreManager ? driver.refs().scoreManager->GetScore() : 0;
        RecordWait(record, driver, lastTicks);
        if (record)
            *record << fmt::format("expect score {}\nexpect gameOver {}\n", score, final.gameOver.dump());
        totalScore += score;
        summary.placements += placements;
        ++summary.games;
        out << nlohmann::json{{"game", g + 1},
                              {"score", score},
                              {"placements", placements},
                              {"reason", final.gameOver},
                              {"won", final.won},
                              {"capped", placements >= placementCap}}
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
