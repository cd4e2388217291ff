// LineEffect: a deterministic jagged polyline between two transforms.
#include "platform/LineEffect.h"

#include "platform/Scene.h"
#include "platform/Transform.h"

#include <algorithm>

namespace engine {
namespace {

// splitmix32-style mixing: a seed and a counter give independent, repeatable streams.
std::uint32_t LineMix(std::uint32_t x) {
    // Shifts fold high bits down and odd multipliers spread low bits up. Zero maps to zero, hence
    // the constant added to the counter in Reshape.
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

}  // namespace

void LineEffect::Reshape() {
    // At least two points, which keeps the division by n - 1 in Place valid.
    const std::size_t n = static_cast<std::size_t>(std::max(1, segments)) + 1;
    m_offsets.resize(n);
    std::uint32_t state =
        LineMix(seed ^ LineMix(static_cast<std::uint32_t>(m_generation) + 0x9E3779B9U));
    for (std::size_t i = 0; i < n; ++i) {
        state = LineMix(state + static_cast<std::uint32_t>(i) * 0x632BE5ABU);
        // The top 24 bits fit a float exactly, so u is in [0, 1). A state of 0x80000000 gives u =
        // 0.5 and offset 0.
        const float u = static_cast<float>(state >> 8) * (1.0f / 16777216.0f);
        m_offsets[i] = (i == 0 || i + 1 == n) ? 0.0f : u * 2 - 1;
    }
    ++m_generation;
    m_sinceRefresh = 0;
}

void LineEffect::Place() {
    Transform* a = start.get();
    Transform* b = end.get();
    if (!a || !b) {
        m_points.clear();
        return;
    }
    const Vector2 pa = a->position(), pb = b->position();
    const Vector2 d = pb - pa;
    const float len = d.magnitude();
    // Unit normal to the left of the line: d = (3, 4) gives (-0.8, 0.6). Coinciding ends get no
    // sideways offset instead of a division by zero.
    const Vector2 side = len > 0 ? Vector2{-d.y / len, d.x / len} : Vector2{};
    const std::size_t n = m_offsets.size();
    m_points.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(n - 1);
        m_points[i] = Vector2::Lerp(pa, pb, t) + side * (jitter * m_offsets[i]);
    }
}

void LineEffect::Recompute() {
    Reshape();
    Place();
}

void LineEffect::LateUpdate() {
    m_sinceRefresh += scene().time().deltaTime;
    const std::size_t n = static_cast<std::size_t>(std::max(1, segments)) + 1;
    // The size test catches the first frame and a changed segment count.
    if (refreshInterval <= 0 || m_sinceRefresh >= refreshInterval || m_offsets.size() != n)
        Reshape();
    Place();
}

}  // namespace engine
