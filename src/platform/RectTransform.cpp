// Rect layout: the anchors pick a region of the parent's rectangle; the pivot sits at the
// anchored position measured from the pivot-weighted anchor point.
#include "platform/RectTransform.h"

#include <algorithm>

namespace engine {

// Sizes are resolved up the parent chain: rect() needs the parent's size, which needs its own
// parent's, until a transform without a rect parent uses sizeDelta alone. A live RectMemoScope
// cuts the repeated work by tagging each cached rect with the scope's number, so a size or anchor
// changed during the scope is not seen by rects already cached. Positions are stored relative to
// the anchors and converted through anchorReference.
const RectTransform* RectTransform::parentRect() const {
    const Transform* p = parent();
    return p && p->isRect() ? static_cast<const RectTransform*>(p) : nullptr;
}

namespace {
// The live RectMemoScope (0: none); scopes are numbered so an old memo never passes for new.
thread_local std::uint64_t t_memoScope = 0;
thread_local std::uint64_t t_memoScopes = 0;
}  // namespace

// A nested scope takes a fresh number, so rects cached under the outer one are worked out again
// inside it.
RectMemoScope::RectMemoScope() : m_outer(t_memoScope) { t_memoScope = ++t_memoScopes; }

RectMemoScope::RectMemoScope(JoinOuter) : m_outer(t_memoScope) {
    if (t_memoScope == 0) t_memoScope = ++t_memoScopes;
}

// Scopes on a thread must end in reverse order of creation, or an ended number would become live
// again.
RectMemoScope::~RectMemoScope() { t_memoScope = m_outer; }

Rect RectTransform::rect() const {
    if (t_memoScope == 0) return ComputeRect();
    if (m_memoScope != t_memoScope) {
        m_memoRect = ComputeRect();
        m_memoScope = t_memoScope;
    }
    return m_memoRect;
}

Rect RectTransform::ComputeRect() const {
    Vector2 size = sizeDelta;
    if (const RectTransform* p = parentRect()) {
        const Vector2 ps = p->size();
        // Anchors 0 to 1 in a parent 200 wide with a sizeDelta.x of -20 give 180. With equal
        // anchors the parent's size drops out.
        size = {(anchorMax.x - anchorMin.x) * ps.x + sizeDelta.x,
                (anchorMax.y - anchorMin.y) * ps.y + sizeDelta.y};
    }
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Vector2 RectTransform::anchorReference() const {
    const RectTransform* p = parentRect();
    if (!p) return {};
    const Rect pr = p->rect();
    const Vector2 a{anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x,
                    anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y};
    // Anchors 0.2 to 0.6 with pivot 0.5 give 0.4; in a parent with x -100 and width 200 that is
    // -20.
    return {pr.x + a.x * pr.width, pr.y + a.y * pr.height};
}

Vector3 RectTransform::localPosition() const {
    const Vector2 p = anchorReference() + anchoredPosition;
    return {p.x, p.y, m_localPosition.z};
}

void RectTransform::set_localPosition(Vector3 p) {
    // This inverts localPosition() for the present anchors, pivot and parent size; changing those
    // later moves the object.
    anchoredPosition = Vector2(p.x, p.y) - anchorReference();
    m_localPosition.z = p.z;
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float value) {
    const RectTransform* p = parentRect();
    const Vector2 ps = p ? p->size() : Vector2{};
    // Solves ComputeRect for sizeDelta: a width of 150 in a parent of 200 with anchors 0 to 1
    // stores -50.
    if (axis == Axis::Horizontal)
        sizeDelta.x = value - (anchorMax.x - anchorMin.x) * ps.x;
    else
        sizeDelta.y = value - (anchorMax.y - anchorMin.y) * ps.y;
}

void RectTransform::StretchToParent() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
    anchoredPosition = {0, 0};
}

void RectTransform::GetWorldCorners(Vector2 out[4]) const {
    const Rect r = rect();
    const Matrix2D m = localToWorldMatrix();
    out[0] = m.MultiplyPoint({r.x, r.y});
    out[1] = m.MultiplyPoint({r.x, r.y + r.height});
    out[2] = m.MultiplyPoint({r.x + r.width, r.y + r.height});
    out[3] = m.MultiplyPoint({r.x + r.width, r.y});
}

Rect RectTransform::worldRect() const {
    Vector2 c[4];
    GetWorldCorners(c);
    // Under rotation any corner can be the extreme one, so all four are compared.
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, c[i].x);
        x1 = std::max(x1, c[i].x);
        y0 = std::min(y0, c[i].y);
        y1 = std::max(y1, c[i].y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

bool RectTransform::ContainsWorldPoint(Vector2 p) const {
    // Testing in local space checks the rotated rectangle itself, not its wider worldRect()
    // bounds.
    return rect().Contains(InverseTransformPoint(p));
}

}  // namespace engine
