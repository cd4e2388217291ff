// What the Timed countdown shows besides its bar: the seconds left, and in the last seconds a
// warning (the fill turns to the theme's red fill, the seconds to the warning colour, and the bar
// pulses). Reads the countdown, never changes it.
#pragma once

#include "platform/Component.h"

namespace engine {
class Image;
class Text;
class Transform;
}  // namespace engine

namespace Orvane {
class TimeModeProgresssBar;
}

namespace Orvane::Scene {

class TimerDisplay : public engine::Behaviour {
public:
    static constexpr int kWarningSeconds = 10;
    static constexpr float kPulseScale = 1.08f;
    static constexpr float kPulseTime = 0.5f;   // one way of the pulse
    static constexpr float kColourTime = 0.3f;

    TimeModeProgresssBar* bar = nullptr;
    engine::Text* txtSeconds = nullptr;
    engine::Image* fill = nullptr;            // the bar's fill, recoloured while warning
    engine::Transform* pulseTarget = nullptr;  // scaled in and out while warning

    bool IsWarning() const { return m_warning; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void SetWarning(bool on);

    int m_shownSeconds = -1;
    bool m_warning = false;
};

}  // namespace Orvane::Scene
