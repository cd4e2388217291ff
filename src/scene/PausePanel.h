// The pause popup of the game screen: resume or restart the same mode.
#pragma once

#include "platform/Component.h"

namespace engine {
class Scene;
class Transform;
class Button;
}  // namespace engine

namespace Orvane {
class GamePlayUI;
}

namespace Orvane::Scene {

class PausePanel : public engine::Behaviour {
public:
    GamePlayUI* gamePlayUI = nullptr;
    engine::Button* btnResume = nullptr;
    engine::Button* btnRestart = nullptr;
    engine::Transform* panel = nullptr;

    static PausePanel* Build(engine::Scene& scene, engine::Transform* parent);

    void Show();
    bool IsShown() const;
    void Resume();
    void Restart();

private:
    // Hides the popup and takes it off the screen stack; false when it was not shown.
    bool Close();
};

}  // namespace Orvane::Scene
