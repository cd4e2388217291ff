// The pause popup of the game screen: resume, restart the same mode, or leave it.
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
    engine::Button* btnHome = nullptr;
    engine::Transform* panel = nullptr;

    static PausePanel* Build(engine::Scene& scene, engine::Transform* parent);

    void Show();
    bool IsShown() const;
    void Resume();
    void Restart();
    // Leaves the game: a level for the level map, an endless game for the home screen.
    void Home();

private:
    // Hides the popup and takes it off the screen stack; false when it was not shown.
    bool Close();
};

}  // namespace Orvane::Scene
