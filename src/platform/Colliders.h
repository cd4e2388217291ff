// 2D colliders: world-space boxes and circles attached to objects, queried by Physics2D.
#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

namespace engine {

// A collider follows its transform's world matrix: position, rotation and (non-uniform) scale.
// Only enabled colliders on active objects take part in queries.
class Collider2D : public Behaviour {
public:
    bool isTrigger = false;
    Vector2 offset;  // local units, from the transform's origin

    // Axis-aligned world bounds.
    virtual Rect bounds() const = 0;
    virtual bool OverlapPoint(Vector2 worldPoint) const = 0;
    // A convex polygon in world space (4 corners, in order) against this collider.
    virtual bool OverlapPolygon(const Vector2* corners, int count) const = 0;
    virtual bool OverlapCircle(Vector2 center, float radius) const = 0;
};

class BoxCollider2D : public Collider2D {
public:
    Vector2 size{1, 1};  // local units

    // World corners: bottom-left, top-left, top-right, bottom-right (in local terms).
    void GetWorldCorners(Vector2 out[4]) const;
    Rect bounds() const override;
    bool OverlapPoint(Vector2 worldPoint) const override;
    bool OverlapPolygon(const Vector2* corners, int count) const override;
    bool OverlapCircle(Vector2 center, float radius) const override;
};

// Stays a circle under non-uniform scale: the radius scales by the larger of |x| and |y| scale.
class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;  // local units

    Vector2 worldCenter() const;
    float worldRadius() const;
    Rect bounds() const override;
    bool OverlapPoint(Vector2 worldPoint) const override;
    bool OverlapPolygon(const Vector2* corners, int count) const override;
    bool OverlapCircle(Vector2 center, float radius) const override;
};

}  // namespace engine
