// The screen stack, the popup queue, the transitions and the back-key table.
#include "screens/UIController.h"

#include "data/SharedSettings.h"
#include "economy/HealthController.h"
#include "game/GamePlayUI.h"
#include "level/TargetController.h"
#include "platform/Animator.h"
#include "platform/CanvasGroup.h"
#include "platform/Device.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "profile/InputManager.h"
#include "screens/CommonDialogueInfo.h"
#include "screens/GameRetryAndQuit.h"
#include "screens/ScreenKeys.h"
#include "screens/ScreenTexts.h"
#include "screens/TipView.h"
#include "screens/TopPanelWithModeContext.h"
#include "screens/UIExtentions.h"
#include "services/AnalyticsManager.h"
#include "services/DirectAdsManager.h"
#include "tween/OVTweenExtentions.h"
#include "tween/Vector3Tweener.h"

#include <algorithm>
#include <memory>

namespace Orvane {

namespace {

// Moves the program between its menus, play and popups by showing and hiding scene objects, while
// screenStack records the names of the open screens. The back key chooses its action from the name
// on top of that stack, so a screen's object name and its constant must agree. Popups wait in
// orderedPopupStack: the head is shown, and Pop brings up the next one when the head closes.
// Transitions into play swap the top bars, activate the game screen and then start the session.
// Delayed steps run either through RunAfterWait or through Invoke with a name registered in Awake.
constexpr const char* kLimitedMovesScene = "LimitedMoves";
constexpr float kQuitDelay = 0.5f;
constexpr float kNoticeSeconds = 2.0f;

// Null is skipped, so a transition still runs in a scene that lacks this object. Only the active
// flag is set here: a caller hiding a screen that is on the stack calls Pop as well.
void Hide(engine::GameObject* go) {
    if (go) go->SetActive(false);
}

void Show(engine::GameObject* go) {
    if (go) go->SetActive(true);
}

bool Shown(const engine::GameObject* go) { return UIExtentions::IsShown(go); }

}  // namespace

// Invoke finds these functions by the same strings further down, so a name has to change in both
// places. They are registered before the start screen is shown, which comes last.
void UIController::Awake() {
    scene().time().targetFrameRate = 60;
    RegisterMethod("QuitGameAfterDelay", [] { engine::Device::Current().MoveToBackground(); });
    RegisterMethod("ShowTimeModeTip2", [this] {
        ShowTipWithTextIdAtPosition({0, -1475}, {0.5f, 1}, "txtTimeTip2", 7);
        // Written only when the second tip appears, so a pair cut short after the first tip is
        // shown again next time.
        engine::PlayerPrefs::SetInt(ScreenKeys::kTimeTip, 1);
    });
    RegisterMethod("GameWinUIToggle", [this] {
        // With the ads panel already hidden, the text that replaces it is left as it is.
        if (Shown(adsPanel)) {
            Hide(adsPanel);
            Show(adsOverTxt);
        }
    });
    RegisterMethod("DeactivateBoomRangHUD", [this] { Hide(boomrangHUD); });
    RegisterMethod("HideGotRewardTip", [this] {
        if (txtGotReward) Hide(txtGotReward->gameObject());
    });
    RegisterMethod("HideToastNotification", [this] { Hide(toastNotification); });
    // The game screen is built shown, so its managers wake with the scene; play shows it again.
    if (gameScreen && !IsInStack(kGamePlay)) gameScreen->SetActive(false);
    ShowStartScreen();
}


// A first start is one where the tutorialShown key is absent. With the tutorial enabled and built,
// its screen opens and the method ends without writing the key. With the tutorial disabled, the
// key is written at once and home opens, so enabling it later does not bring it up for this
// player.
void UIController::ShowStartScreen() {
    if (m_started) return;
    m_started = true;
    if (!engine::PlayerPrefs::HasKey(ScreenKeys::kTutorialShown)) {
        const bool tutorialEnabled =
            SharedSettings::GetGamePlaySettings().tutorialModeSettings.modeEnabled;
        // A scene without a tutorial screen opens at home and leaves "tutorialShown" unset.
        if (tutorialEnabled && gameScreen_Tutorial) {
            Hide(topPanelWithHearts);
            Show(topPanelWithModeContext);
            Hide(homeScreen);
            UIExtentions::Activate(gameScreen_Tutorial, true);
            if (auto* bar = PlayBar()) bar->SetModeText(GameMode::Tutorial);
            if (auto* analytics = ::AnalyticsManager::InstanceIfExists()) {
                analytics->GameLaunchEvent();
                analytics->TutorialStartedEvent();
            }
            return;
        }
        if (!tutorialEnabled) engine::PlayerPrefs::SetInt(ScreenKeys::kTutorialShown, 1);
    }
    Show(topPanelWithHearts);
    UIExtentions::Activate(homeScreen, true);
    // The program's first picture is the home screen itself, not its opening.
    if (homeScreen)
        if (auto* animator = homeScreen->GetComponent<engine::Animator>();
            animator && animator->HasState("Shown"))
            animator->Play("Shown");
}

// --- Stack and queue -----------------------------------------------------------------------

void UIController::Push(const std::string& name) {
    // A name is held once at most, and pushing it again does not move it up: with HomeScreen and
    // GamePlay on the stack, pushing HomeScreen leaves GamePlay on top.
    if (!IsInStack(name)) screenStack.push_back(name);
}

// Takes the name out wherever it stands, not just from the top. A name that is not on the stack
// ends the call before the queue is touched, so popping twice is harmless and a popup still
// waiting its turn stays queued. With ConsentSetting and DailyRewardScreen queued, popping
// ConsentSetting removes it from both lists and shows DailyRewardScreen.
void UIController::Pop(const std::string& name) {
    auto it = std::find(screenStack.begin(), screenStack.end(), name);
    if (it == screenStack.end()) return;
    screenStack.erase(it);
    auto queued = std::find(orderedPopupStack.begin(), orderedPopupStack.end(), name);
    if (queued == orderedPopupStack.end()) return;
    orderedPopupStack.erase(queued);
    if (!orderedPopupStack.empty()) ShowDailogFromStack();
}

// An empty stack gives an empty string, which matches none of the screen names.
std::string UIController::Peek() const { return screenStack.empty() ? std::string() : screenStack.back(); }

bool UIController::IsGamePlay() const {
    // The object's own name is preferred over the constant.
    return gameScreen ? Peek() == gameScreen->name : Peek() == kGamePlay;
}

bool UIController::IsInStack(std::string_view name) const {
    return std::find(screenStack.begin(), screenStack.end(), name) != screenStack.end();
}

void UIController::ShowConsentDialogue() {
    orderedPopupStack.emplace_back(kConsentSetting);
    ShowDailogFromStack();
}

void UIController::ShowDailyRewardsPopup() {
    orderedPopupStack.emplace_back(kDailyRewardScreen);
    ShowDailogFromStack();
}

void UIController::ShowReviewPopup() {
    orderedPopupStack.emplace_back(kReviewAppScreen);
    ShowDailogFromStack();
}

// Shows the head of the queue but leaves it there; Pop removes it when its screen closes. The
// Shown test lets this be called after every addition: with the consent screen up, adding
// ReviewAppScreen finds the head already visible, and the review waits behind it.
void UIController::ShowDailogFromStack() {
    if (orderedPopupStack.empty()) return;
    const std::string& head = orderedPopupStack.front();
    engine::GameObject* screen = nullptr;
    if (head == kConsentSetting)
        screen = consentScreen;
    else if (head == kDailyRewardScreen)
        screen = dailyRewardScreen;
    else if (head == kReviewAppScreen)
        screen = reviewScreen;
    if (screen && !Shown(screen)) UIExtentions::Activate(screen, true);
}

// --- Helpers --------------------------------------------------------------------------------

GamePlayUI* UIController::Session() const {
    // Prefers the manager that lives under the game screen. If the known instance is missing or
    // sits elsewhere, the game screen's children are searched, and only then is the known instance
    // returned. The result can be null, so callers test it.
    GamePlayUI* manager = GamePlayUI::InstanceIfExists();
    if (gameScreen) {
        // The manager is one per scene: found under the game screen, it needs no search there.
        for (const engine::Transform* t = manager ? manager->transform() : nullptr; t; t = t->parent())
            if (t == gameScreen->transform()) return manager;
        if (auto* found = gameScreen->GetComponentInChildren<GamePlayUI>(true)) return found;
    }
    return manager;
}

TopPanelWithModeContext* UIController::PlayBar() const {
    return topPanelWithModeContext ? topPanelWithModeContext->GetComponent<TopPanelWithModeContext>()
                                   : nullptr;
}

void UIController::RemoveGoalDisplays() {
    if (auto* goals = ::TargetController::InstanceIfExists()) goals->DestroyTargetsOnReloadLevel();
}

void UIController::BarSwapToPlay() {
    Hide(topPanelWithHearts);
    Show(topPanelWithModeContext);
}

void UIController::BarSwapToMenu() {
    Hide(topPanelWithModeContext);
    Show(topPanelWithHearts);
}

// Callers pass 1 when a level starts and -1 on the way back to the menus.
void UIController::SetGloveAndBombOrder(int order) {
    for (engine::GameObject* go : {gloveButton, bombButton})
        if (go)
            if (auto* sr = go->GetComponent<engine::SpriteRenderer>()) sr->sortingOrder = order;
}

// The function is taken by value so that the coroutine holds its own copy across the wait; a
// reference would dangle once RunAfterWait has returned.
engine::Routine UIController::Delayed(float seconds, std::function<void()> fn) {
    co_await engine::WaitForSeconds{seconds};
    fn();
}

// Nothing in fn has happened yet when this returns. Whatever may change within the 0.1 s has to be
// read inside fn, and strings it needs must be captured by value.
void UIController::RunAfterWait(std::function<void()> fn) {
    StartCoroutine(Delayed(kTransitionWait, std::move(fn)));
}

// --- Transitions ----------------------------------------------------------------------------

void UIController::LoadGamePlay(GameMode mode) {
    GamePlayUI* session = Session();
    RemoveGoalDisplays();
    // Play can be entered from home or from mode selection, so both are closed.
    UIExtentions::Deactivate(homeScreen);
    UIExtentions::Deactivate(selectModeScreen);
    BarSwapToPlay();
    UIExtentions::Activate(gameScreen, true);
    if (auto* bar = PlayBar()) {
        bar->SetModeText(mode);
        bar->HideSettingsPopUp();
    }
    // The screens have already changed by now; without a session only the start of the game is
    // left out.
    if (!session) return;
    session->ResetGame();
    session->StartGamePlay(mode);
}

void UIController::LoadLevelSelectionScreen() {
    RunAfterWait([this] {
        UIExtentions::Deactivate(homeScreen);
        UIExtentions::Deactivate(selectModeScreen);
        BarSwapToMenu();
        UIExtentions::Activate(levelSelectionScreen, true);
    });
}

void UIController::LoadGoalScreenFromLevelSelection(int levelNumber) {
    RunAfterWait([this, levelNumber] {
        // The goal screen comes with the campaign's goals; until it is built the level starts
        // from the level map directly, as its play button would.
        if (!goalScreen) {
            // Already past the wait, and this call adds none, so the level starts at once.
            LoadGamePlayFromLevelSelection(GameMode::Level, levelNumber);
            return;
        }
        UIExtentions::Activate(goalScreen, true);
        if (setGoals) setGoals(levelNumber);
    });
}

// Displayed levels count from 1 and the table from 0: with 50 entries, level 1 reads entry 0,
// level 50 reads entry 49, and 0 or 51 is refused. A refusal, or a missing session, logs an error
// and leaves the session's level and record unchanged, so callers stop on false.
bool UIController::SetLevelToLoad(int levelNumber) {
    GamePlayUI* session = Session();
    const auto& map = SharedSettings::GetGamePlaySettings().levelToLoadInfo;
    if (!session || levelNumber < 1 || levelNumber > static_cast<int>(map.size())) {
        engine::Log::Error("UIController: level {} is not in the campaign (1 to {})", levelNumber,
                           map.size());
        return false;
    }
    session->level = levelNumber;
    session->levelToLoad = map[static_cast<std::size_t>(levelNumber - 1)];
    return true;
}

// The common end of both ways into a level. SetLevelToLoad must have succeeded before it, because
// the guide check below uses session->level. The guide comes after the restart, and when no
// guideNeeded function is set, the session's own check decides alone.
void UIController::StartLevelOnGameScreen() {
    GamePlayUI* session = Session();
    if (auto* bar = PlayBar()) bar->HideSettingsPopUp();
    Hide(powerUpContextPanel);
    UIExtentions::Activate(gameScreen, true);
    RemoveGoalDisplays();
    if (gameScreen)
        if (auto* animator = gameScreen->GetComponent<engine::Animator>())
            animator->SetTrigger("GamePlay");
    SetGloveAndBombOrder(1);
    if (!session) return;
    // Set before the restart, so that RestartGame runs with Level as the current mode.
    session->currentGameMode = GameMode::Level;
    session->RestartGame();
    // A level that introduces an obstacle explains it once, before its first move.
    if (showGuide && session->CheckGuideScreenForLevel() && (!guideNeeded || guideNeeded(session->level)))
        showGuide(session->level);
}

void UIController::LoadGamePlayFromLevelSelection(GameMode mode, int levelNumber) {
    // Checked before any screen is touched, so a refused level leaves the level map as it was.
    if (!SetLevelToLoad(levelNumber)) return;
    BarSwapToPlay();
    UIExtentions::Deactivate(levelSelectionScreen);
    // Must follow SetLevelToLoad, as the caption reads its number from the session.
    if (auto* bar = PlayBar()) bar->SetModeText(mode);
    StartLevelOnGameScreen();
    if (GamePlayUI* session = Session(); session && scene().name() == kLimitedMovesScene && movesGuideScreen &&
                                         session->CheckMovesGuideScreenForLevel() &&
                                         !engine::PlayerPrefs::HasKey(ScreenKeys::kMovesGuideShown)) {
        // The key is tested in the condition above and written as the guide opens, so the moves
        // guide comes up once and not on later starts.
        engine::PlayerPrefs::SetInt(ScreenKeys::kMovesGuideShown, 1);
        movesGuideScreen->SetActive(true);
    }
}

void UIController::LoadFirstLevelFromHomeScreen() {
    engine::PlayerPrefs::SetInt(ScreenKeys::kFirstLevelShown, 1);
    Show(topPanelWithModeContext);
    Hide(topPanelWithHearts);
    if (Shown(homeScreen)) UIExtentions::Deactivate(homeScreen);
    UIExtentions::Deactivate(gameOverScreen);
    if (!SetLevelToLoad(1)) return;
    if (auto* bar = PlayBar()) bar->SetModeText(GameMode::Level);
    StartLevelOnGameScreen();
}

void UIController::LoadClassicFromTutorial() {
    UIExtentions::Deactivate(gameScreen_Tutorial);
    // A missing or zero level becomes 1; a player who already has level 5 keeps it.
    if (engine::PlayerPrefs::GetInt(ScreenKeys::kCurrentLevel, 0) == 0)
        engine::PlayerPrefs::SetInt(ScreenKeys::kCurrentLevel, 1);
    BarSwapToPlay();
    if (auto* bar = PlayBar()) {
        bar->SetModeText(GameMode::Classic);
        bar->HideSettingsPopUp();
    }
    UIExtentions::Activate(gameScreen, true);
    if (gameScreen)
        if (auto* animator = gameScreen->GetComponent<engine::Animator>())
            animator->SetTrigger("GamePlay");
    GamePlayUI* session = Session();
    if (!session) return;
    // StartGamePlay, which takes a mode, is not used here, so the mode is set by hand before the
    // restart.
    session->currentGameMode = GameMode::Classic;
    session->RestartGame();
}

void UIController::OpenScreenFromTopPanel() { StartCoroutine(OpenScreenFromTopPanelSequence()); }

// Leaves the level map or a running game, one step back. A Level session is reset before the wait,
// and the screens change after it. From a level the way leads to the level map, from other modes
// or the map itself to home. With any other screen on top, no screen changes.
engine::Routine UIController::OpenScreenFromTopPanelSequence() {
    GamePlayUI* session = Session();
    if (session && session->currentGameMode == GameMode::Level) session->ResetGame();
    co_await engine::WaitForSeconds{kTransitionWait};
    // Read after the wait, so the branches act on the screen that is open by then. It is a copy,
    // so it stays valid while names are popped below.
    const std::string top = Peek();
    if (top == kLevelSelectionScreen) {
        Hide(topPanelWithHearts);
        UIExtentions::Deactivate(levelSelectionScreen);
        UIExtentions::Activate(homeScreen, true);
        Show(topPanelWithHearts);
    } else if (top == kGamePlay || top == kGameQuitAndRetry) {
        for (engine::GameObject* go : {scorePanel, goalPanel})
            if (go)
                if (auto* sr = go->GetComponent<engine::SpriteRenderer>()) sr->sortingOrder = -1;
        SetGloveAndBombOrder(-1);
        // Fetched again, since the pointer taken before the wait may be out of date.
        session = Session();
        if (session && session->currentGameMode == GameMode::Level) {
            UIExtentions::Deactivate(gameScreen);
            BarSwapToMenu();
            UIExtentions::Activate(levelSelectionScreen, true);
        } else {
            // Hide with Pop takes the game away at once, where Deactivate may wait for a close
            // animation before it pops.
            Hide(gameScreen);
            Pop(kGamePlay);
            Hide(topPanelWithModeContext);
            if (Shown(tipView)) UIExtentions::Deactivate(tipView);
            Show(topPanelWithHearts);
            UIExtentions::Activate(homeScreen, true);
        }
        // The retry-and-quit screen asked for this; it closes with the game.
        if (top == kGameQuitAndRetry) UIExtentions::Deactivate(gameRetryAndQuitScreen);
    }
}

void UIController::OpenHomeScreenFromModeSelection() {
    RunAfterWait([this] {
        UIExtentions::Deactivate(selectModeScreen);
        UIExtentions::Activate(homeScreen, true);
    });
}

// Everything happens within this call, without the 0.1 s wait. The game and game-over names are
// both popped before home is activated, so neither can remain above it for the back key to find.
void UIController::OpenHomeScreenFromGameOver() {
    if (GamePlayUI* session = Session()) session->ResetGame();
    Hide(topPanelWithHearts);
    Hide(topPanelWithModeContext);
    Hide(gameScreen);
    Pop(kGamePlay);
    Hide(gameOverScreen);
    Pop(kGameOver);
    Show(topPanelWithHearts);
    UIExtentions::Activate(homeScreen, true);
    // The program's first picture is the home screen itself, not its opening.
    if (homeScreen)
        if (auto* animator = homeScreen->GetComponent<engine::Animator>();
            animator && animator->HasState("Shown"))
            animator->Play("Shown");
}

void UIController::OpenHomeScreenFromPauseGame() {
    // The session is reset right away, while the screens change 0.1 s later.
    if (GamePlayUI* session = Session()) session->ResetGame();
    RunAfterWait([this] {
        UIExtentions::Deactivate(gameScreen);
        UIExtentions::Deactivate(pauseGameScreen);
        BarSwapToMenu();
        UIExtentions::Activate(homeScreen, true);
    });
}

// Hides and pops the win screen and the game directly, so no close animation delays the level map
// and the back key finds neither name afterwards.
void UIController::LoadLevelSelectionScreenFromGameWin() {
    if (GamePlayUI* session = Session()) session->ResetGame();
    Hide(gameWinScreen);
    Pop(kGameWin);
    Hide(gameScreen);
    Pop(kGamePlay);
    BarSwapToMenu();
    UIExtentions::Activate(levelSelectionScreen, true);
    SetGloveAndBombOrder(-1);
}

// The back key may already have begun closing the game-over screen. Hide then ends any animation
// still running, and popping a name that is gone does nothing.
void UIController::LoadLevelSelectionScreenFromGameOver() {
    Hide(gameOverScreen);
    Pop(kGameOver);
    if (GamePlayUI* session = Session()) session->ResetGame();
    Hide(gameScreen);
    Pop(kGamePlay);
    BarSwapToMenu();
    UIExtentions::Activate(levelSelectionScreen, true);
    SetGloveAndBombOrder(-1);
}

void UIController::OpenGameRetryAndQuit(const std::string& title) {
    RunAfterWait([this, title] {
        // Stored before the screen is activated, because the screen reads it as it opens.
        gameRetryAndQuitTitle = title;
        if (!gameRetryAndQuitScreen) return;
        UIExtentions::Activate(gameRetryAndQuitScreen, true);
        if (auto* screen = gameRetryAndQuitScreen->GetComponent<GameRetryAndQuit>())
            screen->SetTitleText(title);
    });
}

void UIController::OpenGameWinScreen() {
    RunAfterWait([this] {
        // A new game started within the wait (a script or bot starts at once) owns the screen.
        if (GamePlayUI* session = Session(); session && !session->isGameWon) return;
        Show(gameWinScreen);
    });
}

void UIController::OpenSettingsScreen() {
    RunAfterWait([this] { UIExtentions::Activate(settingScreen, true); });
}

void UIController::OpenAppReviewScreen() {
    RunAfterWait([this] { Show(reviewScreen); });
}

void UIController::OpenLivesPanel() {
    HealthController* health = HealthController::Instance();
    // Opens only below the maximum: with maxEnergy 5, a health of 5 is above 4 and returns, while
    // 4 is not and opens the panel. Without a HealthController the panel opens too.
    if (health && health->GetCurrentHealth() > health->maxEnergy - 1) return;
    RunAfterWait([this] { UIExtentions::Activate(healthPanel, true); });
}

void UIController::OpenLanguageScreen() { UIExtentions::Activate(lanagueSelectionScreen, true); }

void UIController::OpenThemeScreen() {
    UIExtentions::Activate(selectThemeScreen, true);
    EnableCurrencyBalanceButton();
}

void UIController::EnableCurrencyBalanceButton() {
    if (!currencyBalanceButton) return;
    Show(currencyBalanceButton);
    if (auto* group = currencyBalanceButton->GetComponent<engine::CanvasGroup>())
        UITween::OVTweenExtentions::SetAlpha(group, 1, kCloseAnimation);
}

void UIController::DisableCurrencyBalanceButton() {
    // The theme and purchase-success screens both need the balance, so it stays while either one
    // is shown.
    if (Shown(selectThemeScreen) || Shown(purchaseSuccessScreen)) return;
    if (!Shown(currencyBalanceButton)) return;
    // Fades the alpha to 0 over 0.3 s; the object itself is left active by this method.
    if (auto* group = currencyBalanceButton->GetComponent<engine::CanvasGroup>())
        UITween::OVTweenExtentions::SetAlpha(group, 0, kCloseAnimation);
}

void UIController::GameWinUIToggle() { Invoke("GameWinUIToggle", 0.5f); }

void UIController::DeactivateBoomRangHUD() { Invoke("DeactivateBoomRangHUD", 0.9f); }

void UIController::ShowGotRewardTip() {
    if (!txtGotReward) return;
    Show(txtGotReward->gameObject());
    Invoke("HideGotRewardTip", kNoticeSeconds);
}

void UIController::ShowAdNotAvailableToastNotification() {
    if (!toastNotification) return;
    Show(toastNotification);
    Invoke("HideToastNotification", kNoticeSeconds);
}

engine::Transform* UIController::GetMaxMovesTransform() const {
    return movesCountTxt ? movesCountTxt->transform() : nullptr;
}

// --- Dialogs --------------------------------------------------------------------------------

void UIController::ShowMessage(const std::string& title, const std::string& message) {
    CommonDialogueInfo()
        .SetMessageType(CommonDialogueMessageType::Info)
        .SetTitle(title)
        .SetMessage(message)
        .SetOnConfirmButtonClickListener(
            [this] { UIExtentions::Deactivate(commonMessageScreen); })
        .Show();
}

// Staying is the positive choice here: the positive button carries the "No" text and only closes
// the dialog, while the negative button says "Yes" and quits. Text and listener must be changed
// together.
void UIController::QuitGamePopup() {
    CommonDialogueInfo()
        .SetMessageType(CommonDialogueMessageType::Confirmation)
        .SetTitle(ScreenTexts::Get("txtQuitTitle"))
        .SetMessage(ScreenTexts::Get("txtQuitConfirm"))
        .SetPositiveButtomText(ScreenTexts::Get("txtNo"))
        .SetNegativeButtonText(ScreenTexts::Get("txtYes"))
        .SetOnPositiveButtonClickListener([this] { UIExtentions::Deactivate(commonMessageScreen); })
        .SetOnNegativeButtonClickListener([this] {
            // This only starts a 0.5 s delay, which outlasts the 0.3 s close animation, so the
            // dialog can be gone before the program leaves the screen.
            QuitGame();
            UIExtentions::Deactivate(commonMessageScreen);
        })
        .Show();
}

// The registered function moves the program to the background; it does not end the process.
void UIController::QuitGame() { Invoke("QuitGameAfterDelay", kQuitDelay); }

// --- Tips -----------------------------------------------------------------------------------

void UIController::ShowTipAtPosition(engine::Vector2 position, engine::Vector2 anchor,
                                     const std::string& text, float duration) {
    if (!tipView) return;
    // Text and place are handed over before the tip is activated, so it does not appear with its
    // previous content. The false below keeps the tip off the stack, and the back key goes to the
    // screen under it.
    if (auto* tip = tipView->GetComponent<TipView>()) tip->ShowTipAtPosition(position, anchor, text, duration);
    UIExtentions::Activate(tipView, false);
}

void UIController::ShowTipWithTextIdAtPosition(engine::Vector2 position, engine::Vector2 anchor,
                                               const std::string& textId, float duration) {
    // The tip opens with the text of the current language, then receives the id so it can fetch
    // the text again when the language changes.
    ShowTipAtPosition(position, anchor, ScreenTexts::Get(textId), duration);
    if (tipView)
        if (auto* tip = tipView->GetComponent<TipView>()) tip->SetTextId(textId);
}

// Two tips in a row: the first is given 6 s, and the second replaces it after 5 s, before the
// first runs out. Once the second has been shown, the stored key stops the pair from coming back.
void UIController::ShowTimeModeTip() {
    if (engine::PlayerPrefs::HasKey(ScreenKeys::kTimeTip)) return;
    ShowTipWithTextIdAtPosition({0, -1475}, {0.5f, 1}, "txtTimeTip1", 6);
    Invoke("ShowTimeModeTip2", 5);
}

void UIController::ShowBombPlaceTip() {
    ShowTipWithTextIdAtPosition({0, 520}, {0.5f, 0}, "txtBombTip", 4.5f);
}

// --- Moves counter --------------------------------------------------------------------------

void UIController::UpdateMovesCount(int val) {
    if (scene().name() != kLimitedMovesScene || !movesCountTxt) return;
    // A count below zero is shown as 0, so -2 reads "0".
    const int shown = std::max(0, val);
    // A hidden counter has no animation to play; it shows the count when it appears.
    if (!movesCountTxt->gameObject()->activeInHierarchy()) {
        movesCountTxt->set_text(std::to_string(shown));
        return;
    }
    namespace tw = UITween::OVTweenExtentions;
    // The text may be destroyed while the tween runs, so the callback holds this handle and tests
    // it instead of using the raw pointer.
    engine::Ref<engine::Text> text(movesCountTxt);
    // The counter grows to 1.2 times its size in 0.2 s, changes its number at the peak and shrinks
    // back in another 0.2 s. Until the peak it still shows the old count.
    tw::LocalScale(movesCountTxt->transform(), {1.2f, 1.2f, 1}, 0.2f)->OnComplete([text, shown] {
        if (!text) return;
        text->set_text(std::to_string(shown));
        tw::LocalScale(text->transform(), {1, 1, 1}, 0.2f);
    });
}

// --- Back key -------------------------------------------------------------------------------

void UIController::Update() {
    if (!scene().input().GetKeyDown(engine::KeyCode::Escape)) return;
    // Locked input and an empty stack ignore the key; the gate's lock is taken only when the
    // key will act.
    if (!InputManager::isTouchAvailable || screenStack.empty()) return;
    InputManager* gate = InputManager::Instance();
    // A refused key is dropped, not kept for later. Without an InputManager the key goes through
    // without this check.
    if (gate && !gate->canInput(InputManager::kButtonDelay, true)) return;
    // Peek returns a copy, and the handlers rely on it: Pop erases the stack's own string and then
    // compares the name again, so a reference into screenStack must not be passed.
    ProcessBackButton(Peek());
}

// Home asks to quit, the names in the table just close, and the remaining screens have their own
// branch below. A name found in none of these, such as Gameplay_Tutorial, ignores the key. A new
// screen that only needs closing goes into the table.
void UIController::ProcessBackButton(const std::string& top) {
    static const char* const kClosedByBack[] = {
        kSelectMode,           kSelectLangauge,      kSettings,           kReviewAppScreen,
        kPurchaseSuccessScreen, kDailyRewardScreen,  kGuideScreen,        kConsentSetting,
        kCommonMessageScreen,  kMoreLivesScreen,     kGoalScreen,         kSelectTheme};
    if (top == kHomeScreen) {
        QuitGamePopup();
        return;
    }
    for (const char* name : kClosedByBack) {
        if (top != name) continue;
        // Looked up by object name and not through a field, so a table entry works only when the
        // object in the scene bears exactly that name.
        engine::GameObject* screen = scene().Find(top);
        if (screen) {
            UIExtentions::Deactivate(screen);
        } else {
            Pop(top);  // a name whose screen is gone must not pin the stack
        }
        return;
    }
    GamePlayUI* session = Session();
    if (top == kLevelSelectionScreen) {
        OpenScreenFromTopPanel();
    } else if (top == kGamePlay) {
        // OpenGameWinScreen shows the win screen without pushing it, so GamePlay can still be on
        // top while the win screen is visible. Without this test the key would offer to quit a
        // game that is already won.
        if (Shown(gameWinScreen)) {
            // Returns at once; an ad-free player is never shown one.
            if (auto* ads = Ads::DirectAdsManager::InstanceIfExists()) ads->ShowInterstitialAd();
            LoadLevelSelectionScreenFromGameWin();
        }
        else
            OpenGameRetryAndQuit("Quit?");
    } else if (top == kGameWin) {
        if (auto* ads = Ads::DirectAdsManager::InstanceIfExists()) ads->ShowInterstitialAd();
        LoadLevelSelectionScreenFromGameWin();
    } else if (top == kRescueGame) {
        if (session) session->OnRescueCancelled();
        UIExtentions::Deactivate(rescueGameScreen);
        // Deactivate may pop only after its close animation. Popping here as well frees the name
        // at once, so a second key press does not cancel the rescue again.
        Pop(kRescueGame);
    } else if (top == kGameOver) {
        if (session && session->currentGameMode == GameMode::Level) {
            UIExtentions::Deactivate(gameOverScreen);
            Pop(kGameOver);
            // Giving up a level costs one use of energy and leads to the level map; the other
            // modes go home, with none spent here.
            if (HealthController* health = HealthController::Instance()) health->UseEnergy();
            LoadLevelSelectionScreenFromGameOver();
        } else {
            OpenHomeScreenFromGameOver();
        }
    } else if (top == kGameQuitAndRetry) {
        UIExtentions::Deactivate(gameRetryAndQuitScreen);
        // Backing out of this screen counts as staying, so the game resumes.
        if (session) session->ResumeGame();
    } else if (top == kPauseGame) {
        UIExtentions::Deactivate(pauseGameScreen);
    }
}

}  // namespace Orvane
