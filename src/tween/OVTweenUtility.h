// Pure easing helpers on a progress t in 0..1.
#pragma once

namespace Orvane::UITween {

class OVTweenUtility {
public:
    static constexpr float EaseIn(float t) { return t * t * t; }
    static constexpr float EaseOut(float t) {
        const float u = 1 - t;
        return 1 - u * u * u;
    }
};

}  // namespace Orvane::UITween
