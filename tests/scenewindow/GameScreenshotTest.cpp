// One frame of a mid-game Classic board per theme, drawn offscreen by the software renderer:
// every cell centre shows the theme's empty colour where the board is empty and a piece colour
// where a block lies. The PNGs stay in the build tree (screenshots/) for review.
#include "data/SharedSettings.h"
#include "game/Block.h"
#include "game/BlockShape.h"
#include "game/BlockShapePlacementChecker.h"
#include "game/BlockShapesController.h"
#include "game/BoardGenerator.h"
#include "game/BoardMask.h"
#include "game/GamePlay.h"
#include "game/GamePlayUI.h"
#include "game/ScoreAnimator.h"
#include "game/ScoreManager.h"
#include "game/TimeModeProgresssBar.h"
#include "platform/Application.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/KeyValueStore.h"
#include "platform/ParticleSystem.h"
#include "platform/Random.h"
#include "platform/RectTransform.h"
#include "platform/Resources.h"
#include "platform/Text.h"
#include "platform/Scene.h"
#include "platform/sdl/App.h"
#include "profile/ThemeManager.h"
#include "scene/GameScene.h"
#include "screens/GameOver.h"
#include "screens/RescueGame.h"
#include "scene/TimerDisplay.h"

#include "WindowShotFixture.h"
#include "support/ShotPixels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Orvane;

using testing_support::Distance;
using testing_support::Rgb;
using testing_support::RgbOf;
using testing_support::ShotPixels;

// A mid-game board: blocks of every colour placed by the game's cell code, none completing a
// line, then one tray piece dropped by the finger path.
struct ShotBlock {
    int row, column;
    const char* tag;
};
const ShotBlock kShotBoard[] = {
    {7, 0, "b1"}, {7, 1, "b1"}, {7, 2, "b1"}, {7, 3, "b2"}, {7, 4, "b2"}, {7, 6, "b3"},
    {6, 0, "b4"}, {6, 1, "b4"}, {6, 5, "b3"}, {6, 6, "b3"}, {5, 0, "b5"}, {5, 6, "b6"},
    {5, 7, "b6"}, {4, 7, "b6"}, {3, 3, "b5"}, {3, 4, "b5"}, {2, 4, "b2"},
};

class GameScreenshot : public scenewindow_test::WindowShotFixture<const char*> {
protected:
    // A window whose screenshot is `shot` after `frames` frames, over a started game of `mode`
    // whose tray has slid in; the store keeps what the test put there.
    void OpenGame(const std::string& shot, int frames, GameMode mode, Scene::GameSceneRefs& refs) {
        ASSERT_NO_FATAL_FAILURE(OpenWindow(shot, frames));
        Scene::StoreFirstStartDone(store);
        refs = Scene::BuildGameScene(*scene);
        ASSERT_EQ(Scene::StartGame(refs, mode), std::nullopt);
        Step(1.5);
    }

    void Pointer(engine::PointerSample::Kind kind, engine::Vector2 world) {
        scene->input().QueuePointer({kind, scene->WorldToScreenPoint(world)});
        scene->Step(1.0 / 60.0);
    }

    // Drops the first tray piece that fits at its first spot, through the pointer.
    bool DropAPiece(const Scene::GameSceneRefs& refs) {
        const BoardMask mask = BlockShapePlacementChecker::BoardMaskOf(*refs.gamePlay, false);
        for (int i = 0; i < 3; ++i) {
            BlockShape* s = refs.blockShapesController->ShapeInSlot(i);
            if (!s) continue;
            auto spot = FirstFit(mask, s->CurrentMask());
            if (!spot) continue;
            const engine::Vector2 from = s->transform()->position();
            Pointer(engine::PointerSample::Kind::Down, from);
            Step(0.1);
            const engine::Vector2 finger = from + engine::Vector2{0, 40};
            Pointer(engine::PointerSample::Kind::Move, finger);
            const engine::Vector2 first = s->activeBlocks.front()->transform()->position();
            const engine::Vector2 to =
                refs.gamePlay->GetBlock(spot->row, spot->column)->transform()->position() -
                (first - finger);
            Pointer(engine::PointerSample::Kind::Move, to);
            Pointer(engine::PointerSample::Kind::Up, to);
            return true;
        }
        return false;
    }

};

TEST_P(GameScreenshot, CellCentresShowTheBoardOfAMidGame) {
    const std::string theme = GetParam();
    store.SetString(ThemeManager::kCurrentThemeNameKey, theme);
    const std::string shot = std::string(ORVANE_SCREENSHOT_DIR) + "/game-" + theme + ".png";
    Scene::GameSceneRefs refs;
    ASSERT_NO_FATAL_FAILURE(OpenGame(shot, 3, GameMode::Classic, refs));
    for (const ShotBlock& b : kShotBoard)
        refs.gamePlay->GetBlock(b.row, b.column)->PlaceBlock(b.tag);
    ASSERT_TRUE(DropAPiece(refs));
    Step(1.5);
    ASSERT_EQ(refs.gamePlay->NumberOfMoves(), 1);
    ASSERT_EQ(app->Run(*scene), 0);

    const ShotPixels pixels(shot);
    ASSERT_TRUE(pixels.ok()) << shot;
    ThemeManager* themes = ThemeManager::InstanceIfExists();
    ASSERT_NE(themes, nullptr);
    EXPECT_EQ(themes->GetCurrentThemeName(), theme);
    const auto emptyTag = themes->TryGetThemeColorWithTag("EmptyCell");
    ASSERT_TRUE(emptyTag.has_value());
    const Rgb empty = RgbOf(*emptyTag);

    const float cellPixels = refs.boardGenerator->layout().blockSize * scene->screen().scaleFactor;
    int filled = 0;
    std::vector<std::pair<std::string, Rgb>> colours;
    for (const auto& row : refs.gamePlay->allRows) {
        for (const Block* cell : row) {
            SCOPED_TRACE("cell " + std::to_string(cell->RowId) + "," +
                         std::to_string(cell->ColumnId));
            const engine::Vector2 c = scene->WorldToScreenPoint(cell->transform()->position());
            // The centre and two points either side of a piece's glyph.
            const Rgb samples[] = {pixels.At(c), pixels.At({c.x - 0.3f * cellPixels, c.y}),
                                       pixels.At({c.x + 0.3f * cellPixels, c.y})};
            for (const Rgb& s : samples) {
                if (cell->isAvailable)
                    EXPECT_LE(Distance(s, empty), 36)
                        << "empty cell drawn as " << s.r << "," << s.g << "," << s.b;
                else
                    EXPECT_GE(Distance(s, empty), 90)
                        << "block drawn as " << s.r << "," << s.g << "," << s.b;
            }
            if (!cell->isAvailable) {
                ++filled;
                colours.emplace_back(cell->assignedSpriteTag, samples[1]);
            }
        }
    }
    EXPECT_GE(filled, static_cast<int>(std::size(kShotBoard)) + 1);
    // Pieces of different colours look different; the same colour looks the same.
    for (const auto& [tagA, a] : colours)
        for (const auto& [tagB, b] : colours) {
            if (tagA == tagB)
                EXPECT_LE(Distance(a, b), 24) << tagA;
            else
                EXPECT_GE(Distance(a, b), 60) << tagA << " vs " << tagB;
        }
}

// Two moments of game feel kept as pictures: a piece held over the board where it completes a
// row (ghost cells and the row in the piece's colour), and a row and a column breaking with their
// particles a few frames after the drop.
TEST_F(GameScreenshot, APreviewAndADoubleClearAreDrawn) {
    store.SetString(ThemeManager::kCurrentThemeNameKey, "Dark");
    for (const char* moment : {"preview", "clear"}) {
        SCOPED_TRACE(moment);
        const std::string shot = std::string(ORVANE_SCREENSHOT_DIR) + "/game-" + moment + ".png";
        // Each moment starts from a fresh player (the held piece of the previous one is dropped
        // when its scene goes).
        CloseWindow();
        store.DeleteAll();
        store.SetString(ThemeManager::kCurrentThemeNameKey, "Dark");
        Scene::GameSceneRefs refs;
        ASSERT_NO_FATAL_FAILURE(OpenGame(shot, std::string(moment) == "clear" ? 8 : 3, GameMode::Classic, refs));
        GamePlay* gp = refs.gamePlay;
        const char* tags[] = {"b1", "b2", "b3", "b4", "b5", "b6"};
        int ghosts = 0;
        if (std::string(moment) == "preview") {
            // The first tray piece held with its bottom row on row 7, which is full but for
            // the cells that row of the piece covers.
            BlockShape* s = refs.blockShapesController->ShapeInSlot(0);
            ASSERT_NE(s, nullptr);
            const ShapeMask& mask = s->CurrentMask();
            const int top = 8 - mask.height;
            for (int c = 0; c < 8; ++c)
                if (c >= mask.width || !mask.Has(mask.height - 1, c))
                    gp->GetBlock(7, c)->PlaceBlock(tags[c % 6]);
            const engine::Vector2 from = s->transform()->position();
            Pointer(engine::PointerSample::Kind::Down, from);
            Step(0.1);
            const engine::Vector2 finger = from + engine::Vector2{0, 40};
            Pointer(engine::PointerSample::Kind::Move, finger);
            const engine::Vector2 first = s->activeBlocks.front()->transform()->position();
            const engine::Vector2 to =
                gp->GetBlock(top + mask.firstRow, mask.firstColumn)->transform()->position() -
                (first - finger);
            Pointer(engine::PointerSample::Kind::Move, to);
            Pointer(engine::PointerSample::Kind::Move, to);
            ASSERT_EQ(gp->highlightingRows, std::vector<int>{7});
            // Landing cells show as a ghost; the completed row pulses in the piece's colour.
            for (int r = top; r < 8; ++r)
                for (int c = 0; c < mask.width; ++c) {
                    const Block* cell = gp->GetBlock(r, c);
                    if (!cell->IsPreviewed()) continue;
                    ++ghosts;
                    if (r < 7) {
                        EXPECT_LT(cell->blockImage->color.a, 1.0f);
                    }
                }
            EXPECT_EQ(ghosts, s->BlockCount());
        } else {
            for (int i = 0; i < 8; ++i) {
                gp->GetBlock(3, i)->PlaceBlock(tags[i % 6]);
                if (i != 3) gp->GetBlock(i, 3)->PlaceBlock(tags[i % 6]);
            }
            gp->ClearRow(3);
            gp->ClearColoum(3);
            // The points of the drop float up from where the finger let go.
            Pointer(engine::PointerSample::Kind::Move, gp->GetBlock(4, 3)->transform()->position());
            refs.scoreManager->AddScore(2, 1);
        }
        ASSERT_EQ(app->Run(*scene), 0);
        const ShotPixels pixels(shot);
        ASSERT_TRUE(pixels.ok());
        if (std::string(moment) == "clear") {
            int particles = 0;
            for (auto* ps : scene->FindObjectsOfType<engine::ParticleSystem>())
                particles += ps->particleCount();
            EXPECT_GT(particles, 40);
            EXPECT_TRUE(gp->GetBlock(3, 0)->isAvailable);
            EXPECT_TRUE(refs.scoreAnimator->txtAnimatingScore->enabled());
            EXPECT_EQ(refs.scoreAnimator->txtAnimatingScore->text(), "+320");
        }
    }
}

// Three moments of the score and the clock, kept as pictures: eight- and seven-digit scores
// shrink into their boxes (no score colour beside them), the last seconds of Timed turn the bar
// to the warning colour and show the seconds, and a game that beat the best ends with the
// celebration on the end panel.
TEST_F(GameScreenshot, LongScoresFitTheLastSecondsWarnAndANewBestIsCelebrated) {
    for (const char* moment : {"scores", "timer", "passbest", "newbest"}) {
        SCOPED_TRACE(moment);
        const std::string name = moment;
        const std::string shot = std::string(ORVANE_SCREENSHOT_DIR) + "/game-" + name + ".png";
        CloseWindow();
        store.DeleteAll();
        store.SetString(ThemeManager::kCurrentThemeNameKey, "Dark");
        store.SetInt(ScoreManager::BestScoreKey(GameMode::Classic), name == "passbest" ? 20 : 1234567);
        store.SetInt(ScoreManager::BestScoreKey(GameMode::Timed), 20);
        const GameMode mode =
            name == "scores" || name == "passbest" ? GameMode::Classic : GameMode::Timed;
        Scene::GameSceneRefs refs;
        ASSERT_NO_FATAL_FAILURE(OpenGame(shot, name == "newbest" ? 10 : 3, mode, refs));
        if (name == "scores") {
            refs.scoreManager->txtScore->set_text(ScoreManager::FormatN0(12345678));
        } else if (name == "timer") {
            refs.timeModeProgresssBar->SetTimer(9);
            Step(1.6);
        } else if (name == "passbest") {
            ASSERT_TRUE(DropAPiece(refs));
            Step(0.4);  // the banner has popped up, the stars are in the air
            ASSERT_GT(refs.scoreManager->GetScore(), 20);
        } else {
            ASSERT_TRUE(DropAPiece(refs));
            Step(1.5);
            ASSERT_GT(refs.scoreManager->GetScore(), 20);
            refs.timeModeProgresssBar->SetTimer(1);
            // The clock runs out, the rescue is declined, the game-over popup pops in (stars in
            // the air at the screenshot).
            auto up = [](engine::Component* c) { return c && c->gameObject()->activeSelf(); };
            for (int i = 0; i < 400 && !up(refs.endOfGameScreens.gameOver); ++i) {
                if (up(refs.endOfGameScreens.rescueGame)) refs.gamePlayUI->OnRescueCancelled();
                Step(1.0 / 60);
            }
            Step(0.1);
        }
        ASSERT_EQ(app->Run(*scene), 0);
        const ShotPixels pixels(shot);
        ASSERT_TRUE(pixels.ok()) << shot;
        ThemeManager* themes = ThemeManager::InstanceIfExists();
        ASSERT_NE(themes, nullptr);
        // Screen pixels of a text's box.
        auto screenBox = [&](const engine::Graphic* g) {
            const engine::Rect w = g->rectTransform()->worldRect();
            const engine::Vector2 a = scene->WorldToScreenPoint(w.min());
            const engine::Vector2 b = scene->WorldToScreenPoint(w.max());
            return engine::Rect{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x),
                                std::fabs(b.y - a.y)};
        };
        auto countNear = [&](Rgb colour, float x0, float x1, float y0, float y1) {
            return pixels.CountNear(colour, 40, int(x0), int(y0), int(x1), int(y1));
        };
        if (name == "scores") {
            const engine::Rect best = screenBox(refs.scoreManager->txtBestScore);
            const Rgb gold = RgbOf(themes->GetThemeColorWithTag("BestScoreText"));
            EXPECT_EQ(countNear(gold, best.x + best.width + 3, 540, best.y, best.y + best.height), 0)
                << "the best score runs past its box";
            const engine::Rect score = screenBox(refs.scoreManager->txtScore);
            const Rgb white = RgbOf(themes->GetThemeColorWithTag("ScoreText"));
            EXPECT_EQ(countNear(white, score.x + score.width + 2, best.x - 40, score.y,
                                score.y + score.height),
                      0)
                << "the score runs towards the crown";
            EXPECT_GT(countNear(white, score.x, score.x + score.width, score.y,
                                score.y + score.height),
                      50)
                << "the score is drawn";
            // A resting tray piece is drawn shrunk: the rounded corner of its first block blends
            // into the background (a nearest-pixel shrink gives only block or background; at the
            // resting size a corner's arc is two or three pixels, so a few blends per corner).
            BlockShape* piece = refs.blockShapesController->ShapeInSlot(0);
            ASSERT_NE(piece, nullptr);
            const engine::Rect block = screenBox(piece->activeBlocks.front());
            const Rgb back = pixels.At({block.x - 4, block.y - 4});
            const Rgb inside = pixels.At({block.x + block.width * 0.25f, block.y + block.height * 0.3f});
            ASSERT_GE(Distance(back, inside), 120);
            // The two upper corners (the lower edge carries the block's own shade).
            int blends = 0;
            for (const float cx : {block.x, block.x + block.width - 6})
                for (int y = int(block.y) - 1; y < int(block.y) + 6; ++y)
                    for (int x = int(cx) - 1; x < int(cx) + 7; ++x) {
                        const Rgb p = pixels.At({float(x), float(y)});
                        const int toBack = Distance(p, back), toInside = Distance(p, inside);
                        blends += toBack > 30 && toInside > 30 &&
                                  toBack + toInside <= Distance(back, inside) + 40;
                    }
            EXPECT_GE(blends, 4) << "the shrunk piece has hard, stair-stepped corners";
        } else if (name == "passbest") {
            // The banner over the board, in the best score's colour.
            const engine::GameObject* banner = scene->Find("txtNewBestScore");
            ASSERT_NE(banner, nullptr);
            ASSERT_TRUE(banner->activeInHierarchy());
            const engine::Rect b = screenBox(banner->GetComponent<engine::Text>());
            const Rgb gold = RgbOf(themes->GetThemeColorWithTag("BestScoreText"));
            EXPECT_GT(countNear(gold, b.x, b.x + b.width, b.y, b.y + b.height), 200)
                << "no banner drawn";
        } else if (name == "timer") {
            auto* display = refs.timeModeProgresssBar->gameObject()->GetComponent<Scene::TimerDisplay>();
            ASSERT_NE(display, nullptr);
            EXPECT_TRUE(display->IsWarning());
            EXPECT_EQ(display->txtSeconds->text(),
                      std::to_string(refs.timeModeProgresssBar->GetRemainingTimer()));
            // The filled part (8 of 60 seconds) at the bar's left end has the warning colour.
            const engine::Rect bar = screenBox(refs.timeModeProgresssBar->imgTimerBar);
            const Rgb seen = pixels.At({bar.x + bar.width * 0.06f, bar.y + bar.height / 2});
            EXPECT_GT(seen.r, 180) << "bar drawn as " << seen.r << "," << seen.g << "," << seen.b;
            EXPECT_LT(seen.b, 140) << "bar drawn as " << seen.r << "," << seen.g << "," << seen.b;
        } else {
            EXPECT_TRUE(refs.endOfGameScreens.gameOver->gameObject()->activeSelf());
            EXPECT_TRUE(refs.scoreManager->newBestThisGame);
            // The sliced main button is one piece: no seam between its patches down the
            // rounded left end.
            const GameOver* over = refs.endOfGameScreens.gameOver;
            const engine::GameObject* shown =
                over->btn_retry->activeInHierarchy() ? over->btn_retry : over->btn_tryLevels;
            const auto* button = shown->GetComponent<engine::Image>();
            ASSERT_NE(button, nullptr);
            const engine::Rect r = screenBox(button);
            const Rgb fillColour = pixels.At({r.x + 12, r.y + r.height / 2});
            for (float y = r.y + 8; y < r.y + r.height - 14; y += 1) {
                const Rgb p = pixels.At({r.x + 12, y});
                EXPECT_LE(Distance(p, fillColour), 60)
                    << "seam at " << y - r.y << ": " << p.r << "," << p.g << "," << p.b;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryTheme, GameScreenshot, ::testing::Values("Light", "Dark", "Ocean"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
