// The moves guide: on the campaign level that first limits moves, an overlay says how many moves
// the level gives. It stays locked for its first 3 s (real time, so a paused or scaled clock
// cannot skip it), then shows that it can be closed and its button closes it.
#pragma once

#include "platform/Component.h"
#include "platform/Routine.h"

#include <functional>

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

class GuidScreenForMoves : public engine::Behaviour {
public:
    static constexpr float kLockSeconds = 3.0f;

    engine::Text* movesText = nullptr;
    engine::GameObject* continueText = nullptr;
    engine::Button* cancelButton = nullptr;
    std::function<void()> close;  // the screen flow's part: hide this screen

    void OnCancleButtonPressed();
    bool IsLocked() const { return m_locked; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine Unlock();
    bool m_locked = false;
};
