// The built game-play screen starts every endless mode and campaign levels directly.
#include "data/SharedSettings.h"
#include "game/BlockShapesController.h"
#include "game/GamePlay.h"
#include "game/GamePlayUI.h"
#include "platform/KeyValueStore.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "profile/AudioController.h"
#include "profile/LocalizationManager.h"
#include "profile/OrvaneFeedbacks.h"
#include "profile/ProfileManager.h"
#include "profile/ThemeManager.h"
#include "profile/UIFeedback.h"
#include "scene/GameScene.h"
#include "GameSceneFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using namespace Orvane;

using GameSceneStart = scene_test::GameSceneFixture<7>;

// Starts the modes one after another on the same scene, so each start must also replace the board
// before it. Endless sides are read from the settings and follow the content; level 5 is pinned to
// a side of 5.
TEST_F(GameSceneStart, EveryEndlessModeAndALevelStartWithABoardAndATray) {
    const auto& settings = SharedSettings::GetGamePlaySettings();
    struct Case {
        GameMode mode;
        int level;
        int side;
    } cases[] = {
        {GameMode::Classic, 1, BoardSideLength(settings.classicModeSettings.boardSize)},
        {GameMode::Timed, 1, BoardSideLength(settings.timeModeSettings.boardSize)},
        {GameMode::Blast, 1, BoardSideLength(settings.blastModeSettings.boardSize)},
        {GameMode::Advance, 1, BoardSideLength(settings.advancedModeSettings.boardSize)},
        {GameMode::Level, 5, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(ToString(c.mode));
        int started = 0;
        // Counts only events carrying the requested mode, so a start announced with another mode
        // leaves 0 and a doubled one gives 2.
        GamePlayUI::OnGameStartedEvent.Add(this, [&](GameMode m) { started += m == c.mode; });
        EXPECT_EQ(Scene::StartGame(refs, c.mode, c.level), std::nullopt);
        // The handler holds a reference to this iteration's counter, so it must go before the
        // counter does. Removing it here also means the event has to be raised within StartGame,
        // not in a later frame.
        GamePlayUI::OnGameStartedEvent.Remove(this);
        Seconds(1.5);
        EXPECT_EQ(started, 1);
        EXPECT_EQ(refs.gamePlay->BoardSize(), c.side);
        EXPECT_TRUE(refs.gamePlay->isBoardReady);
        int pieces = 0;
        for (int slot = 0; slot < 3; ++slot)
            pieces += refs.blockShapesController->ShapeInSlot(slot) != nullptr;
        EXPECT_EQ(pieces, 3);
    }
}

// The managers the scene builds are the ones every lookup finds: none is replaced by a
// stand-in made by a lookup that ran too early (which would take the others' host down).
TEST_F(GameSceneStart, EveryLookupFindsTheManagersTheSceneBuilt) {
    // Uses InstanceIfExists so that a manager the scene failed to build shows up as null.
    const std::pair<const char*, const engine::Behaviour*> managers[] = {
        {"ProfileManager", ProfileManager::InstanceIfExists()},
        {"AudioController", AudioController::InstanceIfExists()},
        {"UIFeedback", UIFeedback::InstanceIfExists()},
        {"OrvaneFeedbacks", Feedbacks::OrvaneFeedbacks::InstanceIfExists()},
        {"ThemeManager", ThemeManager::InstanceIfExists()},
        {"LocalizationManager", Localization::LocalizationManager::InstanceIfExists()},
    };
    for (const auto& [name, manager] : managers) {
        SCOPED_TRACE(name);
        ASSERT_NE(manager, nullptr);
        // The object's name tells the shared host from one made for a single manager.
        EXPECT_EQ(manager->gameObject()->name, "Managers");
        EXPECT_TRUE(manager->isActiveAndEnabled());
    }
    // Initialisation is checked only after some frames have run.
    Seconds(0.2);
    EXPECT_TRUE(Localization::LocalizationManager::Instance()->hasInitialised);
}

// Level numbers 0 and 301 and the tutorial mode must each return a reason.
TEST_F(GameSceneStart, RequestsThatCannotBePlayedAreRefusedWithAReason) {
    EXPECT_NE(Scene::StartGame(refs, GameMode::Level, 0), std::nullopt);
    EXPECT_NE(Scene::StartGame(refs, GameMode::Level, 301), std::nullopt);
    EXPECT_NE(Scene::StartGame(refs, GameMode::Tutorial), std::nullopt);
    // A side of 0 shows that no refused request got as far as building a board.
    EXPECT_EQ(refs.gamePlay->BoardSize(), 0);
}

}  // namespace
