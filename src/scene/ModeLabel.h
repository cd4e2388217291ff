// The mode label at the top of the game screen ("Classic", "Timed" ...), in the current language.
#pragma once

#include "data/Enums.h"
#include "platform/Component.h"
#include "platform/Text.h"

#include <optional>

namespace Orvane::Scene {

class ModeLabel : public engine::Behaviour {
public:
    engine::Text* text = nullptr;

    void Show(GameMode mode);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::optional<GameMode> m_shown;  // shown again when the language arrives or changes
};

}  // namespace Orvane::Scene
