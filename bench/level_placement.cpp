// Cost of one placement in a level full of contents (ice, bubbles, gift boxes, three balloon bombs,
// a spell) that clears a row and a column, through the real game scene (no drawing): the drag,
// the drop, the contents' reactions, the goal reports and flights, the bombs' ticks and the tray
// refill. Also a drop on a 12 x 12 level with every kind of conveyor belt and the belts' move that
// follows it, a drop that sets the movers off (a magnet line with kites and a musical player) and
// their whole flight, a drop that sets off a belt move, a jewel machine's refill and a kite at
// once, and the bot's pace in Blast and in a level.
#include "automation/Bot.h"
#include "automation/GameDriver.h"
#include "data/SharedSettings.h"
#include "game/BlockShape.h"
#include "game/BlockShapesController.h"
#include "game/GamePlay.h"
#include "game/GamePlayUI.h"
#include "level/ConveyorBeltController.h"
#include "platform/KeyValueStore.h"
#include "platform/PointerEventData.h"
#include "platform/Transform.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "scene/GameScene.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace Orvane;

std::string ContentFolder() {
    if (const char* env = std::getenv("ORVANE_CONTENT")) return env;
    std::string here = __FILE__;
    return here.substr(0, here.rfind('/')) + "/../content";
}

BlockSprite Content(SpriteType t, SpriteType s = SpriteType::Empty, int stage = 0, int counter = 0) {
    return {t, s, stage > 0, stage, counter};
}

void Put(Level& level, int r, int c, BlockSprite b) {
    level.rows[static_cast<std::size_t>(r)].coloum[static_cast<std::size_t>(c)] = b;
}

// 8 x 8: row 3 and column 7 are full but for (3, 7), and hold ice, bubbles and gift boxes; three
// balloon bombs and a spell stand elsewhere. The first piece dealt is a single block.
Level ContentLevel() {
    Level level = SharedSettings::GetLevelSettings().Levels.front();
    level.Mode.GameModeSettings.boardSize = BoardSize::BoardSize_8X8;
    level.Mode.GameModeSettings.maxMoves = 1000;
    level.FixedBlockShape = {{"SingleBlock", "b6", 0}};
    level.rows.assign(8, Row{std::vector<BlockSprite>(8)});
    const BlockSprite line[] = {Content(SpriteType::Ice, SpriteType::Red, 2),
                                Content(SpriteType::Bubble, SpriteType::Blue),
                                Content(SpriteType::RedGiftBox, SpriteType::RedGiftBox),
                                Content(SpriteType::Ice, SpriteType::Green),
                                Content(SpriteType::Red)};
    for (int c = 0; c < 7; ++c) Put(level, 3, c, line[c % 5]);
    for (int r = 0; r < 8; ++r)
        if (r != 3) Put(level, r, 7, line[(r + 2) % 5]);
    Put(level, 0, 0, Content(SpriteType::BalloonBomb, SpriteType::Empty, 0, 99));
    Put(level, 6, 0, Content(SpriteType::BalloonBomb, SpriteType::Empty, 0, 99));
    Put(level, 0, 4, Content(SpriteType::BalloonBomb, SpriteType::Empty, 0, 99));
    Put(level, 6, 4, Content(SpriteType::HorizontalSpell));
    level.Goal = {{SpriteType::Ice, 500}, {SpriteType::Bubble, 500}, {SpriteType::RedGiftBox, 500}};
    return level;
}

// 12 x 12: a loop of 4 x 5 cells, two rows moving right, a reversed row and four single
// conveyors, about 40 % of the board filled; row 11 lacks (11, 5), which the conveyor above it
// fills, and (11, 11), where the piece drops: the belts' move completes the row. The first piece
// dealt is a single block.
Level BeltLevel() {
    Level level = SharedSettings::GetLevelSettings().Levels.front();
    level.Mode.GameModeSettings.boardSize = BoardSize::BoardSize_12X12;
    level.Mode.GameModeSettings.maxMoves = 1000;
    level.FixedBlockShape = {{"SingleBlock", "b6", 0}};
    level.rows.assign(12, Row{std::vector<BlockSprite>(12)});
    engine::Random::SetSeed(5);
    for (int r = 0; r < 12; ++r)
        for (int c = 0; c < 12; ++c) {
            const bool fill = r == 11 ? c != 5 && c != 11 : (r == 10 && c == 5) || engine::Random::Range(0, 100) < 40;
            if (fill) Put(level, r, c, Content(SpriteType::Blue));
        }
    ConveyorBelts& b = level.ConveyorBelts;
    b.enabled = true;
    b.CircularConveyor = {true, 4, 5, {0, 0}};
    b.LinearConveyor = {true, {{true, false, false, 2, 5}, {true, false, true, 1, 8}}};
    b.SingleBlockConveyor = {true, {{{10, 0}, ConveyorType::Right}, {{10, 2}, ConveyorType::Right},
                                    {{10, 5}, ConveyorType::Down}, {{10, 8}, ConveyorType::Left}}};
    level.Goal = {{SpriteType::Red, 500}};
    return level;
}

// 8 x 8: row 3 holds a magnet, two kites, a musical player and plain blocks with one hole at
// (3, 5); the first piece dealt is a single magnet block for (3, 7), so the second magnet clears
// the row: the kites fly to the ice and the hat, the player sends a note to a plain block.
Level MoversLevel() {
    Level level = ContentLevel();
    level.rows.assign(8, Row{std::vector<BlockSprite>(8)});
    Put(level, 3, 0, Content(SpriteType::Magnet, SpriteType::Blue));
    Put(level, 3, 1, Content(SpriteType::Kite));
    Put(level, 3, 2, Content(SpriteType::MusicalPlayer));
    Put(level, 3, 3, Content(SpriteType::Kite));
    Put(level, 3, 4, Content(SpriteType::Red));
    Put(level, 3, 6, Content(SpriteType::Red));
    Put(level, 6, 2, Content(SpriteType::Ice, SpriteType::Empty, 2));
    Put(level, 0, 6, Content(SpriteType::Hat));
    for (int c = 0; c < 4; ++c) Put(level, 7, c, Content(SpriteType::Red));
    level.SpecialBlockShape = {{true, 1, SpriteType::Magnet}};
    level.Goal = {{SpriteType::Ice, 500}, {SpriteType::MusicalNode, 500}, {SpriteType::Bird, 500}};
    return level;
}

// 8 x 8: a jewel machine over column 7 (it fills the column at the start, one jewel at a time),
// single conveyors at (6, 0), (6, 2) and (5, 4) over blocks, and row 3 full but for (3, 3), with a
// kite at (3, 1). The first piece dealt is a single block for (3, 3): its row clears through the
// machine's column (the machine refills it), the kite flies off to a block, and the conveyors
// carry their cells on.
Level ShiftRefillMoverLevel() {
    Level level = ContentLevel();
    level.rows.assign(8, Row{std::vector<BlockSprite>(8)});
    Put(level, 0, 7, Content(SpriteType::JewelMachine));
    for (int c = 0; c < 7; ++c)
        if (c != 3) Put(level, 3, c, Content(c == 1 ? SpriteType::Kite : SpriteType::Red));
    Put(level, 6, 0, Content(SpriteType::Blue));
    Put(level, 6, 2, Content(SpriteType::Blue));
    Put(level, 5, 4, Content(SpriteType::Blue));
    Put(level, 0, 2, Content(SpriteType::Green));
    Put(level, 7, 5, Content(SpriteType::Green));
    level.JewelMachine = {true, 9, 1};
    ConveyorBelts& b = level.ConveyorBelts;
    b.enabled = true;
    b.SingleBlockConveyor = {true, {{{6, 0}, ConveyorType::Right}, {{6, 2}, ConveyorType::Right},
                                    {{5, 4}, ConveyorType::Down}}};
    level.SpecialBlockShape.clear();
    level.Goal = {{SpriteType::ColouredJewel, 500}, {SpriteType::Red, 500}};
    return level;
}

double ThreadCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

struct World {
    engine::MemoryStore store;
    std::unique_ptr<engine::Scene> scene;
    Scene::GameSceneRefs refs;
    std::unique_ptr<Automation::GameDriver> driver;
    LevelSO levels;
    explicit World(Level (*make)() = ContentLevel) {
        engine::KeyValueStore::SetCurrent(&store);
        engine::Random::SetSeed(11);
        engine::Resources::SetContentRoot(ContentFolder());
        SharedSettings::Reset();
        SharedSettings::LoadAll();
        scene = std::make_unique<engine::Scene>("LimitedMoves");
        Scene::StoreFirstStartDone(store);
        refs = Scene::BuildGameScene(*scene);
        driver = std::make_unique<Automation::GameDriver>(*scene, refs);
        driver->Frames(1);
        levels.Levels = {make()};
        // Onto the game screen as the level map does; the benchmark's level replaces level 1.
        driver->Start("Level", 1);
        driver->Wait(1);
    }
    ~World() {
        driver.reset();
        scene.reset();
        engine::KeyValueStore::SetCurrent(nullptr);
    }
    void StartLevel() {
        GamePlayUI* ui = refs.gamePlayUI;
        ui->levelSO = &levels;
        ui->level = 1;
        ui->levelToLoad = 1;
        ui->currentGameMode = GameMode::Level;
        ui->RestartGame();
        driver->Wait(0.6);  // the board is ready half a second after it is built
    }
    // The piece of the first slot held as a finger drags it, its first block over (row, col),
    // and the release that drops it there (piece->OnPointerUp(up)).
    struct Lifted {
        BlockShape* piece;
        engine::PointerEventData up;
    };
    Lifted LiftOver(int row, int col) {
        BlockShape* piece = refs.blockShapesController->ShapeInSlot(0);
        piece->transform()->set_localScale({1, 1, 1});
        const engine::Vector2 cell = refs.gamePlay->GetBlock(row, col)->transform()->position();
        const engine::Vector2 first = piece->activeBlocks.front()->transform()->position();
        const engine::Vector3 at = piece->transform()->position();
        piece->transform()->set_position({at.x + cell.x - first.x, at.y + cell.y - first.y, 0});
        piece->shouldDrag = true;
        Lifted lifted{piece, {}};
        lifted.up.worldPosition = {at.x, at.y};
        return lifted;
    }
};

// The drop alone: the cells written, both lines listed and recoloured, their clearing sequences
// started (the first cell of each reacting), the placement event raised to the bombs, the tray
// and the saved progress. The frame-paced rest of the clearing runs outside the timing.
void DropAt(benchmark::State& state, Level (*make)(), int row, int col, int sequences) {
    World world(make);
    for (auto _ : state) {
        state.PauseTiming();
        world.StartLevel();
        auto [piece, up] = world.LiftOver(row, col);
        state.ResumeTiming();

        piece->OnPointerUp(up);

        state.PauseTiming();
        if (world.refs.gamePlay->ClearingSequencesRunning() != sequences) state.SkipWithError("no clear");
        world.driver->Settle();
        state.ResumeTiming();
    }
}
void BM_LevelDropClearingTwoLines(benchmark::State& state) { DropAt(state, ContentLevel, 3, 7, 2); }
BENCHMARK(BM_LevelDropClearingTwoLines)->Unit(benchmark::kMicrosecond);
// The drop of a second magnet into row 3 of the movers' level: the magnet line starts clearing.
void BM_LevelDropMagnetLine(benchmark::State& state) { DropAt(state, MoversLevel, 3, 7, 1); }
BENCHMARK(BM_LevelDropMagnetLine)->Unit(benchmark::kMicrosecond);

// A drop on the belts' level (no line of its own) and the instant part of the belts' move that
// follows it 0.6 s later: every belt carries its cells' contents one cell on, then the row the
// move completed is listed and its clearing sequence starts. The waits and the flights'
// frames run outside the timing.
void BM_LevelDropThenBeltsMove12x12(benchmark::State& state) {
    World world(BeltLevel);
    auto* belts = ::ConveyorBeltController::InstanceIfExists();
    for (auto _ : state) {
        state.PauseTiming();
        world.StartLevel();
        auto [piece, up] = world.LiftOver(11, 11);
        state.ResumeTiming();

        piece->OnPointerUp(up);
        belts->MoveBelts();
        belts->CheckRowOrColoumClearForCircular();
        belts->CheckRowOrColoumClearForLinear();
        belts->CheckRowOrColoumClearForBlockCony();
        belts->ClearBlocks();

        state.PauseTiming();
        if (world.refs.gamePlay->ClearingSequencesRunning() < 1) state.SkipWithError("the move completed no row");
        world.driver->Settle();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LevelDropThenBeltsMove12x12)->Unit(benchmark::kMicrosecond)->Iterations(2000);

// The whole placement as a player makes it: press, drag, release, and every frame of the game
// scene until the lines are cleared and the tray is ready (each frame updates the whole scene).
void BM_LevelPlacementClearingTwoLines(benchmark::State& state) {
    World world;
    for (auto _ : state) {
        state.PauseTiming();
        world.StartLevel();
        state.ResumeTiming();
        world.driver->Drag(0, 3, 7);
        world.driver->Settle();
    }
    // The drop landed and cleared both lines (every cell of row 3 and column 7 took its hit).
    if (world.refs.gamePlay->NumberOfMoves() != 1 || world.refs.gamePlay->GetBlock(3, 7)->isFilled)
        state.SkipWithError("the piece did not land and clear");
}
BENCHMARK(BM_LevelPlacementClearingTwoLines)->Unit(benchmark::kMicrosecond);

// A drop that sets the movers off, then (timed too) every frame of the scene until the kites have
// landed, the note has turned a block and the board is still: the movers' whole flight through
// the real components.
void BM_LevelPlacementLaunchingMovers(benchmark::State& state) {
    World world(MoversLevel);
    for (auto _ : state) {
        state.PauseTiming();
        world.StartLevel();
        state.ResumeTiming();
        world.driver->Drag(0, 3, 7);
        world.driver->Wait(3.0);
        state.PauseTiming();
        const GamePlay* gp = world.refs.gamePlay;
        if (gp->NumberOfMoves() != 1 || gp->GetBlock(3, 4)->isFilled || !gp->movingKitesList.empty())
            state.SkipWithError("the magnets did not clear the row or the kites did not land");
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LevelPlacementLaunchingMovers)->Unit(benchmark::kMicrosecond);

// The same three seconds of the movers' level with nothing dropped: the scene's own frame cost,
// to take from the flight above.
void BM_LevelMoversBoardIdle(benchmark::State& state) {
    World world(MoversLevel);
    for (auto _ : state) {
        state.PauseTiming();
        world.StartLevel();
        state.ResumeTiming();
        world.driver->Wait(3.0);
    }
}
BENCHMARK(BM_LevelMoversBoardIdle)->Unit(benchmark::kMicrosecond);

// What the board looks like to the components, cell by cell, and how many kites fly: a change
// from one frame to the next means some component acted on the board in that frame.
std::vector<int> BoardLook(const GamePlay& gp) {
    std::vector<int> look;
    for (const auto& row : gp.allRows)
        for (const Block* b : row)
            look.push_back(b ? (b->isFilled ? 1 : 0) | (b->isAvailable ? 2 : 0) | (static_cast<int>(b->spriteType) << 2) : -1);
    look.push_back(static_cast<int>(gp.movingKitesList.size()));
    return look;
}

// One drop that sets off all three: the row it completes clears through the jewel machine's
// column and launches the kite, the conveyors move 0.6 s later, and the machine's refill pass
// slides the column down and fills it again. The scene runs every frame of the next 4 s (no idle
// stretch crossed in one frame), then the same 4 s again on the same board with nothing dropped.
// Timed: the release, and each frame in which a component acted on the board (a cell hit,
// emptied, taken or landed on, a kite launched or landed), less the same frame of the still
// board: the placement's work through the real components. Frames in which only pictures fly
// (tweens, movers on their way) are left out; `all_frames_us` counts them too.
void BM_LevelDropShiftRefillMover(benchmark::State& state) {
    World world(ShiftRefillMoverLevel);
    Automation::GameDriver everyFrame(*world.scene, world.refs, false);
    constexpr int kFrames = 4 * 60;
    constexpr double kFirstFill = 2.0;  // the machine's first fill of its seven cells
    std::vector<double> busy(kFrames), idle(kFrames);
    std::vector<bool> acted(kFrames);
    double drops = 0, actedTotal = 0, allTotal = 0;
    int actedFrames = 0;
    for (auto _ : state) {
        world.StartLevel();
        world.driver->Wait(kFirstFill);
        GamePlay* gp = world.refs.gamePlay;
        auto [piece, up] = world.LiftOver(3, 3);
        const bool columnFull = gp->GetBlock(3, 7)->IsPlaced();

        const double dropStart = ThreadCpuSeconds();
        piece->OnPointerUp(up);
        const double drop = ThreadCpuSeconds() - dropStart;
        std::vector<int> look = BoardLook(*gp);
        for (int f = 0; f < kFrames; ++f) {
            const double s = ThreadCpuSeconds();
            everyFrame.Frames(1);
            busy[static_cast<std::size_t>(f)] = ThreadCpuSeconds() - s;
            std::vector<int> now = BoardLook(*gp);
            acted[static_cast<std::size_t>(f)] = now != look;
            look = std::move(now);
        }
        // The row cleared and the kite flew, the conveyors carried (6, 0) on, and the machine
        // filled its column again (its cell in row 3 too).
        if (!columnFull || gp->NumberOfMoves() != 1 || gp->GetBlock(3, 1)->isFilled ||
            gp->GetBlock(6, 0)->isFilled || !gp->GetBlock(6, 1)->isFilled || !gp->GetBlock(3, 7)->IsPlaced() ||
            !gp->movingKitesList.empty())
            state.SkipWithError("the drop did not clear the row, move the belts and refill the column");

        world.StartLevel();
        world.driver->Wait(kFirstFill);
        for (int f = 0; f < kFrames; ++f) {
            const double s = ThreadCpuSeconds();
            everyFrame.Frames(1);
            idle[static_cast<std::size_t>(f)] = ThreadCpuSeconds() - s;
        }
        double worked = drop, all = drop;
        for (std::size_t f = 0; f < busy.size(); ++f) {
            all += busy[f] - idle[f];
            if (acted[f]) {
                worked += std::max(0.0, busy[f] - idle[f]);
                ++actedFrames;
            }
        }
        drops += drop;
        actedTotal += worked;
        allTotal += all;
        state.SetIterationTime(worked);
    }
    const double n = static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["drop_us"] = drops / n * 1e6;
    state.counters["acting_frames"] = actedFrames / n;
    state.counters["all_frames_us"] = allTotal / n * 1e6;
}
BENCHMARK(BM_LevelDropShiftRefillMover)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(100);

void RunBotFor(benchmark::State& state, const char* mode, int level) {
    World world;
    long placements = 0;
    for (auto _ : state) {
        std::ostringstream sink;
        placements += Automation::RunBot(*world.driver, mode, 1, sink, nullptr,
                                         Automation::kBotPlacementCap, level)
                          .placements;
    }
    state.counters["placements/s"] =
        benchmark::Counter(static_cast<double>(placements), benchmark::Counter::kIsRate);
}

void BM_BotBlast(benchmark::State& state) { RunBotFor(state, "Blast", 1); }
BENCHMARK(BM_BotBlast)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_BotLevel(benchmark::State& state) {
    RunBotFor(state, "Level", static_cast<int>(state.range(0)));
}
// Hand-made levels, then generated ones: plain (50, 150), conveyor belts (221), diamonds (261),
// and the one that costs most per placement in a sweep of every tenth level (271: a 12 x 12
// board with ice, bubbles, stars and shells to collect).
BENCHMARK(BM_BotLevel)->Arg(1)->Arg(4)->Arg(7)->Arg(10)->Arg(50)->Arg(150)->Arg(221)->Arg(261)->Arg(271)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
