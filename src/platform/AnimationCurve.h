// AnimationCurve: an authored curve of keyframes joined by cubic Hermite segments, like the
// curves of the engines we mimic (tangents are slopes in value per unit of time).
#pragma once

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

namespace engine {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;   // slope arriving at the key
    float outTangent = 0;  // slope leaving the key
};

class AnimationCurve {
public:
    std::vector<Keyframe> keys;  // sorted by time

    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> k) : keys(k) { Sort(); }

    // A straight line through two points (both tangents are the line's slope).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1) {
        const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0;
        return AnimationCurve{{t0, v0, slope, slope}, {t1, v1, slope, slope}};
    }

    bool empty() const { return keys.empty(); }
    int length() const { return static_cast<int>(keys.size()); }
    void AddKey(Keyframe k) {
        keys.push_back(k);
        Sort();
    }

    // Before the first key and after the last the curve holds the end values; an empty curve
    // reads 0. An infinite tangent makes the segment a step (holds the left key's value).
    float Evaluate(float t) const {
        if (keys.empty()) return 0;
        if (t <= keys.front().time) return keys.front().value;
        if (t >= keys.back().time) return keys.back().value;
        auto right = std::upper_bound(keys.begin(), keys.end(), t,
                                      [](float v, const Keyframe& k) { return v < k.time; });
        const Keyframe& k1 = *right;
        const Keyframe& k0 = *(right - 1);
        const float dt = k1.time - k0.time;
        if (dt <= 0) return k1.value;
        const float m0 = k0.outTangent * dt;
        const float m1 = k1.inTangent * dt;
        if (!std::isfinite(m0) || !std::isfinite(m1)) return k0.value;
        const float s = (t - k0.time) / dt;
        const float s2 = s * s, s3 = s2 * s;
        return (2 * s3 - 3 * s2 + 1) * k0.value + (s3 - 2 * s2 + s) * m0 +
               (-2 * s3 + 3 * s2) * k1.value + (s3 - s2) * m1;
    }

private:
    void Sort() {
        std::stable_sort(keys.begin(), keys.end(),
                         [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    }
};

}  // namespace engine
