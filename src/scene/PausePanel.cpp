// The pause popup.
#include "scene/PausePanel.h"

#include "game/GamePlayUI.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "profile/InputManager.h"
#include "profile/UIFeedback.h"
#include "scene/SceneWidgets.h"
#include "screens/UIController.h"

namespace Orvane::Scene {

// Builds the pause pop-up and carries out its three choices. Resume and Restart both go through
// Close, which hides the pop-up and takes it off the screen stack before the game runs on. Home
// has its own path because its next screen depends on the game mode. The game is taken from
// gamePlayUI if set, otherwise from the existing instance.
PausePanel* PausePanel::Build(engine::Scene& scene, engine::Transform* parent) {
    using namespace Widgets;
    const Popup popup = ModalPopup(scene, UIController::kPauseGame, parent, {820, 900});
    auto* self = popup.root->AddComponent<PausePanel>();
    self->panel = popup.panel;
    ThemedText(scene, "txtPaused", popup.panel, {0, 320}, {700, 110}, "Paused",
               {84, "PopUpTitle", engine::TextAnchor::MiddleCenter, true}, "txtPaused");
    self->btnResume = LabelButton(scene, "btnResume", popup.panel, {0, 140}, {560, 150},
                                  "ButtonPrimary", "Resume", "txtResume");
    self->btnRestart = LabelButton(scene, "btnRestart", popup.panel, {0, -50}, {560, 150},
                                   "ButtonSecondary", "Restart", "txtRestart");
    self->btnHome = LabelButton(scene, "btnHome", popup.panel, {0, -240}, {560, 150},
                                "ButtonSecondary", "Home", "txtHome");
    self->btnHome->onClick.Add(self, [self] { self->Home(); });
    self->btnResume->onClick.Add(self, [self] { self->Resume(); });
    self->btnRestart->onClick.Add(self, [self] { self->Restart(); });
    return self;
}

void PausePanel::Show() { Widgets::PopIn({gameObject(), panel}); }

bool PausePanel::IsShown() const { return gameObject()->activeSelf(); }

bool PausePanel::Close() {
    // Makes a repeated press harmless: the second call returns false, and Resume and Restart stop
    // there without touching the game again.
    if (!IsShown()) return false;
    if (UIFeedback* feedback = UIFeedback::Instance()) feedback->PlayButtonPressEffect();
    gameObject()->SetActive(false);
    // The stack is told by object name, so the root must keep the name it was shown under.
    if (UIController* ui = UIController::InstanceIfExists()) ui->Pop(gameObject()->name);
    return true;
}

void PausePanel::Resume() {
    if (!Close()) return;
    if (GamePlayUI* ui = gamePlayUI ? gamePlayUI : GamePlayUI::InstanceIfExists()) ui->ResumeGame();
}

void PausePanel::Home() {
    // The shown test comes first, so a hidden panel never reaches the button gate.
    if (!IsShown() || !InputManager::PassButtonGate()) return;
    if (UIFeedback* feedback = UIFeedback::Instance()) feedback->PlayButtonPressEffect();
    UIController* ui = UIController::InstanceIfExists();
    // With no controller there is nowhere to go, so the pop-up stays up and the game stays paused.
    if (!ui) return;
    // A level goes back to the level map, an endless game home (it stays saved for next time).
    GamePlayUI* session = gamePlayUI ? gamePlayUI : GamePlayUI::InstanceIfExists();
    if (session && session->currentGameMode == GameMode::Level) {
        // The pop-up is hidden and popped before the next screen opens, so it is not left on the
        // stack beneath it.
        gameObject()->SetActive(false);
        ui->Pop(gameObject()->name);
        session->ResumeGame();
        ui->OpenScreenFromTopPanel();
        return;
    }
    if (session) session->ResumeGame();  // the next game starts with its clock running
    // This route does not hide or pop the pop-up itself; the controller call takes over from here.
    ui->OpenHomeScreenFromPauseGame();
}

void PausePanel::Restart() {
    if (!Close()) return;
    if (GamePlayUI* ui = gamePlayUI ? gamePlayUI : GamePlayUI::InstanceIfExists()) {
        // Resumed first so that the restarted game does not inherit the pause.
        ui->ResumeGame();
        ui->RestartGame();
    }
}

}  // namespace Orvane::Scene
