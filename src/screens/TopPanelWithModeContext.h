// The top bar during play: back, the mode or level caption, the settings popup and retry.
#pragma once

#include "data/Enums.h"
#include "platform/Component.h"

namespace engine {
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

namespace Orvane {

class TopPanelWithModeContext : public engine::Behaviour {
public:
    engine::Text* levelText = nullptr;
    engine::Text* otherModesText = nullptr;
    engine::GameObject* bestScorePanel = nullptr;
    engine::GameObject* settingsPopUp = nullptr;
    engine::RectTransform* coinPanelIcon = nullptr;
    engine::GameObject* movesPanel = nullptr;  // the Level-mode moves counter, where the best score is

    void OnSettingsPressed();
    void OnRetryPressed();
    void OnBackButtonPressed();
    void SetModeText(GameMode mode);
    void HideSettingsPopUp();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    GameMode m_mode = GameMode::Classic;
    bool m_hasMode = false;
    static bool Pass();
    static void ReturnTrayShapes();
};

}  // namespace Orvane
