// The home screen: every mode's button; a new player can only press Level, which starts level 1
// at once.
#pragma once

#include "platform/Component.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace Orvane {

class HomeScreen : public engine::Behaviour {
public:
    engine::Button* m_otherMode = nullptr;
    engine::Button* m_btnClassicMode = nullptr;
    engine::Button* m_btnLevelMode = nullptr;
    engine::GameObject* m_handAnimation = nullptr;
    engine::GameObject* m_tag = nullptr;

    void OnClassicModeButtonPressed();
    void OnOtherModesPressed();
    void OnTimeModeButtonPressed();
    void OnBlastModeButtonPressed();
    void OnAdvanceModeButtonPressed();
    void OnLevelModeButtonPressed();

    // What the screen shows for the stored progress (run each time it is shown).
    void Refresh();

protected:
    void OnEnable() override { Refresh(); }

private:
    static bool Pass();
};

}  // namespace Orvane
