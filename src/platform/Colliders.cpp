// Collider shapes in world space and their overlap tests (separating axes for boxes).
#include "platform/Colliders.h"

#include "platform/GameObject.h"
#include "platform/Transform.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

// Shapes that only touch do not overlap: neighbouring cells of a grid share edges.
constexpr float kOverlapSlop = 1e-4f;

// Positive when b points counter-clockwise from a, negative when clockwise, zero when they are
// parallel.
float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }
float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }

// Finds the interval the points cover along the axis. The limits start inverted so that the first
// point sets both.
void ProjectOnAxis(const Vector2* pts, int n, Vector2 axis, float& lo, float& hi) {
    lo = std::numeric_limits<float>::max();
    hi = std::numeric_limits<float>::lowest();
    for (int i = 0; i < n; ++i) {
        const float d = Dot(pts[i], axis);
        lo = std::min(lo, d);
        hi = std::max(hi, d);
    }
}

// True when some edge normal of `a` separates the two polygons (or they only touch).
bool ColliderSeparatedByEdgesOf(const Vector2* a, int na, const Vector2* b, int nb) {
    for (int i = 0; i < na; ++i) {
        // The modulo joins the last corner back to the first, so the corners must come in order
        // around the outline.
        const Vector2 e = a[(i + 1) % na] - a[i];
        const float len = e.magnitude();
        // Repeated corners give an edge with no direction, and dividing by its length would spoil
        // the axis.
        if (len < 1e-12f) continue;
        // Unit length keeps the projections in world units, so the slop below is a real distance.
        const Vector2 axis{-e.y / len, e.x / len};
        float alo, ahi, blo, bhi;
        ProjectOnAxis(a, na, axis, alo, ahi);
        ProjectOnAxis(b, nb, axis, blo, bhi);
        // Intervals 0..1 and 1..2 overlap by 0, which is within the slop, so the shapes count as
        // separated. One such axis is enough to decide.
        if (ahi - blo <= kOverlapSlop || bhi - alo <= kOverlapSlop) return true;
    }
    return false;
}

// The point is inside when it lies on the same side of every edge. Both signs are tracked, so
// either winding works, which matters because a mirrored scale reverses the corner order. Values
// within 1e-6 count as on the edge and rule nothing out.
bool ColliderPointInConvex(const Vector2* pts, int n, Vector2 p) {
    bool pos = false, neg = false;
    for (int i = 0; i < n; ++i) {
        const float c = Cross(pts[(i + 1) % n] - pts[i], p - pts[i]);
        if (c > 1e-6f) pos = true;
        if (c < -1e-6f) neg = true;
        if (pos && neg) return false;
    }
    return true;
}

float ColliderSegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
    const Vector2 ab = b - a;
    const float len2 = Dot(ab, ab);
    // Clamping keeps the nearest point on the segment rather than on its endless line; a
    // zero-length segment uses a.
    const float t = len2 > 0 ? Mathf::Clamp01(Dot(p - a, ab) / len2) : 0;
    return (a + ab * t - p).magnitude();
}

// A circle hits when its centre is inside or when some edge passes closer than the radius. The
// inside test is needed for a small circle deep in a large polygon, which is near no edge.
bool ColliderPolygonHitsCircle(const Vector2* pts, int n, Vector2 c, float r) {
    if (r <= 0) return false;
    if (ColliderPointInConvex(pts, n, c)) return true;
    for (int i = 0; i < n; ++i)
        if (ColliderSegmentDistance(c, pts[i], pts[(i + 1) % n]) < r - kOverlapSlop) return true;
    return false;
}

// Reads pts[0] before the loop, so at least one point is required.
Rect ColliderBoundsOf(const Vector2* pts, int n) {
    float x0 = pts[0].x, x1 = pts[0].x, y0 = pts[0].y, y1 = pts[0].y;
    for (int i = 1; i < n; ++i) {
        x0 = std::min(x0, pts[i].x);
        x1 = std::max(x1, pts[i].x);
        y0 = std::min(y0, pts[i].y);
        y1 = std::max(y1, pts[i].y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

// The corners go around the outline, not row by row; the edge loops in the overlap tests rely on
// that order.
void BoxCollider2D::GetWorldCorners(Vector2 out[4]) const {
    const Matrix2D m = transform()->localToWorldMatrix();
    const Vector2 h = size * 0.5f;
    out[0] = m.MultiplyPoint({offset.x - h.x, offset.y - h.y});
    out[1] = m.MultiplyPoint({offset.x - h.x, offset.y + h.y});
    out[2] = m.MultiplyPoint({offset.x + h.x, offset.y + h.y});
    out[3] = m.MultiplyPoint({offset.x + h.x, offset.y - h.y});
}

Rect BoxCollider2D::bounds() const {
    Vector2 c[4];
    GetWorldCorners(c);
    return ColliderBoundsOf(c, 4);
}

// Brings the point into local space, where the box is axis-aligned whatever its rotation or scale.
// Unlike the shape overlap tests, a point exactly on the edge counts as a hit.
bool BoxCollider2D::OverlapPoint(Vector2 p) const {
    const Matrix2D m = transform()->localToWorldMatrix();
    if (std::fabs(m.a * m.d - m.b * m.c) < 1e-12f) return false;  // squashed flat: no area
    const Vector2 local = m.Inverse().MultiplyPoint(p) - offset;
    const float hx = std::fabs(size.x) * 0.5f, hy = std::fabs(size.y) * 0.5f;
    // A small tolerance relative to the box so points on an edge hit despite rounding.
    const float ex = hx * 1e-5f + 1e-6f, ey = hy * 1e-5f + 1e-6f;
    return std::fabs(local.x) <= hx + ex && std::fabs(local.y) <= hy + ey;
}

bool BoxCollider2D::OverlapPolygon(const Vector2* corners, int count) const {
    Vector2 c[4];
    GetWorldCorners(c);
    // Both calls are needed, since the separating axis may be a normal of either polygon. For
    // convex shapes these normals suffice.
    return !ColliderSeparatedByEdgesOf(c, 4, corners, count) &&
           !ColliderSeparatedByEdgesOf(corners, count, c, 4);
}

bool BoxCollider2D::OverlapCircle(Vector2 center, float r) const {
    Vector2 c[4];
    GetWorldCorners(c);
    return ColliderPolygonHitsCircle(c, 4, center, r);
}

Vector2 CircleCollider2D::worldCenter() const { return transform()->TransformPoint(offset); }

float CircleCollider2D::worldRadius() const {
    const Vector3 s = transform()->lossyScale();
    // Absolute values let mirrored scales work: radius 0.5 under scale (2, -3) gives 1.5.
    return std::fabs(radius) * std::max(std::fabs(s.x), std::fabs(s.y));
}

Rect CircleCollider2D::bounds() const {
    const Vector2 c = worldCenter();
    const float r = worldRadius();
    return {c.x - r, c.y - r, 2 * r, 2 * r};
}

bool CircleCollider2D::OverlapPoint(Vector2 p) const {
    const float r = worldRadius();
    // The tolerance grows with the radius, so rim points still hit after rounding on large
    // circles.
    return r > 0 && (p - worldCenter()).magnitude() <= r * (1 + 1e-5f);
}

bool CircleCollider2D::OverlapPolygon(const Vector2* corners, int count) const {
    return ColliderPolygonHitsCircle(corners, count, worldCenter(), worldRadius());
}

bool CircleCollider2D::OverlapCircle(Vector2 center, float r) const {
    const float mine = worldRadius();
    if (mine <= 0 || r <= 0) return false;
    // Two circles of radius 0.5 with centres 1 apart only touch, so they do not overlap.
    return (center - worldCenter()).magnitude() < mine + r - kOverlapSlop;
}

}  // namespace engine
