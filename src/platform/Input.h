// Raw input of one scene as the backend delivers it: pointer samples in screen pixels (y down)
// and keys pressed during the frame. Dispatch to handlers lives in the event system.
#pragma once

#include "platform/Math.h"

#include <cstdint>
#include <vector>

namespace engine {

enum class KeyCode : std::uint8_t { None, Escape, Space, Return, Backspace, Pause };

struct PointerSample {
    enum class Kind : std::uint8_t { Down, Move, Up };
    Kind kind;
    Vector2 screenPosition;
};

class Input {
public:
    // Backend side.
    void QueuePointer(PointerSample sample) { m_queued.push_back(sample); }
    void QueueKeyDown(KeyCode key) { m_queuedKeys.push_back(key); }

    // Called by the scene at the start of every frame.
    void BeginFrame() {
        m_keysDown.swap(m_queuedKeys);
        m_queuedKeys.clear();
    }

    // Game side.
    bool GetKeyDown(KeyCode key) const {
        for (KeyCode k : m_keysDown)
            if (k == key) return true;
        return false;
    }
    bool pointerPressed() const { return m_pressed; }
    Vector2 pointerPosition() const { return m_position; }

    // Event system side: hands over the samples queued since the last call.
    std::vector<PointerSample>& TakePointerSamples() {
        m_taken.clear();
        m_taken.swap(m_queued);
        for (const auto& s : m_taken) {
            m_position = s.screenPosition;
            if (s.kind == PointerSample::Kind::Down) m_pressed = true;
            if (s.kind == PointerSample::Kind::Up) m_pressed = false;
        }
        return m_taken;
    }

private:
    std::vector<PointerSample> m_queued, m_taken;
    std::vector<KeyCode> m_queuedKeys, m_keysDown;
    Vector2 m_position;
    bool m_pressed = false;
};

}  // namespace engine
