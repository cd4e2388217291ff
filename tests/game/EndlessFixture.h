// A game-play screen for the endless-play tests: session, board, tray, score, saved progress and
// the event system, on the authored settings, an in-memory store and a fixed random seed; plus
// a finger that drags tray pieces onto cells.
#pragma once

#include "data/SharedSettings.h"
#include "game/Block.h"
#include "game/BlockShape.h"
#include "game/BlockShapePlacementChecker.h"
#include "game/BlockShapesController.h"
#include "game/BoardGenerator.h"
#include "level/LevelTemplates.h"
#include "game/EndlessSessionLinks.h"
#include "game/GamePlay.h"
#include "game/GamePlayUI.h"
#include "game/GameProgressTracker.h"
#include "game/ScoreManager.h"
#include "game/TimeModeProgresssBar.h"
#include "platform/EventSystem.h"
#include "platform/KeyValueStore.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/Text.h"
#include "support/SceneFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace endless_support {

using namespace Orvane;

class EndlessFixture : public testing_support::SceneFixture {
protected:
    static constexpr float kTrayY = -700;

    void SetUp() override {
        SceneFixture::SetUp();
        engine::KeyValueStore::SetCurrent(&store);
        engine::Random::SetSeed(12345);
        const char* content = std::getenv("ORVANE_CONTENT");
        engine::Resources::SetContentRoot(content ? content : "content");
        SharedSettings::Reset();
        ASSERT_TRUE(SharedSettings::LoadAll().empty());
        settings = SharedSettings::GetGamePlaySettings();
        levels = SharedSettings::GetLevelSettings();
        templates = SharedSettings::GetBlockShapeTemplates();
        // Pieces and cells draw the tag's name so tests can see colours.
        Block::spriteForTag = [](std::string_view tag) {
            engine::Sprite s;
            s.path = std::string(tag);
            return engine::Sprite::Create(s);
        };
        BuildScreen();
    }

    void BuildScreen() {
        BoardGenerator::RegisterBlockTemplate(*scene);
        LevelTemplates::Register(*scene, 76);
        engine::EventSystem::Install(*scene);
        engine::Scene::BuildScope build(*scene);
        auto* root = scene->CreateUIObject("GamePlay");
        gamePlay = root->AddComponent<GamePlay>();
        board = root->AddComponent<BoardGenerator>();
        board->gamePlay = gamePlay;
        board->gamePlaySettings = &settings;
        board->blockRoot = scene->CreateUIObject("Board", root->transform())->transform();
        gamePlay->boardGenerator = board;
        bar = scene->CreateUIObject("TimeModeProgresssBar", root->transform())
                  ->AddComponent<TimeModeProgresssBar>();
        ui = scene->CreateGameObject("GamePlayUI")->AddComponent<GamePlayUI>();
        ui->gamePlay = gamePlay;
        ui->timeModeProgresssBar = bar;
        ui->gamePlaySettings = &settings;
        ui->levelSO = &levels;
        EndlessSessionLinks::Install(*ui);

        auto* trayObject = scene->CreateUIObject("Tray");
        trayObject->transform()->set_localPosition({0, kTrayY, 0});
        tray = trayObject->AddComponent<BlockShapesController>();
        tray->m_gamePlaySettings = &settings;
        tray->shapeTemplates = &templates;

        auto* scoreObject = scene->CreateUIObject("Score");
        score = scoreObject->AddComponent<ScoreManager>();
        score->txtScore = scene->CreateUIObject("txtScore", scoreObject->transform())
                              ->AddComponent<engine::Text>();
        score->txtBestScore = scene->CreateUIObject("txtBestScore", scoreObject->transform())
                                  ->AddComponent<engine::Text>();
        gamePlay->scoreManager = score;
        tracker =
            scene->CreateGameObject("GameProgressTracker")->AddComponent<GameProgressTracker>();
    }

    void TearDown() override {
        scene.reset();
        engine::KeyValueStore::SetCurrent(nullptr);
        SharedSettings::Reset();
        Block::spriteForTag = nullptr;
        engine::Random::SeedFromClock();
    }

    // Starts a mode the way the screen controller does and lets the tray slide in.
    void Start(GameMode mode) {
        ui->ResetGame();
        ui->StartGamePlay(mode);
        Seconds(1.0);
    }

    BlockShape* Piece(int slot) const { return tray->ShapeInSlot(slot); }
    Block* Cell(int r, int c) const { return gamePlay->GetBlock(r, c); }

    // Replaces the tray piece in `slot` by a piece of that template, turned by `degrees`.
    BlockShape* PutPiece(int slot, const std::string& name, float degrees = 0,
                         const std::string& tag = "b3") {
        tray->allShapeContainers[static_cast<std::size_t>(slot)].Reset();
        const BlockShapeTemplate* t = templates.Find(name);
        EXPECT_NE(t, nullptr) << name;
        auto* parent = tray->allShapeContainers[static_cast<std::size_t>(slot)].blockParent;
        BlockShape* s = BlockShape::Create(*scene, *t, parent);
        s->SetRotation(degrees);
        s->SetSpriteTag(tag);
        s->blockShapesController = tray;
        const float rest = tray->RestScale(*s);
        s->transform()->set_localScale({rest, rest, 1});
        tray->allShapeContainers[static_cast<std::size_t>(slot)].blockShape = s;
        Frame();  // lays the piece out
        return s;
    }
    // Leaves only the given slots filled.
    void EmptySlot(int slot) { tray->allShapeContainers[static_cast<std::size_t>(slot)].Reset(); }

    void Fill(int r, int c, const std::string& tag = "b1") { Cell(r, c)->PlaceBlock(tag); }
    void FillAllBut(const std::vector<std::pair<int, int>>& free) {
        const int n = gamePlay->BoardSize();
        for (int r = 0; r < n; ++r)
            for (int c = 0; c < n; ++c) {
                bool keep = false;
                for (auto [fr, fc] : free) keep = keep || (fr == r && fc == c);
                if (!keep && Cell(r, c)->isAvailable) Fill(r, c);
            }
    }

    engine::Vector2 ScreenOf(engine::Vector2 world) const {
        return scene->WorldToScreenPoint(world);
    }
    void Pointer(engine::PointerSample::Kind kind, engine::Vector2 world) {
        scene->input().QueuePointer({kind, ScreenOf(world)});
        Frame();
    }

    // Where the finger must be for the piece's first block to sit on cell (r, c) once it is
    // lifted at full size.
    engine::Vector2 FingerFor(BlockShape* s, int r, int c) const {
        return s->PointerPositionFor(*Cell(r, c));
    }

    // Press the piece in `slot`, drag it so its first block lies over (r, c), release.
    void DragTo(int slot, int r, int c) {
        BlockShape* s = Piece(slot);
        ASSERT_NE(s, nullptr) << "slot " << slot << " is empty";
        const engine::Vector2 from = s->transform()->position();
        const engine::Vector2 to = FingerFor(s, r, c);
        Pointer(engine::PointerSample::Kind::Down, from);
        Seconds(0.1);
        Pointer(engine::PointerSample::Kind::Move, from + engine::Vector2{0, 60});
        Pointer(engine::PointerSample::Kind::Move, to);
        Pointer(engine::PointerSample::Kind::Move, to);
        Pointer(engine::PointerSample::Kind::Up, to);
    }
    // A press and release on the piece without moving: a tap.
    void Tap(int slot) {
        const engine::Vector2 at = Piece(slot)->transform()->position();
        Pointer(engine::PointerSample::Kind::Down, at);
        Pointer(engine::PointerSample::Kind::Up, at);
    }

    int PlacedCount() const {
        int n = 0;
        for (const auto& row : gamePlay->allRows)
            for (const Block* b : row) n += b->isAvailable ? 0 : 1;
        return n;
    }

    engine::MemoryStore store;
    GamePlaySettings settings;
    LevelSO levels;
    BlockShapeTemplates templates;
    GamePlay* gamePlay = nullptr;
    BoardGenerator* board = nullptr;
    TimeModeProgresssBar* bar = nullptr;
    GamePlayUI* ui = nullptr;
    BlockShapesController* tray = nullptr;
    ScoreManager* score = nullptr;
    GameProgressTracker* tracker = nullptr;
};

}  // namespace endless_support
