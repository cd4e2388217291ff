// The game session: start, Timed clock, end of game, win, pause, reset and restart.
#include "game/GamePlayUI.h"

#include "data/SharedSettings.h"
#include "game/BlockShape.h"
#include "game/BlockShapesController.h"
#include "game/BoardGenerator.h"
#include "game/GamePlay.h"
#include "game/GameSessionRules.h"
#include "game/TimeModeProgresssBar.h"
#include "level/TargetController.h"
#include "platform/GameObject.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "services/AnalyticsManager.h"
#include "services/SocialEventsManager.h"

namespace Orvane {

// Runs one game from start to outcome, reaching screens, saves and counters mostly through a links
// object that is never null. StartGamePlay picks the mode or level settings, looks for a saved
// game, builds the board from it and then raises the started event. A failure enters
// TryRescueGame, waits in a coroutine and ends in a rescue offer, a game over or nothing.
// ResetGame clears per-game state that StartGamePlay leaves alone, so it has to run before a new
// game replaces an old one; RestartGame shows the full order: clear the record, reset, start.
GamePlayUI::GamePlayUI() : m_links(std::make_unique<GameSessionLinks>()) {
    m_links->session = this;
}

// Takes ownership and replaces a null argument with a default object, so the other methods can use
// m_links without a check. The back pointer is set again because each links object carries its
// own.
void GamePlayUI::SetLinks(std::unique_ptr<GameSessionLinks> links) {
    if (!links) links = std::make_unique<GameSessionLinks>();
    m_links = std::move(links);
    m_links->session = this;
}

void GamePlayUI::Awake() {
    // Settings assigned before Awake are kept; an unset pointer falls back to the shared ones.
    if (!gamePlaySettings) gamePlaySettings = &SharedSettings::GetGamePlaySettings();
    // A non-zero debugTest overwrites the stored campaign level, the same value that OnGameWin
    // reads to decide on an unlock.
    if (debugTest != 0) engine::PlayerPrefs::SetInt("CurrentLevel", debugTest);
}

const LevelSO& GamePlayUI::levels() const {
    return levelSO ? *levelSO : SharedSettings::GetLevelSettings();
}

const GamePlaySettings& GamePlayUI::settings() const {
    // Serves callers that come before Awake has filled the pointer. It is static because a
    // reference to it is returned and must outlive the call.
    static const GamePlaySettings defaults;
    return gamePlaySettings ? *gamePlaySettings : defaults;
}

float GamePlayUI::RealTimeNow() const {
    return static_cast<float>(scene().time().realtimeSinceStartup);
}

const GameModeSettings& GamePlayUI::GetCurrentModeSettings() const {
    return GameSessionRules::ModeSettingsFor(settings(), currentGameMode);
}

int GamePlayUI::GetRemainingTimer() const {
    // Outside Timed, or without a clock, the answer is 0, so a snapshot of another mode stores 0
    // as its remaining time.
    if (currentGameMode != GameMode::Timed || !timeModeProgresssBar) return 0;
    return timeModeProgresssBar->GetRemainingTimer();
}

std::string GamePlayUI::GetGameModeText(GameMode mode) const {
    return GameSessionRules::GetGameModeText(mode, level);
}

bool GamePlayUI::CheckGuideScreenForLevel() const {
    // levelToLoad selects the record, while level is the number used for counters, unlocks and
    // analytics; keep the two apart. A missing record simply means no guide.
    const Level* l = levels().GetLevel(levelToLoad);
    return l && l->guide.enabled;
}

// With a missing level record it returns before the mode, the board or any event is touched, so
// the previous state stays in place except for the power-up count.
void GamePlayUI::StartGamePlay(GameMode mode) {
    auto& links = *m_links;
    m_NumberOfTimesPowerUpsUse = 0;
    if (mode == GameMode::Level) {
        const Level* record = levels().GetLevel(levelToLoad);
        if (!record) {
            // Only values from levelToLoadInfo should arrive here; anything else starts nothing.
            engine::Log::Error("GamePlayUI: no level record {} (level {})", levelToLoad, level);
            return;
        }
        engine::PlayerPrefs::SetInt(
            "AttemptsToPlayLevelWithoutAds",
            engine::PlayerPrefs::GetInt("AttemptsToPlayLevelWithoutAds") - 1);
        currentGameMode = GameMode::Level;
        currentLevel = *record;
        currentModeSettings = currentLevel.Mode.GameModeSettings;
        if (gamePlay) {
            gamePlay->allShapes.clear();
            // The global offset shifts the limit of every level: maxMoves 20 with an offset of 5
            // allows 25 moves.
            gamePlay->maxMovesAllowed =
                currentModeSettings.maxMoves + settings().globalLevelModeMaxMovesOffset;
            links.ShowMovesCounter(gamePlay->maxMovesAllowed);
        }
        links.PutGoalPanelInFront(true);
        TargetController::Instance()->InitializeTargets(currentLevel.Goal);
        // Drops any Level record now, so the lookup further down finds nothing and a level starts
        // from its beginning.
        links.DeleteProgress(GameMode::Level);
        m_levelStartingTime = RealTimeNow();
    } else {
        currentGameMode = mode;
        // The lookup goes by currentGameMode, so the mode must be assigned first.
        currentModeSettings = GetCurrentModeSettings();
        links.PutGoalPanelInFront(false);
    }

    // The goal panel takes the score's place in a level.
    if (scorePanel) scorePanel->SetActive(currentGameMode != GameMode::Level);
    if (targetPanel) targetPanel->SetActive(currentGameMode == GameMode::Level);
    if (powerUpsPanel) powerUpsPanel->SetActive(currentGameMode == GameMode::Level);
    links.ShowTray(true);

    progressData.reset();
    if (links.HasGameProgress(currentGameMode))
        progressData = links.GetGameProgress(currentGameMode);
    // A record can exist and still come back empty when its text cannot be read; resume is then
    // null and the game starts fresh. The pointer looks into progressData, which must not be reset
    // while this method runs.
    const ProgressData* resume = progressData ? &*progressData : nullptr;

    if (boardPanel) boardPanel->SetActive(true);
    if (gamePlay && gamePlay->boardGenerator) gamePlay->boardGenerator->GenerateBoard(resume);

    if (timeModeProgresssBar) {
        if (currentGameMode == GameMode::Timed) {
            timeModeProgresssBar->gameObject()->SetActive(true);
            // The full time is set even for a resumed game; only the running value comes from the
            // record. With 60 seconds configured and 25 saved, initialTime is 60 and the timer is
            // set to 25.
            timeModeProgresssBar->initialTime = timeModeInitialTimer();
            timeModeProgresssBar->SetTimer(resume ? static_cast<float>(resume->remainingTimer)
                                                  : timeModeInitialTimer());
            timeModeProgresssBar->StartTimer();
        } else {
            timeModeProgresssBar->StopTimer();
            timeModeProgresssBar->gameObject()->SetActive(false);
        }
    }

    // There is no else branch: a fresh game relies on ResetGame having cleared these two values.
    if (resume) {
        totalLinesCompleted = resume->totalLinesCompleted;
        rescueDone = resume->rescueDone;
    }

    engine::Log::Debug("game started: {} on {} x {}{}", ToString(currentGameMode),
                       BoardSideLength(currentModeSettings.boardSize),
                       BoardSideLength(currentModeSettings.boardSize), resume ? " (resumed)" : "");
    // Raised once the saved totals are back in place. GameProgressTracker answers by creating a
    // blank record, which is what allows later saves.
    OnGameStartedEvent.Raise(currentGameMode);

    // Counted before the analytics call, so the number reported includes this start.
    links.UpdateGameModePlayedCount(mode);
    if (auto* analytics = ::AnalyticsManager::InstanceIfExists())
        analytics->GamePlayedEvent(mode, engine::PlayerPrefs::GetInt(
                                             "gameModePlayedCount_" + ToString(mode), 0));
    if (mode == GameMode::Classic)
        if (auto* social = SocialEventsManager::InstanceIfExists()) social->ClassicModePlayed();
    if (currentGameMode == GameMode::Timed) links.ShowTimeModeTip();
}

bool GamePlayUI::CanRescueGame() const {
    return GameSessionRules::CanRescueGame(rescueDone, currentModeSettings);
}

void GamePlayUI::TryRescueGame(GameOverReason reason) {
    currentGameOverReason = reason;
    // One decision per failure: a second failure inside the wait only updates the reason.
    if (m_endingRoutine) return;
    m_endingRoutine = StartCoroutine(EndOfGameSequence());
}

engine::Routine GamePlayUI::EndOfGameSequence() {
    co_await engine::WaitForSeconds{GameSessionRules::kEndOfGameWait};
    // Cleared ahead of every exit, so IsEnding turns false and a later failure can start a new
    // wait even when this decision is dropped.
    m_endingRoutine = 0;
    auto& links = *m_links;
    // A level whose last goal was met meanwhile is won (its finale may still be running).
    const auto* goals = ::TargetController::InstanceIfExists();
    const bool won = isGameWon || (currentGameMode == GameMode::Level && goals && goals->isAllTargetsCollected);
    const auto decision = GameSessionRules::DecideEndOfGame(won, CanRescueGame());
    if (decision == GameSessionRules::EndOfGame::Dropped) co_return;
    // A rescue or game-over screen already up owns the outcome.
    if (links.IsRescueOrGameOverShown()) co_return;
    // The record goes before the rescue is offered, so quitting at that screen leaves no failed
    // game to resume. A successful rescue has it written again.
    links.ClearProgressData(currentGameMode);
    links.ReturnShapesToSlots();
    if (decision == GameSessionRules::EndOfGame::OfferRescue)
        links.ShowRescueScreen(currentGameOverReason);
    else
        OnGameOver();
}

void GamePlayUI::OnRescueSuccessful() {
    auto& links = *m_links;
    links.RunRescueAction(currentGameOverReason);
    // Set before the save is requested, because the snapshot copies this flag and a resumed game
    // must still know that its rescue was used.
    rescueDone = true;
    links.SaveProgressExplicitly();
    links.RefreshTrayAfterRescue();
    links.HideRescueScreen();
    ResumeGame();
}

void GamePlayUI::OnGameOver() {
    auto& links = *m_links;
    OnGameOverEvent.Raise(currentGameMode);
    // Must be set before LevelReport, which subtracts the starting time from it.
    m_levelCompletingTime = RealTimeNow();
    auto* analytics = ::AnalyticsManager::InstanceIfExists();
    if (analytics) analytics->GameLooseEvent(currentGameMode, level, NumberOfMoves());
    if (currentGameMode == GameMode::Level) {
        // This attempt is counted before LevelReport reads the count, so a first loss on a level
        // reports 1.
        links.UpdateFreqToWinLevel(level);
        if (analytics) {
            analytics->OutOfMoveEvent(level, NumberOfMoves(), ShapesInHand());
            analytics->LevelEvent(level, false, "Lose", LevelReport());
        }
    }
    links.ShowGameOverScreen(currentGameOverReason, links.GetScore(), totalLinesCompleted,
                             currentGameMode);
}

void GamePlayUI::OnGameWin() {
    auto& links = *m_links;
    OnGameWinEvent.Raise(currentGameMode);
    // Only a campaign win unlocks; an endless game never touches the campaign.
    if (currentGameMode == GameMode::Level) {
        // With nothing stored, the campaign counts as being at level 1. The store is written only
        // when the rules grant the reward, so other wins leave it as it is.
        const int stored = engine::PlayerPrefs::GetInt("CurrentLevel", 1);
        const auto unlock = GameSessionRules::UnlockAfterWin(stored, level);
        if (unlock.gameWinReward) {
            engine::PlayerPrefs::SetInt("CurrentLevel", unlock.currentLevel);
            gameWinReward = true;
        }
    }
    links.ShowTray(false);
    if (powerUpsPanel) powerUpsPanel->SetActive(false);
    links.EnableInput();
    links.ShowWinScreen();
    m_levelCompletingTime = RealTimeNow();
    auto* analytics = ::AnalyticsManager::InstanceIfExists();
    if (analytics) analytics->GameWinEvent(currentGameMode, level, NumberOfMoves());
    if (currentGameMode == GameMode::Level) {
        links.UpdateFreqToWinLevel(level);
        // The attempt count is read after this win has been counted, before it is reset.
        if (analytics) analytics->LevelEvent(level, true, "Win", LevelReport());
        if (auto* social = SocialEventsManager::InstanceIfExists()) social->LevelCompleted(level);
        links.ResetFreqToWinLevel(level);
    }
}

int GamePlayUI::NumberOfMoves() const { return gamePlay ? gamePlay->NumberOfMoves() : 0; }

std::vector<std::optional<std::string>> GamePlayUI::ShapesInHand() const {
    std::vector<std::optional<std::string>> shapes;
    BlockShapesController* tray = gamePlay ? gamePlay->blockShapeController : nullptr;
    if (!tray) return shapes;
    // One entry per slot, so the index is the slot number and an empty slot keeps its place.
    // Without a tray the list has no entries at all.
    for (int slot = 0; slot < BlockShapesController::kSlotCount; ++slot) {
        const BlockShape* shape = tray->ShapeInSlot(slot);
        if (shape)
            shapes.emplace_back(ToString(shape->GetBlockShapeType()) + " Rotated by " +
                                std::to_string(shape->Rotation()));
        else
            shapes.emplace_back(std::nullopt);
    }
    return shapes;
}

::AnalyticsManager::LevelFacts GamePlayUI::LevelReport() const {
    ::AnalyticsManager::LevelFacts facts;
    facts.numberOfMoves = NumberOfMoves();
    facts.numberOfPowerUpsUsed = m_NumberOfTimesPowerUpsUse;
    facts.timeToCompleteLevel = GetTimeToCompleteLevel();
    // This is the key of GameProgressTracker's attempt counter, spelled out again; a change to
    // that prefix has to be made here too.
    facts.numberOfAttemptToWin =
        engine::PlayerPrefs::GetInt("freqToWinLevel" + std::to_string(level), 0);
    return facts;
}

void GamePlayUI::OnPauseButtonPressed() {
    auto& links = *m_links;
    if (!links.CanInput()) return;
    links.PlayButtonFeedback();
    // Feedback has already played, so the press is acknowledged even when the rules, given the
    // mode and the time left, refuse to pause.
    if (!GameSessionRules::PauseButtonOpensPause(currentGameMode, GetRemainingTimer())) return;
    links.ShowPauseScreen();
}

// Changes no state here; whatever must stand still during a pause has to listen for the event and
// its true or false.
void GamePlayUI::PauseGame() { OnGamePausedEvent.Raise(currentGameMode, true); }

void GamePlayUI::ResumeGame() { OnGamePausedEvent.Raise(currentGameMode, false); }

void GamePlayUI::ResetGame() {
    // The last move of the game being replaced must reach its own mode's record first.
    m_links->FlushPendingSave();
    // A failure still waiting for its decision belongs to the game being thrown away.
    if (m_endingRoutine) {
        StopCoroutine(m_endingRoutine);
        // Zeroed by hand because a stopped routine does not reach its own reset. A stale id would
        // make TryRescueGame ignore failures in the next game.
        m_endingRoutine = 0;
    }
    progressData.reset();
    totalLinesCompleted = 0;
    rescueDone = false;
    isGameWon = false;
    if (gamePlay) gamePlay->ResetGame();
    // The goals of the game being thrown away go before any new game is loaded.
    if (TargetController* goals = TargetController::InstanceIfExists())
        goals->DestroyTargetsOnReloadLevel();
    m_links->ResetScore();
}

void GamePlayUI::RestartGame() {
    // Clearing first also cancels a waiting save, so the flush in ResetGame has nothing to write
    // and StartGamePlay finds no record to resume.
    m_links->ClearProgressData(currentGameMode);
    ResetGame();
    StartGamePlay(currentGameMode);
}

}  // namespace Orvane
