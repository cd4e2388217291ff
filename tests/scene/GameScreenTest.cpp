// The game screen as a player meets it: its layout on phones from 9:16 to 9:21 with and without
// a notch, whole endless games played by a finger to the end-of-game panel and restarted, and the
// pause popup.
#include "data/SharedSettings.h"
#include "game/Block.h"
#include "game/BlockShape.h"
#include "game/BlockShapePlacementChecker.h"
#include "game/BlockShapesController.h"
#include "game/BoardGenerator.h"
#include "game/BoardMask.h"
#include "game/GamePlay.h"
#include "game/GamePlayUI.h"
#include "game/ScoreManager.h"
#include "game/TimeModeProgresssBar.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/KeyValueStore.h"
#include "platform/Random.h"
#include "platform/RectTransform.h"
#include "platform/Resources.h"
#include "screens/GameOver.h"
#include "screens/GameRetryAndQuit.h"
#include "screens/PauseGame.h"
#include "screens/RescueGame.h"
#include "scene/GameScene.h"
#include "scene/GameScreenLayout.h"
#include "screens/UIController.h"
#include "GameSceneFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using namespace Orvane;
using Orvane::Scene::ComputeGameScreenLayout;
using Orvane::Scene::GameScreenMetrics;
using Orvane::Scene::GameScreenSizes;

// ---- Layout, as a pure function of the canvas and its insets ----

TEST(GameScreenLayoutMetrics, EveryPartSitsInsideTheSafeAreaInOrderOnPortraitPhones) {
    struct Case {
        const char* name;
        float height;  // canvas height for a width of 1080
        float top, bottom;
        bool fullSize;  // the board keeps scale 1
        bool powerUps;  // a level: the power-up row under the tray
    } cases[] = {
        {"9:16", 1920, 0, 0, true, false},
        {"9:19.5", 2340, 0, 0, true, false},
        {"9:21", 2520, 0, 0, true, false},
        {"9:19.5 notch and home bar", 2340, 130, 70, true, false},
        {"9:21 notch and home bar", 2520, 140, 80, true, false},
        {"9:16 with insets too deep for full size", 1920, 200, 100, false, false},
        {"9:16 level (the row fits under the resting pieces)", 1920, 0, 0, true, true},
        {"9:19.5 level", 2340, 0, 0, true, true},
        {"9:21 level, notch and home bar", 2520, 140, 80, true, true},
        {"3:4 level (a short window)", 1440, 0, 0, false, true},
        {"2:3 level with insets", 1620, 60, 40, false, true},
    };
    const GameScreenSizes sizes;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const GameScreenMetrics m =
            ComputeGameScreenLayout({1080, c.height}, c.top, c.bottom, sizes, c.powerUps);
        const float safeTop = c.height / 2 - c.top, safeBottom = -c.height / 2 + c.bottom;
        EXPECT_FLOAT_EQ(m.safe.y, safeBottom);
        EXPECT_FLOAT_EQ(m.safe.y + m.safe.height, safeTop);
        EXPECT_EQ(m.scale == 1.0f, c.fullSize) << "scale " << m.scale;
        // Top to bottom: mode label, score line, Timed bar, board, tray, power-up row; nothing
        // overlaps.
        const float boardTop = m.boardY + m.boardSide / 2, boardBottom = m.boardY - m.boardSide / 2;
        const float trayHalf = m.scale * sizes.trayHeight / 2;
        const float rowHalf = c.powerUps ? m.scale * sizes.powerUpsHeight / 2 : 0;
        EXPECT_LE(m.modeLabelY + 35, safeTop);
        EXPECT_GT(m.modeLabelY, m.topBarY);
        EXPECT_LE(m.topBarY + sizes.topBarHeight / 2 - 40, safeTop);
        EXPECT_GT(m.topBarY, m.timerBarY);
        EXPECT_LT(boardTop, m.timerBarY - sizes.timerBarHeight / 2 + 1);
        EXPECT_LE(m.trayY + trayHalf, boardBottom - sizes.minMargin + 0.01f);
        if (c.powerUps) {
            EXPECT_LE(m.powerUpsY + rowHalf, m.trayY - m.scale * sizes.trayPiecesHalf + 0.01f);
        }
        EXPECT_GE(m.powerUpsY - rowHalf, safeBottom + sizes.minMargin - 0.01f);
        EXPECT_LE(m.boardSide, 1080 - 2 * sizes.minMargin + 0.01f);
    }
}

// ---- The built screen ----

class GameScreen : public scene_test::GameSceneFixture<11> {
protected:

    void Pointer(engine::PointerSample::Kind kind, engine::Vector2 world) {
        scene->input().QueuePointer({kind, scene->WorldToScreenPoint(world)});
        Frame();
    }
    void TapAt(engine::Vector2 world) {
        Pointer(engine::PointerSample::Kind::Down, world);
        Pointer(engine::PointerSample::Kind::Up, world);
    }
    void Press(engine::Button* button) { TapAt(button->transform()->position()); }

    BlockShape* Piece(int slot) const { return refs.blockShapesController->ShapeInSlot(slot); }
    Block* Cell(int r, int c) const { return refs.gamePlay->GetBlock(r, c); }

    // The finger path of a player: press the piece, lift it, bring its first block over (r, c)
    // (the piece floats above the finger by its lift), release.
    void DragTo(int slot, int r, int c) {
        BlockShape* s = Piece(slot);
        ASSERT_NE(s, nullptr);
        const engine::Vector2 from = s->transform()->position();
        Pointer(engine::PointerSample::Kind::Down, from);
        Seconds(0.1);
        Pointer(engine::PointerSample::Kind::Move, from + engine::Vector2{0, 40});
        // Lifted at full size now: the first block's place relative to the finger.
        const engine::Vector2 finger = from + engine::Vector2{0, 40};
        const engine::Vector2 first = s->activeBlocks.front()->transform()->position();
        const engine::Vector2 to = Cell(r, c)->transform()->position() - (first - finger);
        Pointer(engine::PointerSample::Kind::Move, (finger + to) * 0.5f);
        Pointer(engine::PointerSample::Kind::Move, to);
        Pointer(engine::PointerSample::Kind::Up, to);
    }

    // One turn of the bot: the leftmost piece that fits at its first spot. False when none fits.
    bool PlayOneTurn() {
        const BoardMask mask = BlockShapePlacementChecker::BoardMaskOf(*refs.gamePlay, false);
        for (int i = 0; i < 3; ++i) {
            if (!Piece(i)) continue;
            if (auto spot = FirstFit(mask, Piece(i)->CurrentMask())) {
                DragTo(i, spot->row, spot->column);
                return true;
            }
        }
        return false;
    }

    int PlacedCount() const {
        int n = 0;
        for (const auto& row : refs.gamePlay->allRows)
            for (const Block* b : row) n += b->isAvailable ? 0 : 1;
        return n;
    }
};

namespace {
bool ScreenUp(engine::Component* screen) { return screen && screen->gameObject()->activeSelf(); }
engine::Button* ButtonUnder(engine::Component* screen, const char* name) {
    engine::Transform* t = screen->transform()->Find(std::string("Panel/") + name);
    return t ? t->gameObject()->GetComponent<engine::Button>() : nullptr;
}
}  // namespace

TEST_F(GameScreen, EndlessGamesArePlayedByAFingerToTheEndOfGamePanelAndRestarted) {
    for (GameMode mode : {GameMode::Classic, GameMode::Timed, GameMode::Advance}) {
        SCOPED_TRACE(ToString(mode));
        ASSERT_EQ(Scene::StartGame(refs, mode), std::nullopt);
        Seconds(1.0);
        int placements = 0;
        GameOver* over = refs.endOfGameScreens.gameOver;
        for (int turn = 0; turn < 400 && !ScreenUp(over); ++turn) {
            if (ScreenUp(refs.endOfGameScreens.rescueGame)) {  // declined: the game ends
                Press(ButtonUnder(refs.endOfGameScreens.rescueGame, "btnRescueClose"));
                Seconds(0.5);
                continue;
            }
            const int moves = refs.gamePlay->NumberOfMoves();
            if (PlayOneTurn()) {
                ASSERT_EQ(refs.gamePlay->NumberOfMoves(), moves + 1) << "turn " << turn;
                ++placements;
            }
            Seconds(1.3);  // lines clear, the tray refills and is checked
        }
        ASSERT_TRUE(ScreenUp(over));
        EXPECT_GT(placements, 5);
        const int finalScore = refs.scoreManager->GetScore();
        EXPECT_GT(finalScore, 0);
        EXPECT_EQ(over->txtScore->text(), ScoreManager::FormatN0(finalScore));
        EXPECT_TRUE(refs.ui->IsInStack("GameOver"));
        EXPECT_EQ(store.GetInt("firstFailClassicMode"), 1);
        // A piece dragged now cannot reach the board through the panel.
        const int placed = PlacedCount();
        if (PlayOneTurn()) {
            EXPECT_EQ(PlacedCount(), placed);
        }

        // The very first failure offers the levels (the home screen); later ones a retry.
        if (!over->btn_retry->activeSelf()) {
            Press(ButtonUnder(over, "btnTryLevels"));
            Seconds(0.5);
            EXPECT_TRUE(refs.ui->IsInStack("HomeScreen"));
            ASSERT_EQ(Scene::StartGame(refs, mode), std::nullopt);
        } else {
            Press(ButtonUnder(over, "btnGameOverRetry"));
        }
        Seconds(1.0);
        EXPECT_FALSE(ScreenUp(over));
        EXPECT_FALSE(refs.ui->IsInStack("GameOver"));
        EXPECT_EQ(refs.gamePlayUI->currentGameMode, mode);
        EXPECT_EQ(refs.scoreManager->GetScore(), 0);
        EXPECT_EQ(PlacedCount(), 0);
        EXPECT_TRUE(PlayOneTurn());
        EXPECT_EQ(refs.gamePlay->NumberOfMoves(), 1);
        Seconds(1.3);
        // The next case starts from its own fresh game.
        refs.gamePlayUI->links().gameOverData.reset();
    }
}

TEST_F(GameScreen, APieceIsPickedAnywhereInItsSlotAndFloatsAboveTheFinger) {
    ASSERT_EQ(Scene::StartGame(refs, GameMode::Classic), std::nullopt);
    Seconds(1.0);
    for (int slot = 0; slot < 3; ++slot) {
        SCOPED_TRACE("slot " + std::to_string(slot));
        BlockShape* s = Piece(slot);
        ASSERT_NE(s, nullptr);
        // Near the slot's corner, away from the blocks of a small piece.
        const engine::Vector2 press = s->transform()->position() + engine::Vector2{140, -120};
        Pointer(engine::PointerSample::Kind::Down, press);
        Seconds(0.1);
        EXPECT_TRUE(s->shouldDrag);
        const engine::Vector2 finger = press + engine::Vector2{0, 40};  // still under the board
        Pointer(engine::PointerSample::Kind::Move, finger);
        // Lifted clearly above the finger: more than a cell, at full size.
        EXPECT_GT(s->transform()->position().y - finger.y, 110.0f);
        EXPECT_FLOAT_EQ(s->transform()->localScale().x, 1.0f);
        Pointer(engine::PointerSample::Kind::Up, finger);
        EXPECT_FALSE(s->shouldDrag);
        Seconds(0.6);  // slid back to its slot
        EXPECT_NEAR(s->transform()->localPosition().x, 0, 0.01f);
        EXPECT_NEAR(s->transform()->localPosition().y, 0, 0.01f);
    }
    EXPECT_EQ(refs.gamePlay->NumberOfMoves(), 0);
}

// Resting pieces are drawn large enough to read on a small window, yet each stays inside its own
// slot and above a level's power-up row, and still grows when lifted.
TEST_F(GameScreen, RestingPiecesFillTheirSlotsClearOfNeighboursAndThePowerUpRow) {
    struct Case {
        GameMode mode;
        int level;
        const char* piece;
        float rotation;
    } cases[] = {
        {GameMode::Classic, 1, "SingleBlock", 0},
        {GameMode::Classic, 1, "Straight_5_Block", 0},
        {GameMode::Classic, 1, "Straight_5_Block", 90},
        {GameMode::Classic, 1, "Square_9_Block", 0},
        {GameMode::Level, 12, "SingleBlock", 0},
        {GameMode::Level, 12, "Straight_5_Block", 0},
        {GameMode::Level, 12, "Straight_5_Block", 90},
        {GameMode::Level, 12, "Square_9_Block", 0},
    };
    store.SetInt("MovesGuideShown", 1);
    const BlockShapeTemplates& templates = SharedSettings::GetBlockShapeTemplates();
    BlockShapesController* tray = refs.blockShapesController;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(ToString(c.mode)) + " " + c.piece + " turned " +
                     std::to_string(static_cast<int>(c.rotation)));
        ASSERT_EQ(Scene::StartGame(refs, c.mode, c.level), std::nullopt);
        Seconds(1.0);
        const BlockShapeTemplate* t = templates.Find(c.piece);
        ASSERT_NE(t, nullptr);
        // The same piece in every slot: neighbours at their widest.
        for (int slot = 0; slot < 3; ++slot) {
            ShapeContainer& box = tray->allShapeContainers[static_cast<std::size_t>(slot)];
            box.Reset();
            BlockShape* s = BlockShape::Create(*scene, *t, box.blockParent);
            s->SetRotation(c.rotation);
            s->blockShapesController = tray;
            box.blockShape = s;
        }
        tray->ResetAllShapesPosition();
        Frame();
        const BoardLayout& board = refs.boardGenerator->layout();
        const float boardPitch = (board.blockSize + board.blockSpace) *
                                 refs.boardGenerator->blockRoot->lossyScale().x;
        float right = -1e9f;  // of the slot before
        for (int slot = 0; slot < 3; ++slot) {
            BlockShape* s = Piece(slot);
            float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f;
            for (engine::Image* b : s->activeBlocks) {
                const engine::Rect r = b->rectTransform()->worldRect();
                x0 = std::min(x0, r.x);
                x1 = std::max(x1, r.x + r.width);
                y0 = std::min(y0, r.y);
            }
            EXPECT_LT(right + 10, x0) << "slot " << slot << " meets the piece beside it";
            right = x1;
            if (c.mode == GameMode::Level) {
                const engine::Rect row = refs.powerUpsPanel->rectTransform()->worldRect();
                EXPECT_GT(y0, row.y + row.height) << "slot " << slot << " reaches the power-up row";
            }
            // Not the old half of the board's cell where the slot has room, below the cell.
            const float restPitch = boardPitch * s->transform()->localScale().x;
            EXPECT_LT(restPitch, 0.8f * boardPitch);
            if (std::string(c.piece) != "Straight_5_Block") {
                EXPECT_GT(restPitch, 0.55f * boardPitch);
            }
        }
    }
}

TEST_F(GameScreen, ThePauseButtonStopsTheTimedClockUntilResumed) {
    ASSERT_EQ(Scene::StartGame(refs, GameMode::Timed), std::nullopt);
    Seconds(2.5);
    TimeModeProgresssBar* bar = refs.timeModeProgresssBar;
    Press(refs.pauseButton->GetComponent<engine::Button>());
    PauseGame* pause = refs.endOfGameScreens.pauseGame;
    ASSERT_TRUE(ScreenUp(pause));
    EXPECT_TRUE(refs.ui->IsInStack("PauseGame"));
    const float paused = bar->remainingTime;
    Seconds(3);
    EXPECT_EQ(bar->remainingTime, paused);
    // A second press while paused opens nothing more (the popup swallows it).
    Press(refs.pauseButton->GetComponent<engine::Button>());
    EXPECT_EQ(refs.ui->screenStack, (std::vector<std::string>{"GamePlay", "PauseGame"}));

    Seconds(0.3);  // past the input gate of the second press
    Press(ButtonUnder(pause, "btnResume"));
    Seconds(0.35);  // the popup closes
    EXPECT_FALSE(ScreenUp(pause));
    EXPECT_EQ(refs.ui->screenStack, std::vector<std::string>{"GamePlay"});
    Seconds(2.05);
    EXPECT_LT(bar->remainingTime, paused);
}

TEST_F(GameScreen, TheBackKeyAsksBeforeLeavingAndCancellingResumes) {
    ASSERT_EQ(Scene::StartGame(refs, GameMode::Timed), std::nullopt);
    Seconds(1.5);
    auto back = [this] {
        scene->input().QueueKeyDown(engine::KeyCode::Escape);
        Frame();
    };
    back();
    Seconds(0.15);  // the quit question opens 0.1 s after the key
    GameRetryAndQuit* question = refs.endOfGameScreens.gameRetryAndQuit;
    ASSERT_TRUE(ScreenUp(question));
    EXPECT_EQ(refs.ui->screenStack, (std::vector<std::string>{"GamePlay", "GameQuitAndRetry"}));
    const float paused = refs.timeModeProgresssBar->remainingTime;
    Seconds(2);
    EXPECT_EQ(refs.timeModeProgresssBar->remainingTime, paused);
    back();
    Seconds(0.35);
    EXPECT_FALSE(ScreenUp(question));
    EXPECT_EQ(refs.ui->screenStack, std::vector<std::string>{"GamePlay"});
    Seconds(2.05);
    EXPECT_LT(refs.timeModeProgresssBar->remainingTime, paused);
}

TEST_F(GameScreen, TheLayoutFollowsTheScreenAndKeepsTheBoardPitchForDraggedPieces) {
    struct Case {
        const char* name;
        int width, height;
        float safeTop, safeBottom;  // pixels
    } cases[] = {
        {"9:16", 540, 960, 0, 0},
        {"9:21 with a notch", 540, 1260, 60, 30},
        {"9:16 with deep insets", 540, 960, 80, 40},
    };
    ASSERT_EQ(Scene::StartGame(refs, GameMode::Classic), std::nullopt);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& screen = scene->screen();
        screen.width = c.width;
        screen.height = c.height;
        screen.safeArea = {0, c.safeTop, static_cast<float>(c.width),
                           c.height - c.safeTop - c.safeBottom};
        Frames(2);
        // The whole board lies on screen inside the safe area.
        const engine::Vector2 topLeft =
            scene->WorldToScreenPoint(Cell(0, 0)->transform()->position());
        const engine::Vector2 bottomRight =
            scene->WorldToScreenPoint(Cell(7, 7)->transform()->position());
        EXPECT_GT(topLeft.y, c.safeTop);
        EXPECT_LT(bottomRight.y, c.height - c.safeBottom);
        EXPECT_GT(topLeft.x, 0);
        EXPECT_LT(bottomRight.x, c.width);
        // A piece placed by the finger lands where it was aimed, whatever the scale.
        const int moves = refs.gamePlay->NumberOfMoves();
        const int placed = PlacedCount();
        ASSERT_TRUE(PlayOneTurn());
        EXPECT_EQ(refs.gamePlay->NumberOfMoves(), moves + 1);
        EXPECT_GT(PlacedCount(), placed);
        Seconds(1.3);
    }
}

}  // namespace
