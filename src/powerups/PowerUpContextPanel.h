// The hint strip shown while a power-up is selected: its picture and a sentence in the language.
#pragma once

#include "platform/Component.h"
#include "powerups/PowerUp.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class PowerUpContextPanel : public engine::Behaviour {
public:
    engine::Image* panelInfoImage = nullptr;
    engine::Text* panelText = nullptr;

    void SetPanelContext(PowerUp powerUp);
};
