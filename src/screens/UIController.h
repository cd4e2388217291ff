// The screen controller: every screen of the one scene, the stack of open screen names, the popup
// queue, the transitions between menus and play, the back key, tips and the moves counter.
//
// Adding a screen:
//   1. Build it once in the scene (src/scene), hidden, under the canvas, with its object name
//      exactly as the design names it ("RescueGame", "GameOver", ...). Give it an engine::Animator
//      with a "Close" state when it should animate out (UIExtentions waits 0.3 s for it).
//   2. Assign the matching field below (or add one) on UIController::Instance().
//   3. Show it with UIExtentions::Activate(screen, true) (pushed on the stack) and hide it with
//      UIExtentions::Deactivate(screen) (popped, at once or after the close animation).
//   4. Give it a row in ProcessBackButton when the back key should do something on it, and a
//      tap name in the README's list of buttons.
#pragma once

#include "data/Enums.h"
#include "platform/Math.h"
#include "platform/Routine.h"
#include "platform/Singleton.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
class Text;
class RectTransform;
class Transform;
}  // namespace engine

namespace Orvane {

class GamePlayUI;
class TopPanelWithModeContext;
class TipView;

class UIController : public engine::Singleton<UIController> {
public:
    // Screen names the stack, the back key and the transitions compare.
    static constexpr const char* kHomeScreen = "HomeScreen";
    static constexpr const char* kGamePlay = "GamePlay";
    static constexpr const char* kGameplayTutorial = "Gameplay_Tutorial";
    static constexpr const char* kLevelSelectionScreen = "LevelSelectionScreen";
    static constexpr const char* kGoalScreen = "GoalScreen";
    static constexpr const char* kGameQuitAndRetry = "GameQuitAndRetry";
    static constexpr const char* kSettings = "Settings";
    static constexpr const char* kConsentSetting = "ConsentSetting";
    static constexpr const char* kReviewAppScreen = "ReviewAppScreen";
    static constexpr const char* kSelectMode = "SelectMode";
    static constexpr const char* kRescueGame = "RescueGame";
    static constexpr const char* kPurchaseSuccessScreen = "PurchaseSuccessScreen";
    static constexpr const char* kCommonMessageScreen = "CommonMessageScreen";
    static constexpr const char* kDailyRewardScreen = "DailyRewardScreen";
    static constexpr const char* kGameOver = "GameOver";
    static constexpr const char* kGameWin = "GameWin";
    static constexpr const char* kSelectLangauge = "SelectLangauge";
    static constexpr const char* kGuideScreen = "GuideScreen";
    static constexpr const char* kMoreLivesScreen = "MoreLivesScreen";
    // The pause popup; the design leaves its name open.
    static constexpr const char* kPauseGame = "PauseGame";
    static constexpr const char* kSelectTheme = "SelectTheme";

    // Screens (assigned by the scene; a missing one makes its transitions skip it).
    engine::GameObject* homeScreen = nullptr;
    engine::GameObject* gameScreen = nullptr;
    engine::GameObject* gameScreen_Tutorial = nullptr;
    engine::GameObject* levelSelectionScreen = nullptr;
    engine::GameObject* topPanelWithHearts = nullptr;
    engine::GameObject* topPanelWithModeContext = nullptr;
    engine::GameObject* powerUpContextPanel = nullptr;
    engine::GameObject* goalScreen = nullptr;
    engine::GameObject* gameRetryAndQuitScreen = nullptr;
    engine::GameObject* settingScreen = nullptr;
    engine::GameObject* consentScreen = nullptr;
    engine::GameObject* reviewScreen = nullptr;
    engine::GameObject* selectModeScreen = nullptr;
    engine::GameObject* pauseGameScreen = nullptr;
    engine::GameObject* rescueGameScreen = nullptr;
    engine::GameObject* selectThemeScreen = nullptr;
    engine::GameObject* purchaseSuccessScreen = nullptr;
    engine::GameObject* commonMessageScreen = nullptr;
    engine::GameObject* dailyRewardScreen = nullptr;
    engine::GameObject* gameOverScreen = nullptr;
    engine::GameObject* gameWinScreen = nullptr;
    engine::GameObject* lanagueSelectionScreen = nullptr;
    engine::GameObject* currencyBalanceButton = nullptr;
    engine::GameObject* guideScreen = nullptr;
    engine::GameObject* movesGuideScreen = nullptr;
    engine::GameObject* healthPanel = nullptr;
    engine::GameObject* tipView = nullptr;
    engine::GameObject* boomrangHUD = nullptr;

    engine::GameObject* UICanvas = nullptr;
    engine::RectTransform* MenuCoinsIcon = nullptr;
    engine::Transform* RuntimeEffectSpawnParent = nullptr;
    engine::RectTransform* freeRewardPanelCoinSprite = nullptr;
    engine::GameObject* adsPanel = nullptr;
    engine::GameObject* adsOverTxt = nullptr;
    engine::GameObject* toastNotification = nullptr;
    engine::Text* txtGotReward = nullptr;
    engine::Text* movesCountTxt = nullptr;
    engine::Text* movesText = nullptr;

    // Parts of the game screen drawn behind or in front on leaving or entering play.
    engine::GameObject* scorePanel = nullptr;
    engine::GameObject* goalPanel = nullptr;
    engine::GameObject* gloveButton = nullptr;
    engine::GameObject* bombButton = nullptr;

    std::vector<std::string> screenStack;
    std::vector<std::string> orderedPopupStack;
    // The title the retry-and-quit screen shows ("Restart?" or "Quit?"), read when it opens.
    std::string gameRetryAndQuitTitle;

    // The goal screen's SetGoals(level), set by whoever builds the goal screen.
    std::function<void(int)> setGoals;
    // The level guide (set by the scene): whether level N's guide is still to be shown, and
    // showing it.
    std::function<bool(int level)> guideNeeded;
    std::function<void(int level)> showGuide;


    // Stack and popup queue.
    void Push(const std::string& name);
    void Pop(const std::string& name);
    std::string Peek() const;
    bool IsGamePlay() const;
    bool IsInStack(std::string_view name) const;
    void ShowConsentDialogue();
    void ShowDailyRewardsPopup();
    void ShowReviewPopup();
    void ShowDailogFromStack();

    // Transitions.
    void LoadGamePlay(GameMode mode);
    void LoadLevelSelectionScreen();
    void LoadGoalScreenFromLevelSelection(int levelNumber);
    void LoadGamePlayFromLevelSelection(GameMode mode, int levelNumber);
    void LoadFirstLevelFromHomeScreen();
    void LoadClassicFromTutorial();
    void OpenScreenFromTopPanel();
    void OpenHomeScreenFromModeSelection();
    void OpenHomeScreenFromGameOver();
    void OpenHomeScreenFromPauseGame();
    void LoadLevelSelectionScreenFromGameWin();
    void LoadLevelSelectionScreenFromGameOver();
    void OpenGameRetryAndQuit(const std::string& title);
    void OpenGameWinScreen();
    void OpenSettingsScreen();
    void OpenAppReviewScreen();
    void OpenLivesPanel();
    void OpenLanguageScreen();
    void OpenThemeScreen();
    void EnableCurrencyBalanceButton();
    void DisableCurrencyBalanceButton();
    void GameWinUIToggle();
    void DeactivateBoomRangHUD();
    void ShowGotRewardTip();
    void ShowAdNotAvailableToastNotification();
    engine::Transform* GetMaxMovesTransform() const;

    // Dialogs.
    void ShowMessage(const std::string& title, const std::string& message);
    void QuitGamePopup();
    void QuitGame();

    // Tips.
    void ShowTipAtPosition(engine::Vector2 position, engine::Vector2 anchor, const std::string& text,
                           float duration = 0);
    void ShowTipWithTextIdAtPosition(engine::Vector2 position, engine::Vector2 anchor,
                                     const std::string& textId, float duration = 0);
    void ShowTimeModeTip();
    void ShowBombPlaceTip();

    // The Level-mode moves counter ("LimitedMoves" scene only).
    void UpdateMovesCount(int val);

    void ProcessBackButton(const std::string& top);

    // The review prompt rules on a new session and on a game over (the running count).
    void CheckForReviewAppPopupOnLauch(int sessionCount);
    void CheckForReviewAppPopupOnGameOver(int gameOverCount);
    // Coin fly-ins: from `position` to `destinationPos`, or from the menu coin icon to
    // `position` when coins are paid.
    void PlayAddCoinsAnimationAtPosition(engine::Vector2 position, engine::Vector2 destinationPos,
                                         float delay, const std::vector<std::string>& sprites = {});
    void PlayDeductCoinsAnimation(engine::Vector2 position, float delay);

    // Where the program starts: the tutorial on a first start when it is enabled and built,
    // else the home screen. Runs once, when the controller wakes with the built scene (before the
    // first frame, so --mode and scripts find the home screen up and can leave it at once).
    void ShowStartScreen();

    static constexpr float kTransitionWait = 0.1f;
    static constexpr float kCloseAnimation = 0.3f;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    GamePlayUI* Session() const;
    TopPanelWithModeContext* PlayBar() const;
    void RemoveGoalDisplays();
    void BarSwapToPlay();
    void BarSwapToMenu();
    void SetGloveAndBombOrder(int order);
    void StartLevelOnGameScreen();
    // The session's level and record for a displayed level number; false when not in the
    // campaign.
    bool SetLevelToLoad(int levelNumber);
    void RunAfterWait(std::function<void()> fn);
    engine::Routine Delayed(float seconds, std::function<void()> fn);
    engine::Routine OpenScreenFromTopPanelSequence();
    void ShowFor(engine::GameObject* target, float seconds, const char* method);

    bool m_started = false;
};

}  // namespace Orvane
