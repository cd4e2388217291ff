// Cost of the whole-tray feasibility check (bit masks against the invisible-copy reference) and of
// one piece drop that clears a row and a column, through the real components and events.
#include "../tests/game/InvisibleCopyReference.h"
#include "data/SharedSettings.h"
#include "game/Block.h"
#include "game/BlockShape.h"
#include "game/BlockShapePlacementChecker.h"
#include "game/BlockShapesController.h"
#include "game/BoardGenerator.h"
#include "game/EndlessSessionLinks.h"
#include "game/GamePlay.h"
#include "game/GamePlayUI.h"
#include "game/GameProgressTracker.h"
#include "game/ScoreManager.h"
#include "level/BlockerStickSpwaner.h"
#include "level/LevelTemplates.h"
#include "platform/KeyValueStore.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/Scene.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

namespace {

using namespace Orvane;

std::string ContentFolder() {
    if (const char* env = std::getenv("ORVANE_CONTENT")) return env;
    std::string here = __FILE__;
    return here.substr(0, here.rfind('/')) + "/../content";
}

const BlockShapeTemplates& Templates() {
    static const BlockShapeTemplates t = [] {
        engine::Resources::SetContentRoot(ContentFolder());
        return SharedSettings::GetBlockShapeTemplates();
    }();
    return t;
}

// A 12 x 12 board where only isolated single cells are free (a checkerboard of holes every
// other cell in every other row): no piece larger than one block fits anywhere, in any
// rotation, so every check scans the whole board four times. The worst case.
struct StuckBoard {
    BoardMask mask = BoardMask::Empty(12);
    reference::RefBoard ref;
    StuckBoard() {
        ref.side = 12;
        ref.blockSize = 76;
        ref.blockSpace = 4;
        ref.placed.assign(144, true);
        for (int r = 0; r < 12; ++r)
            for (int c = 0; c < 12; ++c) {
                const bool free = r % 2 == 0 && c % 2 == 0;
                if (!free) mask.SetBlocked(r, c);
                ref.placed[static_cast<std::size_t>(r * 12 + c)] = !free;
            }
    }
};

const char* const kTray[3] = {"Square_9_Block", "L_5_Block", "Straight_5_Block"};

void BM_TrayCheckMasks(benchmark::State& state) {
    const StuckBoard board;
    ShapeRotations masks[3];
    for (int i = 0; i < 3; ++i) masks[i] = ShapeRotations::Of(*Templates().Find(kTray[i]));
    for (auto _ : state) {
        bool any = false;
        for (const auto& m : masks)
            any = BlockShapePlacementChecker::CanBePlaced(board.mask, m, 0, true) || any;
        benchmark::DoNotOptimize(any);
    }
}
BENCHMARK(BM_TrayCheckMasks)->Unit(benchmark::kNanosecond);

void BM_TrayCheckReference(benchmark::State& state) {
    const StuckBoard board;
    for (auto _ : state) {
        bool any = false;
        for (const char* name : kTray)
            any =
                reference::RefCheckShapeCanbePlaced(board.ref, *Templates().Find(name), 0, true) ||
                any;
        benchmark::DoNotOptimize(any);
    }
}
BENCHMARK(BM_TrayCheckReference)->Unit(benchmark::kMicrosecond);

// The game screen with a 12 x 12 Classic board.
struct Screen {
    engine::Scene scene{"Game"};
    engine::MemoryStore store;
    GamePlaySettings settings;
    LevelSO levels;
    GamePlay* gamePlay = nullptr;
    GamePlayUI* ui = nullptr;
    BlockShapesController* tray = nullptr;
    ScoreManager* score = nullptr;

    Screen() {
        engine::KeyValueStore::SetCurrent(&store);
        engine::Random::SetSeed(7);
        Templates();
        settings = SharedSettings::GetGamePlaySettings();
        settings.classicModeSettings.boardSize = BoardSize::BoardSize_12X12;
        settings.classicModeSettings.blockSize = 76;
        settings.classicModeSettings.blockSpace = 4;
        levels = SharedSettings::GetLevelSettings();
        BoardGenerator::RegisterBlockTemplate(scene);
        {
            engine::Scene::BuildScope build(scene);
            auto* root = scene.CreateUIObject("GamePlay");
            gamePlay = root->AddComponent<GamePlay>();
            auto* board = root->AddComponent<BoardGenerator>();
            board->gamePlay = gamePlay;
            board->gamePlaySettings = &settings;
            board->blockRoot = scene.CreateUIObject("Board", root->transform())->transform();
            gamePlay->boardGenerator = board;
            ui = scene.CreateGameObject("GamePlayUI")->AddComponent<GamePlayUI>();
            ui->gamePlay = gamePlay;
            ui->gamePlaySettings = &settings;
            ui->levelSO = &levels;
            EndlessSessionLinks::Install(*ui);
            auto* trayObject = scene.CreateUIObject("Tray");
            trayObject->transform()->set_localPosition({0, -700, 0});
            tray = trayObject->AddComponent<BlockShapesController>();
            tray->m_gamePlaySettings = &settings;
            tray->shapeTemplates = &Templates();
            score = scene.CreateUIObject("Score")->AddComponent<ScoreManager>();
            scene.CreateGameObject("Tracker")->AddComponent<GameProgressTracker>();
        }
        ui->ResetGame();
        ui->StartGamePlay(GameMode::Classic);
        for (int i = 0; i < 70; ++i) scene.Step(1.0 / 60);
    }
    ~Screen() { engine::KeyValueStore::SetCurrent(nullptr); }
};

void BM_TrayCheckOnTheBoard(benchmark::State& state) {
    Screen screen;
    // Holes as in the stuck board; the dealt tray is replaced by the three large pieces.
    for (int r = 0; r < 12; ++r)
        for (int c = 0; c < 12; ++c)
            if (!(r % 2 == 0 && c % 2 == 0)) screen.gamePlay->GetBlock(r, c)->PlaceBlock("b1");
    for (int i = 0; i < 3; ++i) {
        auto& slot = screen.tray->allShapeContainers[static_cast<std::size_t>(i)];
        slot.Reset();
        slot.blockShape =
            BlockShape::Create(screen.scene, *Templates().Find(kTray[i]), slot.blockParent);
        slot.blockShape->blockShapesController = screen.tray;
    }
    screen.ui->currentModeSettings.allowRotation = true;
    screen.scene.Step(1.0 / 60);
    for (auto _ : state) benchmark::DoNotOptimize(screen.tray->CheckBlockShapeCanPlaced());
}
BENCHMARK(BM_TrayCheckOnTheBoard)->Unit(benchmark::kNanosecond);

// The same board and tray in a level with eight blocker sticks (24 walls), which every piece
// respects: the stick cells join the board's mask once per check.
void BM_TrayCheckOnTheBoardWithSticks(benchmark::State& state) {
    Screen screen;
    LevelTemplates::Register(screen.scene, 76);
    BlockerStickSpwaner* sticks = nullptr;
    {
        engine::Scene::BuildScope build(screen.scene);
        sticks = screen.scene.CreateGameObject("Sticks")->AddComponent<BlockerStickSpwaner>();
    }
    BlockShapePlacementChecker::addBlockerStickCells = [sticks](const GamePlay&, BoardMask& m) {
        sticks->AddStickCells(m);
    };
    Level level;
    level.BlockerStick.enabled = true;
    for (int i = 0; i < 8; ++i)
        level.BlockerStick.Stick.push_back(
            {i % 2 == 0, i % 2 == 1, 3, {static_cast<float>(1 + i), static_cast<float>(i)}});
    sticks->SpawnBlockerStick(level);
    for (int r = 0; r < 12; ++r)
        for (int c = 0; c < 12; ++c)
            if (!(r % 2 == 0 && c % 2 == 0)) screen.gamePlay->GetBlock(r, c)->PlaceBlock("b1");
    for (int i = 0; i < 3; ++i) {
        auto& slot = screen.tray->allShapeContainers[static_cast<std::size_t>(i)];
        slot.Reset();
        slot.blockShape =
            BlockShape::Create(screen.scene, *Templates().Find(kTray[i]), slot.blockParent);
        slot.blockShape->blockShapesController = screen.tray;
        slot.blockShape->isBlockerStickEnabled = true;
    }
    screen.ui->currentModeSettings.allowRotation = true;
    screen.scene.Step(1.0 / 60);
    for (auto _ : state) benchmark::DoNotOptimize(screen.tray->CheckBlockShapeCanPlaced());
    BlockShapePlacementChecker::addBlockerStickCells = nullptr;
}
BENCHMARK(BM_TrayCheckOnTheBoardWithSticks)->Unit(benchmark::kNanosecond);

// The design's algorithm on the same scene: an invisible copy per piece, physics hit tests.
void BM_TrayCheckInvisibleCopy(benchmark::State& state) {
    Screen screen;
    for (int r = 0; r < 12; ++r)
        for (int c = 0; c < 12; ++c)
            if (!(r % 2 == 0 && c % 2 == 0)) screen.gamePlay->GetBlock(r, c)->PlaceBlock("b1");
    for (auto _ : state) {
        bool any = false;
        for (const char* name : kTray)
            any = reference::LiteralCheckShapeCanbePlaced(screen.scene, *screen.gamePlay,
                                                          *Templates().Find(name), 0, true) ||
                  any;
        benchmark::DoNotOptimize(any);
    }
}
BENCHMARK(BM_TrayCheckInvisibleCopy)->Unit(benchmark::kMillisecond);

// One drop of a vertical 2-block piece that completes row 5 and column 6 of the 12 x 12 board:
// cells written, both lines listed and recoloured, both clearing sequences started (their first
// cell each), score counted, placement event raised to the tray and the saved progress, the
// piece removed from its slot. The frame-paced rest of the clearing is stepped outside timing.
void BM_DropWithDoubleLineClear(benchmark::State& state) {
    Screen screen;
    const BlockShapeTemplate& pair = *Templates().Find("Straight_2_Block");
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < 3; ++i)
            screen.tray->allShapeContainers[static_cast<std::size_t>(i)].Reset();
        for (int r = 0; r < 12; ++r)
            for (int c = 0; c < 12; ++c) {
                Block* b = screen.gamePlay->GetBlock(r, c);
                const bool hole = (r == 5 && c == 6) || (r == 6 && c == 6);
                const bool inLine = r == 5 || c == 6;
                if (!hole && inLine && b->isAvailable) b->PlaceBlock("b1");
            }
        auto& slot = screen.tray->allShapeContainers[0];
        BlockShape* piece = BlockShape::Create(screen.scene, pair, slot.blockParent);
        piece->SetRotation(90);
        piece->SetSpriteTag("b4");
        piece->blockShapesController = screen.tray;
        slot.blockShape = piece;
        screen.scene.Step(1.0 / 60);  // the piece lays out
        // Lifted at full size with its first (lower) block over (6, 6).
        piece->transform()->set_localScale({1, 1, 1});
        const engine::Vector2 cell = screen.gamePlay->GetBlock(6, 6)->transform()->position();
        const engine::Vector2 first = piece->activeBlocks.front()->transform()->position();
        const engine::Vector3 at = piece->transform()->position();
        piece->transform()->set_position({at.x + cell.x - first.x, at.y + cell.y - first.y, 0});
        piece->shouldDrag = true;
        engine::PointerEventData up;
        up.worldPosition = {at.x, at.y};
        state.ResumeTiming();

        piece->OnPointerUp(up);

        state.PauseTiming();
        if (screen.gamePlay->GetBlock(5, 0)->isAvailable == false) state.SkipWithError("no clear");
        for (int i = 0; i < 20; ++i) screen.scene.Step(1.0 / 60);
        state.ResumeTiming();
    }
    state.counters["score"] = screen.score->GetScore();
}
BENCHMARK(BM_DropWithDoubleLineClear)->Unit(benchmark::kMicrosecond)->Iterations(2000);

}  // namespace
