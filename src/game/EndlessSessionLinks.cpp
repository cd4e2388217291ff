// Routing of the session's calls to the tray, score, saved progress and board.
#include "game/EndlessSessionLinks.h"

#include "game/BlockShapesController.h"
#include "game/GameProgressTracker.h"
#include "game/GamePlay.h"
#include "game/GamePlayUI.h"
#include "game/ScoreManager.h"

namespace Orvane {

// Forwards the session's requests to the board, tray, score and progress tracker. The first three
// are looked up again on each call, never cached here, so a board that changes is picked up
// without installing new links; when one is missing, the call does nothing or returns 0. Progress
// calls go straight to the tracker singleton. The session takes ownership of the installed links,
// so the returned pointer must not be deleted by the caller.
EndlessSessionLinks* EndlessSessionLinks::Install(GamePlayUI& session) {
    auto links = std::make_unique<EndlessSessionLinks>();
    EndlessSessionLinks* raw = links.get();
    session.SetLinks(std::move(links));
    return raw;
}

// The session's own board wins over the singleton; null when there is neither.
GamePlay* EndlessSessionLinks::Board() const {
    if (session && session->gamePlay) return session->gamePlay;
    return GamePlay::InstanceIfExists();
}

BlockShapesController* EndlessSessionLinks::Tray() const {
    GamePlay* gp = Board();
    return gp ? gp->blockShapeController : nullptr;
}

// Tries the session's score manager, then the board's, then the current one, so a score can be
// reached even with no board.
ScoreManager* EndlessSessionLinks::Score() const {
    if (session && session->scoreManager) return session->scoreManager;
    GamePlay* gp = Board();
    return gp && gp->scoreManager ? gp->scoreManager : ScoreManager::Current();
}

bool EndlessSessionLinks::HasGameProgress(GameMode mode) {
    return GameProgressTracker::Instance()->HasGameProgress(mode);
}

std::optional<ProgressData> EndlessSessionLinks::GetGameProgress(GameMode mode) {
    return GameProgressTracker::Instance()->GetGameProgress(mode);
}

void EndlessSessionLinks::DeleteProgress(GameMode mode) {
    GameProgressTracker::Instance()->DeleteProgress(mode);
}

// The mode is ignored: the tracker's clear call takes none.
void EndlessSessionLinks::ClearProgressData(GameMode) {
    GameProgressTracker::Instance()->ClearProgressData();
}

void EndlessSessionLinks::SaveProgressExplicitly() {
    GameProgressTracker::Instance()->SaveProgressExplicitly();
}

void EndlessSessionLinks::FlushPendingSave() {
    GameProgressTracker::Instance()->FlushPendingSave();
}

void EndlessSessionLinks::UpdateGameModePlayedCount(GameMode mode) {
    GameProgressTracker::Instance()->UpdateGameModePlayedCount(mode);
}

void EndlessSessionLinks::UpdateFreqToWinLevel(int level) {
    GameProgressTracker::Instance()->UpdateFreqToWinLevel(level);
}

void EndlessSessionLinks::ResetFreqToWinLevel(int level) {
    GameProgressTracker::Instance()->ResetFreqToWinLevel(level);
}

int EndlessSessionLinks::GetScore() {
    ScoreManager* s = Score();
    return s ? s->GetScore() : 0;
}

void EndlessSessionLinks::ResetScore() {
    if (ScoreManager* s = Score()) s->ResetGame();
}

// The base class handles the change first, and does so even when there is no tray to toggle.
void EndlessSessionLinks::ShowTray(bool shown) {
    GameSessionLinks::ShowTray(shown);
    if (BlockShapesController* t = Tray()) t->ToggleBlockShapeContainer(shown);
}

void EndlessSessionLinks::ReturnShapesToSlots() {
    if (BlockShapesController* t = Tray()) t->ResetAllShapesPosition();
}

void EndlessSessionLinks::RefreshTrayAfterRescue() {
    if (BlockShapesController* t = Tray()) t->UpdateShapeContainers();
}

void EndlessSessionLinks::RunRescueAction(GameOverReason reason) {
    if (GamePlay* gp = Board()) gp->PerformRescueAction(reason);
}

}  // namespace Orvane
