// LineEffect: a jagged lightning bolt between two transforms, as a polyline in world units.
#pragma once

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Object.h"

#include <cstdint>
#include <vector>

namespace engine {

class Transform;

// points() holds segments + 1 world positions: the two ends exactly on the targets, the inner
// points displaced sideways by up to `jitter`. The shape is recomputed in LateUpdate (after
// everything moved) every refreshInterval seconds (0: every frame), from `seed` and a counter of
// recomputations, so two runs draw the same bolts.
class LineEffect : public Behaviour {
public:
    Ref<Transform> start;
    Ref<Transform> end;
    float width = 8;  // world units
    Color color = Color::white();
    int segments = 8;           // at least 1
    float jitter = 20;          // world units, largest sideways offset
    float refreshInterval = 0;  // seconds between new shapes
    std::uint32_t seed = 1;

    // Draws a new bolt shape now and places it between the targets (clears the points when a
    // target is missing). Between reshapes the points still follow the targets every frame.
    void Recompute();
    const std::vector<Vector2>& points() const { return m_points; }
    std::uint64_t generation() const { return m_generation; }

protected:
    void LateUpdate() override;

private:
    void Reshape();  // draws new sideways offsets
    void Place();    // puts the points between the targets
    std::vector<Vector2> m_points;
    std::vector<float> m_offsets;  // per point, -1..1 of jitter
    std::uint64_t m_generation = 0;
    float m_sinceRefresh = 0;
};

}  // namespace engine
