// The retry-or-quit confirmation.
#include "screens/GameRetryAndQuit.h"

#include "economy/HealthController.h"
#include "game/GamePlayUI.h"
#include "platform/GameObject.h"
#include "platform/Text.h"
#include "screens/EndOfGameFlow.h"
#include "screens/UIController.h"
#include "services/AnalyticsManager.h"

#include <string>

namespace Orvane {

// Asks the player to confirm leaving or restarting a game, and keeps the session paused while the
// screen is enabled. OnEnable pauses and picks the warning for the mode, and OnDisable resumes.
// The title given to SetTitleText is kept in m_title, and OnYesButton branches on it, so it has to
// be set before the answer; until then the answer counts as a quit.
void GameRetryAndQuit::OnEnable() {
    const bool level = EndOfGameFlow::InLevelMode();
    if (textYouWillLoseOneLife) textYouWillLoseOneLife->SetActive(level);
    if (imgHeart) imgHeart->SetActive(level);
    if (txtAreYouSureWantToQuit) txtAreYouSureWantToQuit->SetActive(!level);
    if (GamePlayUI* ui = EndOfGameFlow::Session()) ui->PauseGame();
}

void GameRetryAndQuit::OnDisable() {
    if (GamePlayUI* ui = EndOfGameFlow::Session()) ui->ResumeGame();
}

// The raw title is stored and compared, and the localized text is only displayed, so the choice
// does not depend on the language. A title other than kQuitTitle acts as a restart.
void GameRetryAndQuit::SetTitleText(const std::string& title) {
    m_title = title;
    if (titleText)
        titleText->set_text(title == kQuitTitle ? EndOfGameFlow::Text("txtQuitQuestion", title)
                                                : EndOfGameFlow::Text("txtRestartQuestion", title));
}

namespace {
// A quit is reported in any mode, as the campaign's level event.
void ReportLevelEvent(GamePlayUI* ui, const std::string& status) {
    auto* analytics = ::AnalyticsManager::InstanceIfExists();
    if (!ui || !analytics) return;
    ::AnalyticsManager::LevelFacts facts;
    facts.numberOfMoves = ui->NumberOfMoves();
    facts.numberOfPowerUpsUsed = ui->m_NumberOfTimesPowerUpsUse;
    facts.timeToCompleteLevel = ui->GetTimeToCompleteLevel();
    analytics->LevelEvent(ui->level, false, status, facts);
}
}  // namespace

void GameRetryAndQuit::OnYesButton() {
    GamePlayUI* ui = EndOfGameFlow::Session();
    const bool level = EndOfGameFlow::InLevelMode();
    HealthController* health = HealthController::Instance();
    UIController* controller = EndOfGameFlow::Controller();
    if (m_title == kQuitTitle) {
        if (level && health) health->UseEnergy();
        ReportLevelEvent(ui, "Quit");
        if (controller) controller->OpenScreenFromTopPanel();
        EndOfGameFlow::Hide(gameObject());
        return;
    }
    if (!level) {
        EndOfGameFlow::RestartCurrentMode();
    } else if (health && health->GetCurrentHealth() > 0) {
        // The test above is for more than 0, so a player with exactly 1 life can still restart.
        health->UseEnergy();
        EndOfGameFlow::RestartCurrentMode();
    } else {
        // Level mode with no life left, or with no HealthController, ends up here: the game is
        // left as in a quit, and the lives panel is opened after the other screen.
        ReportLevelEvent(ui, "Quit Due to life over");
        if (controller) {
            controller->OpenScreenFromTopPanel();
            controller->OpenLivesPanel();
        }
    }
    EndOfGameFlow::Hide(gameObject());
}

void GameRetryAndQuit::OnCancel() { EndOfGameFlow::Hide(gameObject()); }

}  // namespace Orvane
