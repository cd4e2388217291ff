// ScrollRect: content bounds in viewport space, drag, clamping, elastic spring-back and inertia.
#include "platform/ScrollRect.h"

#include "platform/RectTransform.h"
#include "platform/Scene.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Resistance past the edges while dragging an elastic view.
float ScrollRubberDelta(float overStretching, float viewSize) {
    // A view without size would divide by zero below.
    if (viewSize <= 0) return 0;
    const float s = overStretching < 0 ? -1.0f : 1.0f;
    // The result grows ever more slowly and stays below viewSize. For 100 past the edge of a view
    // of 1000: 100 * 0.55 / 1000 = 0.055, and (1 - 1 / 1.055) * 1000 gives about 52. The sign
    // follows the input.
    return (1 - (1 / ((std::fabs(overStretching) * 0.55f / viewSize) + 1))) * viewSize * s;
}

// Critically damped spring towards a target (the smoothing the engines we mimic use).
float ScrollSmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // The lower bound keeps omega finite when the elasticity is zero.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2 / smoothTime;
    const float x = omega * dt;
    const float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // True when the step has passed the target. The result is then pinned to the target and the
    // velocity becomes 0, so the spring does not swing back and forth.
    if ((target - current > 0) == (out > target)) {
        out = target;
        velocity = dt > 0 ? (out - target) / dt : 0;
    }
    return out;
}

}  // namespace

RectTransform* ScrollRect::view() const {
    if (RectTransform* v = viewport.get()) return v;
    return rectTransform();
}

ScrollRect::Bounds ScrollRect::ViewBounds() const {
    const RectTransform* v = view();
    if (!v) return {};
    const Rect r = v->rect();
    return {r.min(), r.max()};
}

Vector2 ScrollRect::ViewLocal(Vector2 worldPoint) const {
    const RectTransform* v = view();
    return v ? v->InverseTransformPoint(worldPoint) : worldPoint;
}

ScrollRect::Bounds ScrollRect::ContentBounds() const {
    const RectTransform* c = content.get();
    const RectTransform* v = view();
    if (!c || !v) return {};
    Vector2 corners[4];
    c->GetWorldCorners(corners);
    // All four corners are converted and enclosed, so a content rect that is rotated or scaled
    // relative to the view still gives an upright box in view space.
    Vector2 mn = ViewLocal(corners[0]), mx = mn;
    for (int i = 1; i < 4; ++i) {
        const Vector2 p = ViewLocal(corners[i]);
        mn = {std::min(mn.x, p.x), std::min(mn.y, p.y)};
        mx = {std::max(mx.x, p.x), std::max(mx.y, p.y)};
    }
    // Content smaller than the view behaves as if it filled the view around its pivot.
    const Bounds vb = ViewBounds();
    const Vector2 vs = vb.max - vb.min, cs = mx - mn;
    const Vector2 pivot = c->pivot;
    // Content 300 wide in a view of 500 lacks 200: with pivot 0.5 each side grows by 100, with
    // pivot 0 the right side takes it all. The box is then exactly as wide as the view, so
    // CalculateOffset pulls small content to one resting place.
    if (cs.x < vs.x) {
        const float d = vs.x - cs.x;
        mn.x -= d * pivot.x;
        mx.x += d * (1 - pivot.x);
    }
    if (cs.y < vs.y) {
        const float d = vs.y - cs.y;
        mn.y -= d * pivot.y;
        mx.y += d * (1 - pivot.y);
    }
    return {mn, mx};
}

// How far the content must move (in view space) to be back in bounds after moving by delta.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    if (movementType == MovementType::Unrestricted) return {};
    const Bounds v = ViewBounds();
    Bounds c = ContentBounds();
    c.min += delta;
    c.max += delta;
    Vector2 offset;
    if (horizontal) {
        // With the view at 0..500 and the moved content at 20..620 there is a gap of 20 on the
        // left, so the offset is -20. The small tolerance keeps rounding errors from counting as a
        // gap. An axis that may not scroll gets no correction.
        if (c.min.x > v.min.x + 1e-3f)
            offset.x = v.min.x - c.min.x;
        else if (c.max.x < v.max.x - 1e-3f)
            offset.x = v.max.x - c.max.x;
    }
    if (vertical) {
        if (c.max.y < v.max.y - 1e-3f)
            offset.y = v.max.y - c.max.y;
        else if (c.min.y > v.min.y + 1e-3f)
            offset.y = v.min.y - c.min.y;
    }
    return offset;
}

// The lower corner of the padded bounds serves as the position. Callers use differences between
// two readings, which is what MoveContent takes.
Vector2 ScrollRect::ContentPosition() const { return ContentBounds().min; }

void ScrollRect::MoveContent(Vector2 viewDelta) {
    RectTransform* c = content.get();
    const RectTransform* v = view();
    if (!c || !v || (viewDelta.x == 0 && viewDelta.y == 0)) return;
    // View space -> world -> the content's parent space, where anchoredPosition lives.
    Vector2 d = v->localToWorldMatrix().MultiplyVector(viewDelta);
    if (const Transform* p = c->parent()) d = p->worldToLocalMatrix().MultiplyVector(d);
    c->anchoredPosition += d;
}

Vector2 ScrollRect::normalizedPosition() const {
    const Bounds v = ViewBounds();
    const Bounds c = ContentBounds();
    Vector2 out;
    // The overflow is the distance the content can travel. View 0..500 with content -250..750
    // gives an overflow of 500 and a position of (0 + 250) / 500 = 0.5. Zero is the left or bottom
    // end, and an axis without overflow reads 0.
    const float hx = (c.max.x - c.min.x) - (v.max.x - v.min.x);
    const float hy = (c.max.y - c.min.y) - (v.max.y - v.min.y);
    out.x = hx > 1e-3f ? (v.min.x - c.min.x) / hx : 0;
    out.y = hy > 1e-3f ? (v.min.y - c.min.y) / hy : 0;
    return out;
}

void ScrollRect::set_normalizedPosition(Vector2 p) {
    const Bounds v = ViewBounds();
    const Bounds c = ContentBounds();
    const float hx = (c.max.x - c.min.x) - (v.max.x - v.min.x);
    const float hy = (c.max.y - c.min.y) - (v.max.y - v.min.y);
    Vector2 delta;
    // The getter's formula solved for the content's lower corner: 0.5 with an overflow of 500 puts
    // it 250 below the view's. Values outside 0..1 are not clamped here, and an axis without
    // overflow stays put.
    if (hx > 1e-3f) delta.x = (v.min.x - p.x * hx) - c.min.x;
    if (hy > 1e-3f) delta.y = (v.min.y - p.y * hy) - c.min.y;
    MoveContent(delta);
    // Leftover inertia would carry the content away from the position just set.
    m_velocity = {};
    if (delta.x != 0 || delta.y != 0) onValueChanged.Raise(normalizedPosition());
}

void ScrollRect::set_horizontalNormalizedPosition(float x) {
    set_normalizedPosition({x, normalizedPosition().y});
}

void ScrollRect::set_verticalNormalizedPosition(float y) {
    set_normalizedPosition({normalizedPosition().x, y});
}

// Pressing the view stops a running glide, even if no drag follows.
void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { m_velocity = {}; }

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (!isActiveAndEnabled() || !content) return;
    m_dragging = true;
    // From the press point: the content stays under the finger, threshold included.
    m_pointerStart = ViewLocal(e.pressWorldPosition);
    m_contentStart = ContentPosition();
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!m_dragging || !isActiveAndEnabled() || !content) return;
    const Vector2 pointerDelta = ViewLocal(e.worldPosition) - m_pointerStart;
    // The target is worked out from the start of the drag, not from the last event, so earlier
    // edge corrections do not add up and the content picks up the finger again when it returns.
    Vector2 target = m_contentStart + pointerDelta;
    if (!horizontal) target.x = m_contentStart.x;
    if (!vertical) target.y = m_contentStart.y;
    const Vector2 now = ContentPosition();
    Vector2 delta = target - now;
    const Vector2 offset = CalculateOffset(delta);
    // This alone stops the content at the edge, which is the whole behaviour of a clamped view; an
    // unrestricted one gets a zero offset.
    delta += offset;
    if (movementType == MovementType::Elastic) {
        const Bounds v = ViewBounds();
        // Gives back part of the overshoot. Pulling 100 past the edge of a view of 1000 yields
        // offset -100, the line above cancels it, and subtracting about -52 leaves the content 52
        // past the edge.
        if (offset.x != 0) delta.x -= ScrollRubberDelta(offset.x, v.max.x - v.min.x);
        if (offset.y != 0) delta.y -= ScrollRubberDelta(offset.y, v.max.y - v.min.y);
    }
    MoveContent(delta);
}

// The velocity gathered during the drag is kept; LateUpdate turns it into inertia or spring-back.
void ScrollRect::OnEndDrag(PointerEventData&) { m_dragging = false; }

void ScrollRect::OnDisable() {
    m_dragging = false;
    m_velocity = {};
    // Without a previous position, the first LateUpdate after enabling again neither raises
    // onValueChanged nor derives a velocity from a jump made meanwhile.
    m_hasPrev = false;
}

void ScrollRect::LateUpdate() {
    if (!content) return;
    // Unscaled time keeps scrolling alive while timeScale is zero.
    const float dt = scene().time().unscaledDeltaTime;
    const Vector2 offset = CalculateOffset({});
    if (!m_dragging && dt > 0 &&
        (offset.x != 0 || offset.y != 0 || m_velocity.x != 0 || m_velocity.y != 0)) {
        Vector2 delta;
        float* vel[2] = {&m_velocity.x, &m_velocity.y};
        const float off[2] = {offset.x, offset.y};
        for (int axis = 0; axis < 2; ++axis) {
            float& v = *vel[axis];
            // The choice is made per axis, so one can spring back while the other still glides.
            if (movementType == MovementType::Elastic && off[axis] != 0) {
                // Spring back: move a damped step from the current position to the target.
                const float step = ScrollSmoothDamp(0, off[axis], v, elasticity, dt);
                (axis == 0 ? delta.x : delta.y) =
                    std::fabs(off[axis] - step) < 0.5f ? off[axis] : step;
                // Ends the slow tail: with offset 40 and step 39.7 the content moves the full 40
                // and stops.
                if (std::fabs(off[axis] - step) < 0.5f) v = 0;
            } else if (inertia) {
                // The rate is the share of speed left after one second. Raising it to dt makes two
                // half-second frames slow the content as much as one full second. Speeds below 1
                // are cut to 0 so that the glide ends.
                v *= std::pow(decelerationRate, dt);
                if (std::fabs(v) < 1) v = 0;
                (axis == 0 ? delta.x : delta.y) = v * dt;
            } else {
                v = 0;
            }
        }
        if (!horizontal) delta.x = 0, m_velocity.x = 0;
        if (!vertical) delta.y = 0, m_velocity.y = 0;
        if (movementType == MovementType::Clamped) {
            // Checked against the position after the move, so a glide stops exactly at the edge
            // and loses its speed on that axis.
            const Vector2 fix = CalculateOffset(delta);
            if (fix.x != 0) m_velocity.x = 0;
            if (fix.y != 0) m_velocity.y = 0;
            delta += fix;
        }
        MoveContent(delta);
    }
    const Vector2 pos = ContentPosition();
    if (m_dragging && inertia && dt > 0 && m_hasPrev) {
        const Vector2 v = (pos - m_prevContentMin) / dt;
        // Smooths the drag speed: a frame of 0.02 s moves the velocity 20% towards the latest
        // reading, and frames of 0.1 s or more take it over fully. A finger held still therefore
        // lets the speed fade before release.
        m_velocity = Vector2::Lerp(m_velocity, v, std::min(1.0f, dt * 10));
    }
    // Comparing with the last frame also reports moves made from outside, such as a layout change.
    if (m_hasPrev && (pos.x != m_prevContentMin.x || pos.y != m_prevContentMin.y))
        onValueChanged.Raise(normalizedPosition());
    m_prevContentMin = pos;
    m_hasPrev = true;
}

}  // namespace engine
