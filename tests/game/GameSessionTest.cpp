// The game session: mode selection, the Timed clock, the end-of-game sequence, win bookkeeping
// and the board it builds.
#include "data/SharedSettings.h"
#include "game/BoardGenerator.h"
#include "level/LevelTemplates.h"
#include "game/GamePlay.h"
#include "game/GamePlayUI.h"
#include "level/TargetController.h"
#include "game/GameSessionRules.h"
#include "game/TimeModeProgresssBar.h"
#include "platform/KeyValueStore.h"
#include "platform/Resources.h"
#include "support/SceneFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using namespace Orvane;

// A game-play screen with just the session, the board and the Timed bar, on the authored
// settings and an in-memory store.
class GameSession : public testing_support::SceneFixture {
protected:
    // The base fixture runs first because everything below builds in its scene. The store and the
    // content root are in place before the settings load, and the templates are registered before
    // the board that any test builds.
    void SetUp() override {
        SceneFixture::SetUp();
        engine::KeyValueStore::SetCurrent(&store);
        // ORVANE_CONTENT overrides the content folder; when it is unset the path is relative, so
        // the test then has to run from a directory that holds "content".
        const char* content = std::getenv("ORVANE_CONTENT");
        engine::Resources::SetContentRoot(content ? content : "content");
        SharedSettings::Reset();
        // An empty result means that everything loaded. A fatal failure here leaves SetUp at once
        // and the test body is not run, but TearDown still is.
        ASSERT_TRUE(SharedSettings::LoadAll().empty());
        // Both records are copied into the fixture, so a test can change them freely without
        // touching the shared ones.
        settings = SharedSettings::GetGamePlaySettings();
        levels = SharedSettings::GetLevelSettings();

        BoardGenerator::RegisterBlockTemplate(*scene);
        LevelTemplates::Register(*scene, 76);
        // The scope object lives to the end of SetUp, so every component is added and every
        // pointer below is set while it is open.
        engine::Scene::BuildScope build(*scene);
        auto* root = scene->CreateUIObject("GamePlay");
        gamePlay = root->AddComponent<GamePlay>();
        board = root->AddComponent<BoardGenerator>();
        board->gamePlay = gamePlay;
        // The board and the session both point at the fixture's copy, which is why a test can edit
        // settings and see the change in the next game it starts.
        board->gamePlaySettings = &settings;
        board->blockRoot = scene->CreateUIObject("Board", root->transform())->transform();
        gamePlay->boardGenerator = board;
        auto* barObject = scene->CreateUIObject("TimeModeProgresssBar", root->transform());
        bar = barObject->AddComponent<TimeModeProgresssBar>();
        ui = scene->CreateGameObject("GamePlayUI")->AddComponent<GamePlayUI>();
        ui->powerUpsPanel = scene->CreateUIObject("PowerUpsPanel", root->transform());
        ui->gamePlay = gamePlay;
        ui->timeModeProgresssBar = bar;
        ui->gamePlaySettings = &settings;
        ui->levelSO = &levels;
    }
    // The base tears down first, while the store is still current. The static store pointer is
    // then cleared because the store is a member of this fixture and dies with it; left set, the
    // pointer would dangle into the next test.
    void TearDown() override {
        SceneFixture::TearDown();
        engine::KeyValueStore::SetCurrent(nullptr);
        SharedSettings::Reset();
    }

    // Clears the last game before starting the next, so a test can call this repeatedly in a loop.
    // A save planted in the store beforehand is picked up by the start.
    void StartEndless(GameMode mode) {
        ui->ResetGame();
        ui->StartGamePlay(mode);
        Frame();
    }
    // Levels count from 1 while levelToLoadInfo is indexed from 0, so level 9 reads entry 8. The
    // three fields must be set before RestartGame, which takes no arguments and works from them.
    void StartLevel(int level) {
        ui->level = level;
        ui->levelToLoad = settings.levelToLoadInfo[static_cast<std::size_t>(level - 1)];
        ui->currentGameMode = GameMode::Level;
        ui->RestartGame();
        Frame();
    }
    // Plants a save that is default apart from the clock. It has to be called before StartEndless,
    // which is where the session looks for it.
    void SaveTimedGame(int remainingTimer) {
        ProgressData saved;
        saved.remainingTimer = remainingTimer;
        store.SetString("gameProgress_Timed", saved.ToJson());
    }
    GameSessionLinks& links() { return ui->links(); }

    // Tests write to this store to plant state and read it back to see what the session saved. It
    // is new for every test, so counters start from nothing.
    engine::MemoryStore store;
    GamePlaySettings settings;
    LevelSO levels;
    GamePlay* gamePlay = nullptr;
    BoardGenerator* board = nullptr;
    TimeModeProgresssBar* bar = nullptr;
    GamePlayUI* ui = nullptr;
};

// Each mode gets a different side length, so a session that picked the wrong record would build a
// visibly wrong board. The tutorial record is set to 5 for the same reason: the expected 8 can
// then only come from Classic's.
TEST_F(GameSession, EachModePlaysWithItsOwnSettingsAndBoard) {
    settings.classicModeSettings.boardSize = BoardSize::BoardSize_8X8;
    settings.timeModeSettings.boardSize = BoardSize::BoardSize_7X7;
    settings.blastModeSettings.boardSize = BoardSize::BoardSize_6X6;
    settings.advancedModeSettings.boardSize = BoardSize::BoardSize_10X10;
    settings.tutorialModeSettings.boardSize = BoardSize::BoardSize_5X5;
    struct Case {
        GameMode mode;
        int boardSide;
        bool barShown;
    } cases[] = {
        {GameMode::Classic, 8, false},
        {GameMode::Timed, 7, true},
        {GameMode::Blast, 6, false},
        {GameMode::Advance, 10, false},
        // A mode without a record of its own plays Classic's (the tutorial's record is the
        // tutorial's own business).
        {GameMode::Tutorial, 8, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(ToString(c.mode));
        std::vector<GameMode> started;
        // The handler captures a vector local to this pass, so it is removed before the pass ends;
        // left registered, it would write to a dead vector on the next start.
        GamePlayUI::OnGameStartedEvent.Add(this, [&](GameMode m) { started.push_back(m); });
        StartEndless(c.mode);
        GamePlayUI::OnGameStartedEvent.Remove(this);
        EXPECT_EQ(ui->currentGameMode, c.mode);
        EXPECT_EQ(BoardSideLength(ui->GetBoardSize()), c.boardSide);
        EXPECT_EQ(gamePlay->BoardSize(), c.boardSide);
        EXPECT_EQ(gamePlay->allColumns.size(), static_cast<std::size_t>(c.boardSide));
        EXPECT_EQ(bar->gameObject()->activeSelf(), c.barShown);
        // Comparing the whole list checks both that the event carries the right mode and that it
        // fires exactly once per start.
        EXPECT_EQ(started, std::vector<GameMode>{c.mode});
        EXPECT_EQ(store.GetInt("gameModePlayedCount_" + ToString(c.mode)), 1);
    }
    EXPECT_EQ(ui->GetGameModeText(GameMode::Advance), "AdvanceMode");
}

TEST_F(GameSession, LevelStartUsesTheLevelRecordAndNeverResumes) {
    // The start is expected to use up one of these attempts, taking 3 to 2. The save planted next
    // must be deleted rather than resumed.
    store.SetInt("AttemptsToPlayLevelWithoutAds", 3);
    store.SetString("gameProgress_Level", "{}");
    StartLevel(9);
    // There are two steps from level number to record, and both count from 1: level 9 reads entry
    // 8 of levelToLoadInfo, and the value v found there selects Levels[v - 1].
    const Level& record = levels.Levels[static_cast<std::size_t>(settings.levelToLoadInfo[8] - 1)];
    EXPECT_EQ(ui->currentGameMode, GameMode::Level);
    EXPECT_EQ(ui->GetBoardSize(), record.Mode.GameModeSettings.boardSize);
    // The 12 comes from the authored content, so changing the record behind level 9 can break this
    // line without any change in the code.
    EXPECT_EQ(gamePlay->BoardSize(), 12);
    // The move limit is the level's own plus an offset shared by all levels.
    EXPECT_EQ(gamePlay->maxMovesAllowed,
              record.Mode.GameModeSettings.maxMoves + settings.globalLevelModeMaxMovesOffset);
    EXPECT_FALSE(store.HasKey("gameProgress_Level"));
    EXPECT_FALSE(ui->progressData.has_value());
    EXPECT_EQ(store.GetInt("AttemptsToPlayLevelWithoutAds"), 2);
    ASSERT_NE(TargetController::InstanceIfExists(), nullptr);
    EXPECT_EQ(TargetController::InstanceIfExists()->targets.size(), record.Goal.size());
    EXPECT_TRUE(links().goalPanelInFront);
    EXPECT_TRUE(ui->powerUpsPanel->activeSelf());
    EXPECT_EQ(ui->GetGameModeText(GameMode::Level), "9");
    // Levels lay out with the level-wide cell size, not the mode's.
    EXPECT_FLOAT_EQ(board->layout().blockSize, settings.globalLevelModeBlockSize);
}

// One more than the number of levels maps to an index just past the end of the list. The start
// must give up before building, which leaves the board side at 0.
TEST_F(GameSession, ALevelIndexOutsideTheCampaignStartsNothing) {
    ui->level = 1;
    ui->levelToLoad = static_cast<int>(levels.Levels.size()) + 1;
    ui->StartGamePlay(GameMode::Level);
    EXPECT_EQ(gamePlay->BoardSize(), 0);
}

// The expected value is the saved time held between 0 and the start time: 37 of 60 stays 37, 37
// with a start time of 30 becomes 30, and -5 becomes 0.
TEST_F(GameSession, TimedClockStartsFreshResumesAndClamps) {
    struct Case {
        const char* name;
        std::optional<int> saved;
        int initialTime;
        float expected;
    } cases[] = {
        {"fresh", std::nullopt, 60, 60},
        {"resumed", 37, 60, 37},
        {"resumed above the lowered start time", 37, 30, 30},
        {"saved below zero", -5, 60, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        settings.initialTime = c.initialTime;
        // The store is emptied before the save is planted, so no case can resume from the save of
        // the case before it.
        store.DeleteAll();
        if (c.saved) SaveTimedGame(*c.saved);
        StartEndless(GameMode::Timed);
        EXPECT_FLOAT_EQ(bar->remainingTime, c.expected);
        // The full length of the bar follows the current start time, even when the clock itself
        // resumes lower.
        EXPECT_FLOAT_EQ(bar->maxTimer, static_cast<float>(c.initialTime));
        EXPECT_EQ(ui->progressData.has_value(), c.saved.has_value());
        // Stops this case's clock so that its tick does not run on into the next one.
        bar->StopTimer();
    }
}

TEST_F(GameSession, TimedClockTicksTopsUpCappedAndPauses) {
    StartEndless(GameMode::Timed);
    // The extra 0.05 s carries the clock past the third one-second tick instead of stopping right
    // on its edge, so 60 becomes 57 whatever the rounding of the frame times.
    Seconds(3.05);
    EXPECT_FLOAT_EQ(bar->remainingTime, 57);
    EXPECT_EQ(ui->GetRemainingTimer(), 57);
    // 57 + 10 would be 67, so this top-up reaches the cap.
    bar->AddTime(10);
    EXPECT_FLOAT_EQ(bar->remainingTime, 60);  // never above the start time
    EXPECT_FLOAT_EQ(bar->GetFillAmount(), 1);

    ui->PauseGame();
    Seconds(5);
    EXPECT_FLOAT_EQ(bar->remainingTime, 60);
    ui->ResumeGame();
    ui->ResumeGame();  // a second resume does not double the tick
    // Two ticks take 60 to 58; a tick doubled by the second resume would have taken it to 56.
    Seconds(2.05);
    EXPECT_FLOAT_EQ(bar->remainingTime, 58);
}

// The cases sit on both sides of the limit: 4.9 seconds is still locked and 5 opens. Classic with
// 0 seconds shows that the clock is ignored outside Timed.
TEST_F(GameSession, PauseButtonIsLockedInTheLastFourSecondsOfTimed) {
    struct Case {
        GameMode mode;
        float secondsLeft;
        bool opens;
    } cases[] = {{GameMode::Timed, 4, false},
                 {GameMode::Timed, 4.9f, false},
                 {GameMode::Timed, 5, true},
                 {GameMode::Timed, 0, false},
                 {GameMode::Classic, 0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(ToString(c.mode) + " " + std::to_string(c.secondsLeft));
        StartEndless(c.mode);
        // Set after the start, because starting a Timed game sets the clock itself.
        bar->remainingTime = c.secondsLeft;
        links().screenStack.clear();
        bool paused = false;
        // The flag starts false, so a press that raises no event reads the same as one that does
        // not pause, and both checks below can share one expected value.
        GamePlayUI::OnGamePausedEvent.Add(this, [&](GameMode, bool p) { paused = p; });
        ui->OnPauseButtonPressed();
        GamePlayUI::OnGamePausedEvent.Remove(this);
        EXPECT_EQ(links().IsShown("PauseGame"), c.opens);
        EXPECT_EQ(paused, c.opens);
    }
}

// Ticks at 1 s and 2 s take the clock to 0, and the wait begins there. The first check comes about
// 0.05 s into it, and the next 1.5 s carries the test just past its end.
TEST_F(GameSession, TimeOverOffersTheRescueAfterTheWait) {
    StartEndless(GameMode::Timed);
    bar->remainingTime = 2;
    Seconds(2.05);
    EXPECT_EQ(ui->currentGameOverReason, GameOverReason::TIME_OVER);
    EXPECT_FALSE(links().IsShown("RescueGame"));  // still inside the 1.5 s wait
    Seconds(1.5);
    EXPECT_TRUE(links().IsShown("RescueGame"));
    EXPECT_EQ(links().rescueReason, GameOverReason::TIME_OVER);
    // The clock's repeating tick must be gone once time is up, or it could report the same failure
    // again.
    EXPECT_FALSE(bar->IsInvoking("UpdateTimer"));
}

TEST_F(GameSession, EndOfGameSequence) {
    struct Case {
        const char* name;
        bool allowRescue;
        bool rescueAlreadyDone;
        bool winDuringWait;
        const char* expectedScreen;  // nullptr: nothing shown
    } cases[] = {
        {"first failure offers the rescue", true, false, false, "RescueGame"},
        {"rescue used: game over", true, true, false, "GameOver"},
        {"mode without rescue: game over", false, false, false, "GameOver"},
        {"win during the wait overtakes the failure", true, false, true, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        settings.classicModeSettings.allowRescueGame = c.allowRescue;
        StartEndless(GameMode::Classic);
        links().screenStack.clear();
        // The save is planted after the start, so the game begins fresh and the checks below can
        // tell whether the end of the game deleted it.
        store.SetString("gameProgress_Classic", ProgressData{}.ToJson());
        // This also has to follow the start, since a new game clears the flag.
        ui->rescueDone = c.rescueAlreadyDone;
        int gameOvers = 0;
        GamePlayUI::OnGameOverEvent.Add(this, [&](GameMode) { ++gameOvers; });
        ui->TryRescueGame(GameOverReason::GRID_FILLED);
        // The two waits add up to 1.6 s, just past the 1.5 s delay. Setting the win flag after 1.0
        // s puts it inside the delay, so the decision has to look at the flag when the delay ends
        // and not only when the failure is reported.
        Seconds(1.0);
        if (c.winDuringWait) ui->isGameWon = true;
        Seconds(0.6);
        GamePlayUI::OnGameOverEvent.Remove(this);
        if (c.expectedScreen) {
            EXPECT_EQ(links().screenStack, std::vector<std::string>{c.expectedScreen});
            // The save goes as soon as a failure is decided, even if only the rescue is offered. A
            // win that overtakes the failure leaves it for the win handling.
            EXPECT_FALSE(store.HasKey("gameProgress_Classic"));
        } else {
            EXPECT_TRUE(links().screenStack.empty());
            EXPECT_TRUE(store.HasKey("gameProgress_Classic"));
        }
        // The comparison gives 0 or 1, so the event must fire once for a real game over and not at
        // all when the rescue is offered or a win overtakes.
        EXPECT_EQ(gameOvers, c.expectedScreen && std::string(c.expectedScreen) == "GameOver");
    }
}

TEST_F(GameSession, RescueIsAllowedOncePerGame) {
    StartEndless(GameMode::Classic);
    ui->TryRescueGame(GameOverReason::GRID_FILLED);
    Seconds(1.6);
    ASSERT_TRUE(links().IsShown("RescueGame"));
    // Accepting the rescue closes its screen and marks the game as rescued, which is what sends
    // the next failure straight to the game over screen.
    ui->OnRescueSuccessful();
    EXPECT_TRUE(ui->rescueDone);
    EXPECT_FALSE(ui->CanRescueGame());
    EXPECT_FALSE(links().IsShown("RescueGame"));

    ui->TryRescueGame(GameOverReason::GRID_FILLED);
    Seconds(1.6);
    EXPECT_TRUE(links().IsShown("GameOver"));
    ASSERT_TRUE(links().gameOverData.has_value());
    EXPECT_EQ(links().gameOverData->mode, GameMode::Classic);

    // A new game may be rescued again.
    StartEndless(GameMode::Classic);
    EXPECT_TRUE(ui->CanRescueGame());
}

TEST_F(GameSession, FailuresInsideTheWaitGiveOneDecisionAndResetDropsIt) {
    StartEndless(GameMode::Classic);
    // The game is already running, so the flag is changed twice: in the settings for later starts,
    // and in the session's current mode settings for this game.
    settings.classicModeSettings.allowRescueGame = false;
    ui->currentModeSettings.allowRescueGame = false;
    int gameOvers = 0;
    GamePlayUI::OnGameOverEvent.Add(this, [&](GameMode) { ++gameOvers; });
    ui->TryRescueGame(GameOverReason::GRID_FILLED);
    Seconds(0.5);
    // The second failure arrives 0.5 s into the first one's wait. Only one game over may follow,
    // and it carries the later reason, BOMB_BLAST.
    ui->TryRescueGame(GameOverReason::BOMB_BLAST);
    Seconds(2);
    EXPECT_EQ(gameOvers, 1);
    EXPECT_EQ(links().gameOverData->reason, GameOverReason::BOMB_BLAST);

    // Leaving the game during the wait: the next game never sees that failure.
    links().screenStack.clear();
    ui->TryRescueGame(GameOverReason::GRID_FILLED);
    Seconds(0.5);
    // The start resets the session with the failure still pending. The next 2 s outlast the wait,
    // so a decision left over from the old game would show up as a second game over.
    StartEndless(GameMode::Classic);
    Seconds(2);
    GamePlayUI::OnGameOverEvent.Remove(this);
    EXPECT_EQ(gameOvers, 1);
    EXPECT_TRUE(links().screenStack.empty());
}

TEST_F(GameSession, WinningAdvancesCurrentLevelOnlyForTheCurrentLevelUpTo300) {
    struct Case {
        int stored;
        int won;
        int expected;
        bool reward;
    } cases[] = {{5, 5, 6, true},
                 {5, 3, 5, false},  // replaying an earlier level
                 {1, 1, 2, true},
                 {299, 299, 300, true},
                 {300, 300, 300, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.stored) + " won " + std::to_string(c.won));
        store.SetInt("CurrentLevel", c.stored);
        // A non-zero count is planted so that the reset to 0 on a win can be seen.
        store.SetInt("freqToWinLevel" + std::to_string(c.won), 4);
        // Level 1 is loaded in every case just to put the session in level mode; the level number
        // is replaced afterwards.
        StartLevel(1);
        ui->level = c.won;  // the displayed number; any record will do for the bookkeeping
        ui->gameWinReward = false;
        ui->isGameWon = true;
        ui->OnGameWin();
        EXPECT_EQ(store.GetInt("CurrentLevel"), c.expected);
        EXPECT_EQ(ui->gameWinReward, c.reward);
        // The default of -1 tells a count stored as 0 from a key that was deleted.
        EXPECT_EQ(store.GetInt("freqToWinLevel" + std::to_string(c.won), -1), 0);
        EXPECT_TRUE(links().IsShown("GameWin"));
        EXPECT_FALSE(links().trayShown);
    }
    // An endless game never touches the campaign.
    store.SetInt("CurrentLevel", 7);
    StartEndless(GameMode::Classic);
    // The level matches the stored one, so the mode is the only thing that keeps CurrentLevel from
    // moving to 8.
    ui->level = 7;
    ui->OnGameWin();
    EXPECT_EQ(store.GetInt("CurrentLevel"), 7);
}

TEST_F(GameSession, LostLevelCountsAnAttempt) {
    StartLevel(2);
    ui->TryRescueGame(GameOverReason::OUT_OF_MOVE);
    Seconds(1.6);
    // Turning the rescue down makes the loss final. The count starts with no stored key, so the
    // first loss writes 1.
    ui->OnRescueCancelled();
    EXPECT_EQ(store.GetInt("freqToWinLevel2"), 1);
    EXPECT_TRUE(links().IsShown("GameOver"));
}

TEST_F(GameSession, RestartDeletesTheSavedGameAndStartsAfresh) {
    store.SetString("gameProgress_Classic", ProgressData{}.ToJson());
    StartEndless(GameMode::Classic);
    EXPECT_TRUE(ui->progressData.has_value());
    // The start above proved that the save gets resumed, so an empty progressData here shows that
    // the restart removed it first.
    ui->RestartGame();
    EXPECT_FALSE(ui->progressData.has_value());
    EXPECT_EQ(gamePlay->BoardSize(), 8);
}

TEST_F(GameSession, ResumeRestoresBoardCellsLinesAndRescue) {
    ProgressData saved;
    // The first two literals join into one row of nine cells, one more than the board is wide, so
    // the last is dropped. The second row has a single cell, and the cells it lacks must come out
    // empty.
    saved.gridData = {
        "True-Empty,False-b3,true-b3,maybe-b2,True-Empty,True-Empty,True-Empty,"
        "True-Empty,False-b1",
        "False-b6"};
    // This adds seven rows to the two above, nine in all for a board of eight.
    for (int r = 2; r < 9; ++r) saved.gridData.push_back("False-b4");  // a ninth row is skipped
    saved.totalLinesCompleted = 12;
    saved.rescueDone = true;
    store.SetString("gameProgress_Classic", saved.ToJson());
    StartEndless(GameMode::Classic);
    EXPECT_EQ(ui->totalLinesCompleted, 12);
    EXPECT_TRUE(ui->rescueDone);
    const auto& row0 = gamePlay->GetEntireRow(0);
    ASSERT_EQ(row0.size(), 8u);
    EXPECT_TRUE(row0[0]->IsEmpty());
    EXPECT_TRUE(row0[1]->IsPlaced());
    EXPECT_EQ(row0[1]->assignedSpriteTag, "b3");
    EXPECT_TRUE(row0[2]->IsEmpty());   // "true" in any letter case means empty
    EXPECT_TRUE(row0[3]->IsPlaced());  // an unknown flag fills the cell
    EXPECT_TRUE(gamePlay->GetBlock(1, 0)->IsPlaced());
    EXPECT_TRUE(gamePlay->GetBlock(1, 1)->IsEmpty());
    EXPECT_TRUE(gamePlay->GetBlock(7, 0)->IsPlaced());
    // A filled cell has its collider off, so hit tests find free cells only. Restoring has to set
    // this along with the block, or pieces could be dropped on filled cells.
    EXPECT_FALSE(row0[1]->thisCollider->enabled());
    EXPECT_TRUE(row0[0]->thisCollider->enabled());
}

TEST_F(GameSession, BoardBecomesReadyHalfASecondAfterItIsBuilt) {
    StartEndless(GameMode::Classic);
    // StartEndless has already run one frame here, so being built and being ready are separate
    // states.
    EXPECT_FALSE(gamePlay->isBoardReady);
    Seconds(0.5);
    EXPECT_TRUE(gamePlay->isBoardReady);
    ui->ResetGame();
    EXPECT_FALSE(gamePlay->isBoardReady);
    EXPECT_TRUE(gamePlay->allRows.empty());
}

}  // namespace
