// Layout of the end-of-game popups.
#include "scene/EndOfGameScreens.h"

#include "platform/Button.h"
#include "platform/CanvasGroup.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "screens/GameOver.h"
#include "screens/GameRetryAndQuit.h"
#include "screens/GameWin.h"
#include "screens/HealthPanelController.h"
#include "screens/PauseGame.h"
#include "screens/RescueGame.h"
#include "scene/NewBestCelebration.h"
#include "scene/SceneWidgets.h"

namespace Orvane::Scene {

namespace {

using namespace Widgets;

// Lays out six modal popups under one parent and returns raw pointers to the components that run
// them. Each builder follows the same path: ModalPopup makes a root and a panel, the screen's
// component goes on the root, the widgets go on the panel, and the pointers the component needs
// later are stored in its fields. Buttons call the component's own methods, so this code holds
// layout and wiring while the screen classes hold the behaviour. Positions are offsets from the
// parent's centre with y upwards; widgets that share a place are alternatives.
const TextStyle kPopupTitle{84, "PopUpTitle", engine::TextAnchor::MiddleCenter, true};
constexpr int kPopupBody = 44;

template <class T, class F>
void OnPress(engine::Button* button, T* owner, F fn) {
    // The owner goes to Add beside the callback and is captured as a raw pointer, so it must live
    // as long as the button can be pressed; here both sit under the same popup root.
    button->onClick.Add(owner, [owner, fn] { (owner->*fn)(); });
}

// A coin icon with an amount beside it.
engine::Text* CoinPrice(engine::Scene& scene, engine::Transform* parent, engine::Vector2 at,
                        const char* name) {
    // The icon spans at.x - 92 to at.x - 28 and the left-aligned amount starts at at.x - 30, so
    // the digits begin right beside the coin. The pair ends at at.x + 130: with at.x = 180 on a
    // 620-wide button that is 310, exactly the button's edge.
    ThemedImage(scene, std::string(name) + "Icon", parent, {at.x - 60, at.y}, {64, 64}, "Coin")
        ->preserveAspect = true;
    return ThemedText(scene, name, parent, {at.x + 50, at.y}, {160, 70}, "0",
                      {52, "BestScoreText", engine::TextAnchor::MiddleLeft, true});
}

RescueGame* BuildRescue(engine::Scene& scene, engine::Transform* parent) {
    const Popup popup = ModalPopup(scene, "RescueGame", parent, {880, 1000});
    auto* self = popup.root->AddComponent<RescueGame>();
    engine::Transform* p = popup.panel;
    // Clear of the close button at the top right; a longer reason ("The bomb exploded!") is drawn
    // smaller instead of running under it.
    self->txtTitle = ThemedText(scene, "txtRescueTitle", p, {0, 390}, {600, 110}, "", kPopupTitle);
    self->txtTitle->set_resizeTextForBestFit(true);
    ThemedText(scene, "txtContinue", p, {0, 290}, {800, 70}, "Continue this game?",
               {kPopupBody, "TextSecondary"}, "txtContinueQuestion");
    // This holder and LevelModesPanel below have the same place and size: one shows scores, the
    // other a message about the level. Both stay active here, and RescueGame gets both pointers to
    // choose between them.
    auto* other = Node(scene, "OtherModesPanel", p, {0, 130}, {800, 220});
    ThemedText(scene, "txtRescueScoreLabel", other->transform(), {0, 70}, {760, 60}, "Score",
               {40, "TextSecondary"}, "txtScore");
    self->otherModesScoreTxt =
        ThemedText(scene, "txtRescueScore", other->transform(), {0, -10}, {760, 110}, "0",
                   {96, "ScoreText", engine::TextAnchor::MiddleCenter, true});
    ThemedImage(scene, "Crown", other->transform(), {-100, -95}, {56, 56}, "Crown")
        ->preserveAspect = true;
    self->otherModesBestScoreTxt =
        ThemedText(scene, "txtRescueBest", other->transform(), {90, -95}, {280, 60}, "0",
                   {46, "BestScoreText", engine::TextAnchor::MiddleLeft, true});
    self->otherModesSpecificPanel = other;
    auto* level = Node(scene, "LevelModesPanel", p, {0, 130}, {800, 220});
    // Two lines where a language needs them.
    ThemedText(scene, "txtRescueLevel", level->transform(), {0, 0}, {760, 160},
               "Keep your progress on this level", {kPopupBody, "Text"}, "txtRescueLevel")
        ->set_horizontalOverflow(engine::HorizontalWrapMode::Wrap);
    self->levelModesSpecificPanel = level;

    auto* coins = LabelButton(scene, "btnRescueCoins", p, {0, -110}, {620, 150}, "ButtonPrimary",
                              "Continue", "txtContinue");
    self->txtRescueCoinAmount = CoinPrice(scene, coins->transform(), {180, 0}, "txtRescueCoinAmount");
    // Moves the caption left of centre to make room for the price, which is a child of the same
    // button and moves with it.
    if (auto* label = coins->transform()->Find("Label")) label->set_localPosition({-90, 4, 0});
    // Points at the whole button, not at the small coin image that CoinPrice made.
    self->coinsIcon = coins->rectTransform();
    OnPress(coins, self, &RescueGame::ContinueWithCoinsButtonPressed);
    auto* ad = LabelButton(scene, "btnRescueAd", p, {0, -290}, {620, 130}, "ButtonSecondary",
                           "Watch a video", "txtWatchVideo");
    ad->gameObject()->AddComponent<engine::CanvasGroup>();
    self->BtnRescueWithAds = ad;
    OnPress(ad, self, &RescueGame::ContinueWithAdsButtonPressed);
    // Spans x 312 to 408, so the 600-wide title, which ends at 300, stays 12 units clear of it.
    auto* close = IconButton(scene, "btnRescueClose", p, {360, 420}, 96, "Close");
    OnPress(close, self, &RescueGame::OnCloseButtonPressed);
    return self;
}

// Builds two variants of the popup in one: a score block or a single level line, and Retry with
// Menu or one button for the levels. The celebration goes out through newBest, since the caller
// keeps it beside the popups in its refs.
GameOver* BuildGameOver(engine::Scene& scene, engine::Transform* parent, NewBestCelebration*& newBest) {
    const Popup popup = ModalPopup(scene, "GameOver", parent, {860, 960});
    auto* self = popup.root->AddComponent<GameOver>();
    engine::Transform* p = popup.panel;
    ThemedText(scene, "txtGameOver", p, {0, 370}, {760, 110}, "Game Over", kPopupTitle,
               "txtGameOver");
    // txtTitle holds the reason, which changes from game to game; the fixed heading above it is
    // not kept.
    self->txtTitle = ThemedText(scene, "txtGameOverReason", p, {0, 270}, {760, 70}, "",
                                {kPopupBody, "TextSecondary"});
    auto* scores = Node(scene, "GameOverScores", p, {0, 60}, {760, 300});
    engine::Transform* s = scores->transform();
    ThemedText(scene, "txtScoreLabel", s, {0, 110}, {760, 60}, "Score", {40, "TextSecondary"},
               "txtScore");
    self->txtScore = ThemedText(scene, "txtFinalScore", s, {0, 10}, {760, 140}, "0",
                                {120, "ScoreText", engine::TextAnchor::MiddleCenter, true});
    ThemedImage(scene, "Crown", s, {-100, -105}, {64, 64}, "Crown")->preserveAspect = true;
    self->txtBestScore = ThemedText(scene, "txtBest", s, {90, -105}, {280, 70}, "0",
                                    {52, "BestScoreText", engine::TextAnchor::MiddleLeft, true});
    self->scorePanel = scores;
    self->levelText = ThemedText(scene, "txtGameOverLevel", p, {0, 70}, {760, 110}, "",
                                 {72, "Text", engine::TextAnchor::MiddleCenter, true});
    // The score sits at 10 inside a holder at 60, so at panel height 70, the same height as this
    // level line. Starting the line hidden keeps it off the score.
    self->levelText->gameObject()->SetActive(false);
    self->subSorryText = ThemedText(scene, "txtSorry", p, {0, -130}, {760, 60},
                                    "So close! Try again.", {40, "TextSecondary"}, "txtSorry")
                             ->gameObject();
    self->txtScore->set_resizeTextForBestFit(true);
    self->txtBestScore->set_resizeTextForBestFit(true);
    // In the place of the consolation line when the game beat the best score; both keep clear
    // of the Retry button below them.
    newBest = NewBestCelebration::Build(scene, p, "NewBestScore", 48, -130);
    newBest->fadeOut = false;
    // Spans y -320 to -190, which leaves 30 units under the consolation line and 25 above Menu.
    auto* retry = LabelButton(scene, "btnGameOverRetry", p, {0, -255}, {560, 130},
                              "ButtonPrimary", "Retry", "txtRetry");
    self->btn_retry = retry->gameObject();
    OnPress(retry, self, &GameOver::OnRetryButtonPressed);
    auto* menu = LabelButton(scene, "btnGameOverMenu", p, {0, -400}, {560, 110}, "ButtonSecondary",
                             "Menu", "");
    self->btn_Menu = menu->gameObject();
    // The caption is kept as well as the button, so the component can reword it; without a Label
    // child the field is left untouched.
    if (auto* label = menu->transform()->Find("Label")) self->buttonLevelsText = label->gameObject()->GetComponent<engine::Text>();
    OnPress(menu, self, &GameOver::OnLevelsButtonPressed);
    // Spans y -375 to -225, across parts of both Retry and Menu, so it cannot be shown together
    // with them. All three start active.
    auto* tryLevels = LabelButton(scene, "btnTryLevels", p, {0, -300}, {620, 150}, "ButtonPrimary",
                                  "Try the levels", "txtTryLevels");
    self->btn_tryLevels = tryLevels->gameObject();
    OnPress(tryLevels, self, &GameOver::OnTryLevelbuttonPressed);
    return self;
}

GameWin* BuildGameWin(engine::Scene& scene, engine::Transform* parent) {
    const Popup popup = ModalPopup(scene, "GameWin", parent, {860, 900});
    auto* self = popup.root->AddComponent<GameWin>();
    engine::Transform* p = popup.panel;
    ThemedText(scene, "txtWellDone", p, {0, 330}, {760, 110}, "Well done!", kPopupTitle,
               "txtWellDone");
    self->levelText = ThemedText(scene, "txtWinLevel", p, {0, 220}, {760, 80}, "",
                                 {56, "Text", engine::TextAnchor::MiddleCenter, true});
    // i = 0, 1, 2 gives x = -170, 0, 170, with the middle star 30 units higher. At 150 wide the
    // stars stand 20 units apart.
    for (int i = 0; i < 3; ++i)
        ThemedImage(scene, "WinStar" + std::to_string(i), p, {(i - 1) * 170.0f, i == 1 ? 70.0f : 40.0f},
                    {150, 150}, "Star")
            ->preserveAspect = true;
    // An empty marker without an image: it only gives the coin animation a place to start, among
    // the stars.
    auto* origin = Node(scene, "WinCoinOrigin", p, {0, 60}, {10, 10});
    self->coinAnimationOrigin = origin->rectTransform();
    auto* cont = LabelButton(scene, "btnWinContinue", p, {0, -170}, {560, 140}, "ButtonPrimary",
                             "Next level", "txtNextLevel");
    self->continueButton = cont;
    OnPress(cont, self, &GameWin::OnContinueButtonPressed);
    auto* levels = LabelButton(scene, "btnWinLevels", p, {0, -330}, {560, 120}, "ButtonSecondary",
                               "Levels", "txtLevels");
    self->levelsButton = levels;
    // Records the place set by the layout, so the component can put the button back after moving
    // it. It must be read after LabelButton has placed the button.
    self->levelsButtonPlace = levels->rectTransform()->anchoredPosition;
    OnPress(levels, self, &GameWin::OnLevelsButtonPressed);
    return self;
}

// Keeps no widget pointers, because the texts are fixed and the four buttons do all the work
// through the component's methods.
PauseGame* BuildPause(engine::Scene& scene, engine::Transform* parent) {
    const Popup popup = ModalPopup(scene, "PauseGame", parent, {820, 860});
    auto* self = popup.root->AddComponent<PauseGame>();
    engine::Transform* p = popup.panel;
    ThemedText(scene, "txtPaused", p, {0, 300}, {700, 110}, "Paused", kPopupTitle, "txtPaused");
    OnPress(LabelButton(scene, "btnResume", p, {0, 120}, {560, 150}, "ButtonPrimary", "Resume",
                        "txtResume"),
            self, &PauseGame::OnResumeButtonPressed);
    OnPress(LabelButton(scene, "btnRestart", p, {0, -70}, {560, 140}, "ButtonSecondary",
                        "Restart", "txtRestart"),
            self, &PauseGame::OnRestartButtonPressed);
    OnPress(LabelButton(scene, "btnPauseHome", p, {0, -250}, {560, 140}, "ButtonSecondary",
                        "Home", "txtHome"),
            self, &PauseGame::OnHomeButtonPressed);
    OnPress(IconButton(scene, "btnPauseClose", p, {340, 360}, 96, "Close"), self,
            &PauseGame::OnCloseButtonPressed);
    return self;
}

GameRetryAndQuit* BuildRetryAndQuit(engine::Scene& scene, engine::Transform* parent) {
    // The root's name puts Quit before Retry, unlike the class; a lookup by name needs this
    // spelling.
    const Popup popup = ModalPopup(scene, "GameQuitAndRetry", parent, {820, 760});
    auto* self = popup.root->AddComponent<GameRetryAndQuit>();
    engine::Transform* p = popup.panel;
    self->titleText = ThemedText(scene, "txtRetryQuitTitle", p, {0, 260}, {700, 110}, "Quit?",
                                 kPopupTitle);
    // The heart and the lost-life line form one variant, the plain question below them the other:
    // the question covers y 0 to 120 and would run into both. The component gets all three objects
    // to switch between them.
    self->imgHeart = ThemedImage(scene, "imgHeart", p, {0, 120}, {130, 130}, "Heart")->gameObject();
    self->textYouWillLoseOneLife =
        ThemedText(scene, "txtLoseLife", p, {0, 0}, {720, 80}, "You will lose one life!",
                   {kPopupBody, "Text"}, "txtYouWillLoseOneLife")
            ->gameObject();
    self->txtAreYouSureWantToQuit =
        ThemedText(scene, "txtAreYouSure", p, {0, 60}, {720, 120}, "Are you sure?",
                   {kPopupBody, "Text"}, "txtAreYouSure")
            ->gameObject();
    OnPress(LabelButton(scene, "btnQuitYes", p, {-190, -220}, {340, 140}, "ButtonPrimary", "Yes",
                        "txtYes"),
            self, &GameRetryAndQuit::OnYesButton);
    OnPress(LabelButton(scene, "btnQuitCancel", p, {190, -220}, {340, 140}, "ButtonSecondary",
                        "No", "txtNo"),
            self, &GameRetryAndQuit::OnCancel);
    return self;
}

HealthPanelController* BuildHealthPanel(engine::Scene& scene, engine::Transform* parent) {
    const Popup popup = ModalPopup(scene, "MoreLivesScreen", parent, {820, 820});
    auto* self = popup.root->AddComponent<HealthPanelController>();
    engine::Transform* p = popup.panel;
    ThemedText(scene, "txtMoreLives", p, {0, 300}, {700, 110}, "More Lives", kPopupTitle,
               "txtMoreLives");
    ThemedImage(scene, "imgLivesHeart", p, {0, 140}, {170, 170}, "Heart")->preserveAspect = true;
    // Drawn over the heart, because a later sibling draws on top, so it must stay after the image.
    // The 0 is a placeholder until the component fills in the count.
    self->txtRemainLife = ThemedText(scene, "txtRemainLife", p, {0, 136}, {170, 100}, "0",
                                     {64, "ButtonText", engine::TextAnchor::MiddleCenter, true});
    self->txtNextLife = ThemedText(scene, "txtNextLife", p, {0, 10}, {700, 70}, "",
                                   {kPopupBody, "TextSecondary"});
    auto* buy = LabelButton(scene, "btnBuyLives", p, {0, -140}, {620, 150}, "ButtonPrimary",
                            "+5 lives", "txtFiveLives");
    // As on the rescue button, the caption makes room for the price, which ends at 170 + 130 =
    // 300, 10 units inside the button's edge.
    if (auto* label = buy->transform()->Find("Label")) label->set_localPosition({-100, 4, 0});
    self->txtPurchaseWithCoinAmount = CoinPrice(scene, buy->transform(), {170, 0}, "txtLivesPrice");
    buy->onClick.Add(self, [self] { self->OnEarnFiveLifeBySpendCoinsButtonPressed(); });
    auto* ad = LabelButton(scene, "btnLivesAd", p, {0, -310}, {620, 120}, "ButtonSecondary",
                           "Watch a video", "txtWatchVideo");
    self->btnAd = ad;
    ad->onClick.Add(self, [self] { self->OnEarnOneLifeBywatchingAdButtonPressed(); });
    auto* close = IconButton(scene, "btnLivesClose", p, {340, 340}, 96, "Close");
    close->onClick.Add(self, [self] { self->OnQuitButtonClick(); });
    return self;
}

}  // namespace

// Popups are built in drawing order: the lives panel comes last, so it covers a popup that opens
// it. newBest goes in by reference and is filled while the game-over popup is built.
EndOfGameScreenRefs BuildEndOfGameScreens(engine::Scene& scene, engine::Transform* parent) {
    EndOfGameScreenRefs refs;
    refs.rescueGame = BuildRescue(scene, parent);
    refs.gameOver = BuildGameOver(scene, parent, refs.newBest);
    refs.gameWin = BuildGameWin(scene, parent);
    refs.pauseGame = BuildPause(scene, parent);
    refs.gameRetryAndQuit = BuildRetryAndQuit(scene, parent);
    refs.healthPanel = BuildHealthPanel(scene, parent);
    return refs;
}

}  // namespace Orvane::Scene
