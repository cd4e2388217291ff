// Back key on the game screen: pause during play, resume on the pause popup.
#include "scene/GameBackKey.h"

#include "game/GamePlayUI.h"
#include "platform/Input.h"
#include "platform/Scene.h"
#include "scene/EndOfGamePanel.h"
#include "scene/PausePanel.h"

namespace Orvane::Scene {

void GameBackKey::Update() {
    if (!scene().input().GetKeyDown(engine::KeyCode::Escape) || !gamePlayUI) return;
    if (pausePanel && pausePanel->IsShown()) {
        pausePanel->Resume();
        return;
    }
    // The end panel offers only its restart; a game not yet started has nothing to pause.
    if (endOfGamePanel && endOfGamePanel->IsShown()) return;
    if (!gamePlayUI->links().screenStack.empty()) return;
    gamePlayUI->OnPauseButtonPressed();
}

}  // namespace Orvane::Scene
