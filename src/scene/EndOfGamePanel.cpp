// The stand-in game-over panel.
#include "scene/EndOfGamePanel.h"

#include "game/BlockShapesController.h"
#include "game/GamePlayUI.h"
#include "game/ScoreManager.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/KeyValueStore.h"
#include "platform/Scene.h"
#include "profile/LocalizationManager.h"
#include "profile/UIFeedback.h"
#include "scene/NewBestCelebration.h"
#include "scene/SceneWidgets.h"
#include "screens/UIController.h"

namespace Orvane::Scene {

namespace {

// Builds and runs a modal panel that ends a game and offers a restart. Build creates the widgets
// once and keeps pointers to them on the popup's root; Show fills in the reason, score and stored
// best before the panel pops in; Restart hides it, takes it off the screen controller and starts
// the game again through GamePlayUI. The reason line joins two switches, one for a localisation
// tag and one for English text: this helper falls back to English when there is no manager, no
// text for the tag, or an empty one.
std::string EndPanelText(const char* tag, const char* english) {
    if (Localization::LocalizationManager* l =
            Localization::LocalizationManager::InstanceIfExists())
        if (auto text = l->GetTextWithTag(tag); text && !text->empty()) return *text;
    return english;
}

}  // namespace

const char* EndOfGamePanel::ReasonTag(GameOverReason reason) {
    switch (reason) {
        case GameOverReason::GRID_FILLED:
            return "txtGameOver_gridfull";
        case GameOverReason::TIME_OVER:
            return "txtGameOver_timeover";
        case GameOverReason::BOMB_BLAST:
            return "txtGameOver_bombexplode";
        case GameOverReason::OUT_OF_MOVE:
            return "txtGameOver_outofmove";
    }
    // Reached only by a reason without a case above, which then reads as a full grid.
    return "txtGameOver_gridfull";
}

const char* EndOfGamePanel::ReasonText(GameOverReason reason) {
    switch (reason) {
        case GameOverReason::GRID_FILLED:
            return "No more space!";
        case GameOverReason::TIME_OVER:
            return "Time's up!";
        case GameOverReason::BOMB_BLAST:
            return "The bomb exploded!";
        case GameOverReason::OUT_OF_MOVE:
            return "Out of moves!";
    }
    return "";
}

EndOfGamePanel* EndOfGamePanel::Build(engine::Scene& scene, engine::Transform* parent) {
    using namespace Widgets;
    // The root takes the controller's key as its name, because Restart pops the screen by
    // gameObject()->name.
    const Popup popup = ModalPopup(scene, UIController::kGameOver, parent, {860, 900});
    auto* self = popup.root->AddComponent<EndOfGamePanel>();
    self->panel = popup.panel;
    engine::Transform* p = popup.panel;
    self->txtTitle =
        ThemedText(scene, "txtGameOver", p, {0, 330}, {760, 110}, "Game Over",
                   {84, "PopUpTitle", engine::TextAnchor::MiddleCenter, true}, "txtGameOver");
    self->txtReason =
        ThemedText(scene, "txtReason", p, {0, 230}, {760, 70}, "", {44, "TextSecondary"});
    ThemedText(scene, "txtScoreLabel", p, {0, 130}, {760, 60}, "Score", {40, "TextSecondary"},
               "txtScore");
    self->txtScore = ThemedText(scene, "txtFinalScore", p, {0, 30}, {760, 140}, "0",
                                {120, "ScoreText", engine::TextAnchor::MiddleCenter, true});
    ThemedImage(scene, "Crown", p, {-100, -95}, {64, 64}, "Crown")->preserveAspect = true;
    self->txtBestScore = ThemedText(scene, "txtBest", p, {90, -95}, {280, 70}, "0",
                                    {52, "BestScoreText", engine::TextAnchor::MiddleLeft, true});
    // A long score shrinks to its box, 760 units wide here and 280 for the best score.
    self->txtScore->set_resizeTextForBestFit(true);
    self->txtBestScore->set_resizeTextForBestFit(true);
    self->celebration = NewBestCelebration::Build(scene, p, "NewBestScore", 48, -172);
    // The panel stays until the player restarts, so the celebration does not fade; Show has to
    // hide it for a game without a new best.
    self->celebration->fadeOut = false;
    self->btnRestart = LabelButton(scene, "btnRestart", p, {0, -290}, {560, 150}, "ButtonPrimary",
                                   "Restart", "txtRestart");
    self->btnRestart->onClick.Add(self, [self] { self->Restart(); });
    return self;
}

void EndOfGamePanel::Show(GameOverReason reason, int score, GameMode mode) {
    if (txtReason) txtReason->set_text(EndPanelText(ReasonTag(reason), ReasonText(reason)));
    if (txtScore) txtScore->set_text(ScoreManager::FormatN0(score));
    // The best comes from storage, so a record set by this game appears only if it was stored
    // before this call.
    if (txtBestScore)
        txtBestScore->set_text(ScoreManager::FormatN0(ScoreManager::GetStoredBestScore(mode)));
    // The first game-over screen a player sees ends the grace of the first failure: later
    // failures may offer a rescue.
    engine::PlayerPrefs::SetInt(BlockShapesController::kFirstFailKey, 1);
    Widgets::PopIn({gameObject(), panel});
    if (celebration) {
        const ScoreManager* sm = ScoreManager::Current();
        // Level games do not celebrate here, and a missing score manager counts as no new best.
        if (sm && sm->newBestThisGame && mode != GameMode::Level)
            celebration->Play();
        else
            celebration->Hide();
    }
}

bool EndOfGamePanel::IsShown() const { return gameObject()->activeSelf(); }

void EndOfGamePanel::Restart() {
    // Hiding the panel below makes a second press return here, so one showing starts one game.
    if (!IsShown()) return;
    if (UIFeedback* feedback = UIFeedback::Instance()) feedback->PlayButtonPressEffect();
    gameObject()->SetActive(false);
    GamePlayUI* ui = gamePlayUI ? gamePlayUI : GamePlayUI::InstanceIfExists();
    if (!ui) return;
    if (UIController* controller = UIController::InstanceIfExists()) controller->Pop(gameObject()->name);
    // The finished game's result is dropped before the session resumes and restarts, so the new
    // game does not begin with it.
    ui->links().gameOverData.reset();
    ui->ResumeGame();
    ui->RestartGame();
}

}  // namespace Orvane::Scene
