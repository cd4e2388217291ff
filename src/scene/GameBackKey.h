// The device back key (Escape on desktop) on the game screen, until the screen stack answers it:
// during play it opens the pause popup, on the pause popup it resumes.
#pragma once

#include "platform/Component.h"

namespace Orvane {
class GamePlayUI;
}

namespace Orvane::Scene {

class PausePanel;
class EndOfGamePanel;

class GameBackKey : public engine::Behaviour {
public:
    GamePlayUI* gamePlayUI = nullptr;
    PausePanel* pausePanel = nullptr;
    EndOfGamePanel* endOfGamePanel = nullptr;

protected:
    void Update() override;
};

}  // namespace Orvane::Scene
