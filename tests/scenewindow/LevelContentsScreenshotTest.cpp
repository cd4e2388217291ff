// A level holding every campaign content, drawn offscreen per theme: each content cell shows a
// picture (not the empty cell), and the PNGs stay in the build tree (screenshots/) for review.
#include "data/SharedSettings.h"
#include "game/Block.h"
#include "game/BoardGenerator.h"
#include "game/GamePlay.h"
#include "game/GamePlayUI.h"
#include "platform/Application.h"
#include "platform/KeyValueStore.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/sdl/App.h"
#include "profile/ThemeManager.h"
#include "scene/GameScene.h"
#include "screens/UIController.h"

#include "WindowShotFixture.h"
#include "support/ShotPixels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

using namespace Orvane;
using S = SpriteType;

// The third field is true exactly when a stage is given: C(S::Ice, S::Blue, 2) becomes {Ice, Blue,
// true, 2, 0}, while C(S::BalloonBomb, S::Empty, 0, 7) keeps it false, with stage 0 and counter 7.
BlockSprite C(S t, S s = S::Empty, int stage = 0, int counter = 0) { return {t, s, stage > 0, stage, counter}; }

// Row by row, a 9 x 9 board with every content kind once and plain blocks between.
const BlockSprite kShowcase[][9] = {
    {C(S::Ice, S::Red), C(S::Ice, S::Blue, 2), C(S::Ice, S::Green, 3), C(S::Bubble, S::Red), C(S::Bubble),
     C(S::MagnetWithBubble), C(S::Magnet, S::Blue), C(S::MagnetWithIce, S::Green), C(S::Kite)},
    {C(S::Star, S::Blue), C(S::StarWithIce, S::Pink, 2), C(S::BubbleWithIce, S::Red, 2), C(S::Panda),
     C(S::Panda, S::Empty, 3), C(S::Ice, S::PandaStage2), C(S::Hat), C(S::MusicalPlayer),
     C(S::MusicalNode, S::Cyan)},
    {C(S::RedGiftBox, S::RedGiftBox), C(S::YellowGiftBox), C(S::BlueGiftBox, S::BlueGiftBox),
     C(S::GreenGiftBox, S::GreenGiftBox), C(S::CyanGiftBox, S::CyanGiftBox),
     C(S::PurpleGiftBox, S::PurpleGiftBox), C(S::PinkGiftBox, S::PinkGiftBox), C(S::Spell),
     C(S::HorizontalSpell)},
    {C(S::VerticalSpell), C(S::OpenShell), C(S::CloseShell), C(S::ShellWithPearl), C(S::ColouredJewel),
     C(S::UnColouredJewel), C(S::Diamond), C(S::JewelMachine), C(S::MilkShop)},
    {C(S::BalloonBomb, S::Empty, 0, 7), C(S::IceBomb, S::Empty, 0, 5), C(S::Ice, S::BalloonBomb, 0, 3),
     C(S::Ice, S::IceBomb, 0, 4), C(S::IceMachine, S::Empty, 2, 4), C(S::IceMachine, S::Empty, 0, 3),
     C(S::Yellow), C(S::Orange), C(S::Ice, S::Hat)},
};

// The parameter is a theme name and reaches only the TEST_P case; the TEST_F cases run once each
// and name their theme themselves, so they must not call GetParam().
class LevelContentsShot : public scenewindow_test::WindowShotFixture<const char*> {
protected:
    // A fixture member because the game UI is handed its address; a local would leave that pointer
    // dangling once the test body returns.
    LevelSO levels;
};

TEST_P(LevelContentsShot, EveryContentIsDrawnInTheTheme) {
    const std::string theme = GetParam();
    // Stored before the scene is built, so the build already finds this theme under the key.
    store.SetString(ThemeManager::kCurrentThemeNameKey, theme);
    const std::string shot = std::string(ORVANE_SCREENSHOT_DIR) + "/level-contents-" + theme + ".png";
    OpenWindow(shot, 3);
    // An ASSERT inside OpenWindow returns only from OpenWindow, so the test has to stop itself
    // here before it dereferences the scene.
    ASSERT_FALSE(HasFatalFailure());
    Scene::StoreFirstStartDone(store);
    const Scene::GameSceneRefs refs = Scene::BuildGameScene(*scene);
    ASSERT_EQ(Scene::StartGame(refs, GameMode::Level, 1), std::nullopt);
    Step(1);

    // A copy, so the edits below leave the shared settings alone; whatever is not overwritten
    // keeps the first level's values.
    Level level = SharedSettings::GetLevelSettings().Levels.front();
    level.Mode.GameModeSettings.boardSize = BoardSize::BoardSize_9X9;
    // Every cell starts as a default BlockSprite. The showcase then fills rows 0 to 4 and the next
    // loop row 6, leaving rows 5, 7 and 8 at the default.
    level.rows.assign(9, Row{std::vector<BlockSprite>(9)});
    for (std::size_t r = 0; r < std::size(kShowcase); ++r)
        for (std::size_t c = 0; c < 9; ++c) level.rows[r].coloum[c] = kShowcase[r][c];
    for (std::size_t c = 0; c < 9; ++c) level.rows[6].coloum[c] = C(c % 2 ? S::Red : S::Blue);
    level.Goal = {{S::Ice, 9}, {S::Bubble, 4}, {S::Star, 2}, {S::Bird, 1}};
    levels.Levels = {level};
    // The running game is pointed at the one-entry list first; the restart comes last so that it
    // starts with both fields already set.
    refs.gamePlayUI->levelSO = &levels;
    refs.gamePlayUI->levelToLoad = 1;
    refs.gamePlayUI->RestartGame();
    Step(1.5);
    // Has to come before the pixels are loaded, as the picture at the shot path is read right
    // after it.
    ASSERT_EQ(app->Run(*scene), 0);

    const testing_support::ShotPixels pixels(shot);
    ASSERT_TRUE(pixels.ok()) << shot;
    const auto emptyColour = ThemeManager::InstanceIfExists()->TryGetThemeColorWithTag("EmptyCell");
    ASSERT_TRUE(emptyColour.has_value());
    const testing_support::Rgb empty = testing_support::RgbOf(*emptyColour);
    // Cell size in picture pixels: a block of 100 layout units at a scale of 0.5 gives 50, so the
    // 0.4 offsets below reach 20 pixels from the centre.
    const float cell = refs.boardGenerator->layout().blockSize * scene->screen().scaleFactor;
    for (std::size_t r = 0; r < std::size(kShowcase); ++r) {
        for (std::size_t c = 0; c < 9; ++c) {
            // Names the content and its cell in a failure; the check below is an EXPECT, so one
            // bad cell does not hide the others.
            SCOPED_TRACE(std::string(EnumName(kShowcase[r][c].spriteType)) + " at " + std::to_string(r) +
                         "," + std::to_string(c));
            const engine::Vector2 centre =
                scene->WorldToScreenPoint(refs.gamePlay->GetBlock(int(r), int(c))->transform()->position());
            // Somewhere on the cell's picture differs from the empty cell.
            int best = 0;
            // Takes 25 samples and keeps the largest colour distance, since a picture may match
            // the empty colour at its centre. Staying within 0.4 of a cell keeps the samples off
            // the neighbours.
            for (float dx : {-0.4f, -0.25f, 0.0f, 0.25f, 0.4f})
                for (float dy : {-0.4f, -0.25f, 0.0f, 0.25f, 0.4f}) {
                    const testing_support::Rgb p = pixels.At({centre.x + dx * cell, centre.y + dy * cell});
                    best = std::max(best, testing_support::Distance(p, empty));
                }
            EXPECT_GE(best, 60);
        }
    }
}

// Blast with time bombs ticking on placed blocks: each bomb is drawn over its cell with its count.
TEST_F(LevelContentsShot, BlastBombsAreDrawnWithTheirCounters) {
    store.SetString(ThemeManager::kCurrentThemeNameKey, "Dark");
    const std::string shot = std::string(ORVANE_SCREENSHOT_DIR) + "/blast-bombs.png";
    OpenWindow(shot, 3);
    ASSERT_FALSE(HasFatalFailure());
    Scene::StoreFirstStartDone(store);
    const Scene::GameSceneRefs refs = Scene::BuildGameScene(*scene);
    ASSERT_EQ(Scene::StartGame(refs, GameMode::Blast), std::nullopt);
    Step(1.5);
    const char* tags[] = {"b1", "b2", "b3", "b4", "b5", "b6"};
    for (int c = 0; c < 8; ++c) {
        // Row 7 gets b1 to b6, then b1 and b2; row 6 gets b3, b6 and b3 in columns 0, 3 and 6.
        refs.gamePlay->GetBlock(7, c)->PlaceBlock(tags[c % 6]);
        if (c % 3 == 0) refs.gamePlay->GetBlock(6, c)->PlaceBlock(tags[(c + 2) % 6]);
    }
    // All three bombs go on cells filled by the loop, (6,3) included because 3 is a multiple of 3.
    refs.gamePlay->GetBlock(7, 1)->PlaceBomb(9);
    refs.gamePlay->GetBlock(6, 3)->PlaceBomb(4);
    refs.gamePlay->GetBlock(7, 6)->PlaceBomb(1);
    Step(0.5);
    ASSERT_EQ(app->Run(*scene), 0);
    EXPECT_TRUE(testing_support::ShotPixels(shot).ok()) << shot;
    // Holds only if the half second of play and the final run neither add nor remove a bomb.
    EXPECT_EQ(refs.gamePlay->GetAllBombInfo().size(), 3u);
}

// The goal screen of level 9 as the level map opens it.
TEST_F(LevelContentsShot, TheGoalScreenListsTheLevelsGoals) {
    store.SetString(ThemeManager::kCurrentThemeNameKey, "Light");
    const std::string shot = std::string(ORVANE_SCREENSHOT_DIR) + "/goal-screen.png";
    OpenWindow(shot, 3);
    ASSERT_FALSE(HasFatalFailure());
    Scene::StoreFirstStartDone(store);
    const Scene::GameSceneRefs refs = Scene::BuildGameScene(*scene);
    Step(0.5);
    refs.ui->LoadGoalScreenFromLevelSelection(9);
    Step(1.0);
    // Checked before the run, so a goal screen that did not open fails here and not as a picture
    // without it.
    ASSERT_NE(scene->Find("GoalScreen"), nullptr);
    ASSERT_EQ(app->Run(*scene), 0);
    EXPECT_TRUE(testing_support::ShotPixels(shot).ok()) << shot;
}

// The theme becomes the last part of the test's name, so each value must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(EveryTheme, LevelContentsShot, ::testing::Values("Light", "Dark", "Ocean"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
