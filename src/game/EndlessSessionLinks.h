// The session's calls into the tray, the score, the saved progress and the board's rescue
// actions, routed to those components.
#pragma once

#include "game/GameSessionLinks.h"

namespace Orvane {

class BlockShapesController;
class GamePlay;
class GamePlayUI;
class ScoreManager;

class EndlessSessionLinks : public GameSessionLinks {
public:
    // Installs links on the session that reach the board's tray and score.
    static EndlessSessionLinks* Install(GamePlayUI& session);

    bool HasGameProgress(GameMode mode) override;
    std::optional<ProgressData> GetGameProgress(GameMode mode) override;
    void DeleteProgress(GameMode mode) override;
    void ClearProgressData(GameMode mode) override;
    void SaveProgressExplicitly() override;
    void FlushPendingSave() override;
    void UpdateGameModePlayedCount(GameMode mode) override;
    void UpdateFreqToWinLevel(int level) override;
    void ResetFreqToWinLevel(int level) override;

    int GetScore() override;
    void ResetScore() override;
    void ShowTray(bool shown) override;
    void ReturnShapesToSlots() override;
    void RefreshTrayAfterRescue() override;
    void RunRescueAction(GameOverReason reason) override;

private:
    GamePlay* Board() const;
    BlockShapesController* Tray() const;
    ScoreManager* Score() const;
};

}  // namespace Orvane
