// The driver's power-up gestures: a press on a panel button, or a drag of the bomb or glove
// over cells, through the same pointer path a finger takes.
#include "automation/GameDriver.h"

#include "game/GamePlay.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/Transform.h"

#include <map>

namespace Orvane::Automation {

namespace {
const std::map<std::string, std::string>& ButtonNames() {
    static const std::map<std::string, std::string> names = {
        {"rotate", "btnRotatePowerUp"},
        {"singleBlock", "btnSingleBlockPowerUp"},
        {"bomb", "btnBombPowerUp"},
        {"glove", "btnBoxingGlove"}};
    return names;
}
}  // namespace

bool GameDriver::Power(const std::string& name, const std::vector<int>& cells) {
    const auto it = ButtonNames().find(name);
    if (it == ButtonNames().end()) return false;
    engine::GameObject* go = m_scene.Find(it->second);
    if (!go || !go->activeInHierarchy()) return false;
    if (cells.size() < 2) return Tap(it->second);

    using Kind = engine::PointerSample::Kind;
    if (m_holding) Release();
    m_dragging = true;
    engine::Ref<engine::GameObject> alive(go);
    auto centre = [&]() -> engine::Vector2 {
        if (auto* rt = alive->rectTransform()) return rt->worldRect().center();
        return alive->transform()->position();
    };
    const float k = m_scene.screen().scaleFactor > 0 ? m_scene.screen().scaleFactor : 1;
    engine::Vector2 pointer = m_scene.WorldToScreenPoint(centre());
    Pointer(static_cast<int>(Kind::Down), pointer);
    Step();
    // Leave the button first, so the press becomes a drag.
    pointer.y -= 24;
    Pointer(static_cast<int>(Kind::Move), pointer);
    Step();
    for (std::size_t i = 0; i + 1 < cells.size() && alive; i += 2) {
        const engine::Vector2 target = CellWorld(cells[i], cells[i + 1]);
        // The power-up follows the finger at an offset: steer by where it actually shows.
        for (int step = 0; step < 60 && alive; ++step) {
            const engine::Vector2 error = target - alive->transform()->position();
            if (error.magnitude() < 0.5f) break;
            pointer += engine::Vector2{error.x * k, -error.y * k};
            Pointer(static_cast<int>(Kind::Move), pointer);
            Step();
        }
    }
    Pointer(static_cast<int>(Kind::Up), pointer);
    Step();
    m_dragging = false;
    return true;
}

}  // namespace Orvane::Automation
