// The controller of one game: picks the mode's settings or the level, has the board built,
// restores an unfinished game, runs the Timed clock and owns the outcome (rescue, game over,
// win, pause, restart, reset). Publishes the five game events.
#pragma once

#include "data/GamePlaySettings.h"
#include "data/LevelSO.h"
#include "game/GameSessionLinks.h"
#include "game/ProgressData.h"
#include "platform/Event.h"
#include "platform/Routine.h"
#include "platform/Singleton.h"
#include "services/AnalyticsManager.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Orvane {

class GamePlay;
class BoardGenerator;
class TimeModeProgresssBar;
class ScoreManager;

class GamePlayUI : public engine::Singleton<GamePlayUI> {
public:
    static inline engine::Event<GameMode> OnGameStartedEvent;
    static inline engine::Event<> OnShapePlacedEvent;
    static inline engine::Event<GameMode> OnGameOverEvent;
    static inline engine::Event<GameMode> OnGameWinEvent;
    static inline engine::Event<GameMode, bool> OnGamePausedEvent;

    GamePlay* gamePlay = nullptr;
    ScoreManager* scoreManager = nullptr;
    engine::GameObject* scorePanel = nullptr;
    engine::GameObject* targetPanel = nullptr;
    engine::GameObject* powerUpsPanel = nullptr;
    engine::GameObject* boardPanel = nullptr;  // the board, shown when a game starts
    std::optional<ProgressData> progressData;
    TimeModeProgresssBar* timeModeProgresssBar = nullptr;
    const LevelSO* levelSO = nullptr;  // the shared campaign, read at its first use, unless set
    GameModeSettings currentModeSettings;
    GameMode currentGameMode = GameMode::Classic;
    const GamePlaySettings* gamePlaySettings = nullptr;
    bool isGameWon = false;
    int totalLinesCompleted = 0;
    bool rescueDone = false;
    GameOverReason currentGameOverReason = GameOverReason::GRID_FILLED;
    Level currentLevel;
    int level = 1;
    int levelToLoad = 1;
    int debugTest = 0;
    bool gameWinReward = false;
    float m_levelStartingTime = 0;
    float m_levelCompletingTime = 0;

    // The managers and screens the session calls; defaults until their owners install theirs.
    GameSessionLinks& links() { return *m_links; }
    void SetLinks(std::unique_ptr<GameSessionLinks> links);

    int blockScore() const { return settings().blockScore; }
    int singleLineBreakScore() const { return settings().singleLineBreakScore; }
    int multiLineScoreMultiplier() const { return settings().multiLineScoreMultiplier; }
    float timeModeInitialTimer() const { return static_cast<float>(settings().initialTime); }
    float timeModeAddSecondsOnLineBreak() const {
        return static_cast<float>(settings().addSecondsOnLineBreak);
    }
    int blastModeCounter() const { return settings().blastModeCounter; }
    int addBombAfterMoves() const { return settings().addBombAfterMoves; }

    const GameModeSettings& GetCurrentModeSettings() const;
    BoardSize GetBoardSize() const { return currentModeSettings.boardSize; }
    float GetTimeToCompleteLevel() const { return m_levelCompletingTime - m_levelStartingTime; }
    int GetRemainingTimer() const;
    std::string GetGameModeText(GameMode mode) const;
    bool CheckGuideScreenForLevel() const;
    bool CheckMovesGuideScreenForLevel() const { return level == 3; }
    // Placements this game (the board's move counter).
    int NumberOfMoves() const;
    // What the tray holds, per slot: "Type Rotated by R", or nothing for an empty slot.
    std::vector<std::optional<std::string>> ShapesInHand() const;
    // Power-ups used this game; the power-up panel counts them.
    int m_NumberOfTimesPowerUpsUse = 0;

    void StartGamePlay(GameMode mode);
    void OnShapePlaced() { OnShapePlacedEvent.Raise(); }
    bool CanRescueGame() const;
    void TryRescueGame(GameOverReason reason);
    void OnRescueSuccessful();
    void OnRescueCancelled() { OnGameOver(); }
    void OnGameOver();
    void OnGameWin();
    void OnPauseButtonPressed();
    void PauseGame();
    void ResumeGame();
    void ResetGame();
    void RestartGame();

    bool IsRescueOrGameOverShown() const { return m_links->IsRescueOrGameOverShown(); }
    // True during the 1.5 s between a failure and its decision.
    bool IsEnding() const { return m_endingRoutine != 0; }

    GamePlayUI();

protected:
    void Awake() override;

private:
    ::AnalyticsManager::LevelFacts LevelReport() const;
    const GamePlaySettings& settings() const;
    const LevelSO& levels() const;
    engine::Routine EndOfGameSequence();
    float RealTimeNow() const;

    std::unique_ptr<GameSessionLinks> m_links;
    engine::RoutineId m_endingRoutine = 0;
};

}  // namespace Orvane
