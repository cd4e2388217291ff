// The game-over screen: the reason, the score and best score (a level, which scores nothing,
// names the level instead), retry, and the way back to the menus (in Level mode at the price of
// a life). Counts game overs for the review prompt.
#pragma once

#include "data/Enums.h"
#include "platform/Component.h"
#include "platform/Object.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace Orvane {

class GameOver : public engine::Behaviour {
public:
    engine::Ref<engine::Text> buttonLevelsText;
    engine::GameObject* btn_Menu = nullptr;
    engine::GameObject* btn_retry = nullptr;
    engine::GameObject* btn_tryLevels = nullptr;
    engine::GameObject* subSorryText = nullptr;
    engine::Ref<engine::Text> txtTitle;
    engine::Ref<engine::Text> txtScore;
    engine::Ref<engine::Text> txtBestScore;
    // The score and best-score rows, shown outside Level mode; `levelText` in their place in it.
    engine::GameObject* scorePanel = nullptr;
    engine::Ref<engine::Text> levelText;
    int rewardAmount = 0;
    int totalLinesCompleted = 0;
    int gameOverId = 0;

    static constexpr const char* kGameOverIdKey = "gameOverId";
    static constexpr const char* kFirstLevelShownKey = "firstLevelShown";
    static constexpr float kReviewDelay = 2;

    void SetGameData(GameOverReason reason, int score, int totalLinesCompleted, GameMode mode);
    void CheckForReview();
    void OnTryLevelbuttonPressed();
    void OnContinueButtonPressed();
    void OnRetryButtonPressed();
    void OnLevelsButtonPressed();
    void OnReplayButtonPressed();
    void ShowRewardAnimation();
    // The back key on "GameOver": as the levels or menu button, without the gate.
    void OnBackKey();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void LeaveGame();
};

}  // namespace Orvane
