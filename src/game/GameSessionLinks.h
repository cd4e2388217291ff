// The session's calls into the screens and managers around it (tray, score, saved progress,
// end-of-game screens, input gate), gathered in one
// interface so each owner can install its real body. The default bodies are the least that
// keeps a game honest: the game still ends, and the screen it would show is visible in the
// session's state.
#pragma once

#include "data/Enums.h"
#include "data/Level.h"
#include "game/ProgressData.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Orvane {

class GamePlayUI;

class GameSessionLinks {
public:
    virtual ~GameSessionLinks() = default;

    // The session these links serve; set by GamePlayUI::SetLinks.
    GamePlayUI* session = nullptr;

    // Saved progress ("gameProgress_" + mode, "gameModePlayedCount_" + mode,
    // "freqToWinLevel" + level). The defaults read and write the keys directly.
    virtual bool HasGameProgress(GameMode mode);
    virtual std::optional<ProgressData> GetGameProgress(GameMode mode);
    virtual void DeleteProgress(GameMode mode);
    virtual void ClearProgressData(GameMode mode) { DeleteProgress(mode); }
    virtual void SaveProgressExplicitly() {}
    // A save still waiting for its delay is written now (the board is about to be replaced).
    virtual void FlushPendingSave() {}
    virtual void UpdateGameModePlayedCount(GameMode mode);
    virtual void UpdateFreqToWinLevel(int level);
    virtual void ResetFreqToWinLevel(int level);

    // Score and tray.
    virtual int GetScore() { return 0; }
    virtual void ResetScore() {}
    virtual void ShowTray(bool shown) { trayShown = shown; }
    virtual void ReturnShapesToSlots() {}
    virtual void RefreshTrayAfterRescue() {}
    // The board's rescue action for the reason (more time, single blocks, defused bombs, moves).
    virtual void RunRescueAction(GameOverReason reason) {}

    // Screens. The defaults keep a stack of screen names, as the screen controller does.
    virtual void ShowRescueScreen(GameOverReason reason);
    virtual void ShowGameOverScreen(GameOverReason reason, int score, int totalLinesCompleted,
                                    GameMode mode);
    virtual void HideRescueScreen() { PopScreen("RescueGame"); }
    virtual void ShowWinScreen();
    virtual void ShowPauseScreen();
    virtual bool IsRescueOrGameOverShown() const;
    // Leaving for a new game from the menus: every screen of the last one closes.
    virtual void CloseScreens() {
        screenStack.clear();
        gameOverData.reset();
    }
    virtual void ShowTimeModeTip() {}
    // The one-time tip when Blast drops its first bomb ("txtBombTip"); the default records it.
    virtual void ShowBombPlaceTip() { tipsShown.emplace_back("txtBombTip"); }
    virtual bool CanInput() { return true; }  // the 0.25 s input gate
    virtual void EnableInput() {}
    virtual void PlayButtonFeedback() {}
    virtual void ShowMovesCounter(int moves) { movesShown = moves; }
    // Score panel in front (endless modes) or goal panel in front (Level).
    virtual void PutGoalPanelInFront(bool goalsInFront) { goalPanelInFront = goalsInFront; }

    // Visible state of the default bodies.
    std::vector<std::string> screenStack;
    std::optional<GameOverReason> rescueReason;
    bool trayShown = true;
    bool goalPanelInFront = false;
    int movesShown = -1;
    std::vector<std::string> tipsShown;
    struct GameOverData {
        GameOverReason reason = GameOverReason::GRID_FILLED;
        int score = 0;
        int totalLinesCompleted = 0;
        GameMode mode = GameMode::Classic;
    };
    std::optional<GameOverData> gameOverData;

    // Screen stack bookkeeping for the defaults: push a name, pop it when hidden.
    void PushScreen(const std::string& name) { screenStack.push_back(name); }
    void PopScreen(const std::string& name);
    bool IsShown(std::string_view name) const;
};

}  // namespace Orvane
