// A transform laid out inside its parent's rectangle by anchors, pivot, anchored position and size.
#pragma once

#include "platform/Transform.h"

#include <cstdint>

namespace engine {

// While one is alive (a draw walk: nothing moves meanwhile), each rectangle is worked out once:
// a rect depends on every parent's, and the walk asks for them again for every drawable under
// them.
class RectMemoScope {
public:
    // Joins the live scope if there is one, else opens its own: for a query of the hierarchy
    // that changes no size (a world position asks every parent's rect several times).
    struct JoinOuter {};
    RectMemoScope();
    explicit RectMemoScope(JoinOuter);
    ~RectMemoScope();
    RectMemoScope(const RectMemoScope&) = delete;
    RectMemoScope& operator=(const RectMemoScope&) = delete;

private:
    std::uint64_t m_outer;
};

class RectTransform : public Transform {
public:
    enum class Axis { Horizontal, Vertical };

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition;
    Vector2 sizeDelta{100, 100};

    // The rectangle in local space: the pivot sits at the origin.
    Rect rect() const;
    Vector2 size() const { return rect().size(); }
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Stretches over the whole parent rectangle.
    void StretchToParent();

    // The anchored position with the local z, as the engines we mimic expose it.
    Vector3 anchoredPosition3D() const {
        return {anchoredPosition.x, anchoredPosition.y, m_localPosition.z};
    }
    void set_anchoredPosition3D(Vector3 p) {
        anchoredPosition = {p.x, p.y};
        m_localPosition.z = p.z;
    }

    Vector3 localPosition() const override;
    void set_localPosition(Vector3 p) override;

    // Corners in world space: bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(Vector2 out[4]) const;
    // Axis-aligned bounds of the world corners.
    Rect worldRect() const;
    bool ContainsWorldPoint(Vector2 p) const;

    bool isRect() const override { return true; }

private:
    friend class RectMemoScope;
    const RectTransform* parentRect() const;
    Vector2 anchorReference() const;  // the point anchoredPosition is measured from
    Rect ComputeRect() const;
    mutable Rect m_memoRect;
    mutable std::uint64_t m_memoScope = 0;  // the RectMemoScope m_memoRect belongs to
};

}  // namespace engine
