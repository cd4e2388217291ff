// The menus' top bar: the coin balance and the lives, kept up to date while it is shown.
#pragma once

#include "platform/Component.h"

namespace engine {
class Text;
}

namespace Orvane {

class MenuTopBar : public engine::Behaviour {
public:
    engine::Text* txtCoins = nullptr;
    engine::Text* txtLives = nullptr;

protected:
    void OnEnable() override { Refresh(true); }
    void LateUpdate() override { Refresh(false); }

private:
    void Refresh(bool force);
    int m_coins = -1, m_lives = -1;
};

}  // namespace Orvane
