// Slider: clamped value, fill and handle anchors, and the value under the pointer.
#include "platform/Slider.h"

#include "platform/RectTransform.h"

#include <cmath>

namespace engine {

// Keeps a slider's value inside its limits, mirrors it into the anchors of the fill and handle,
// and turns pointer positions into values. Setters and pointer input meet in Set, which clamps,
// stores, redraws and then notifies, in that order, and does nothing when the clamped value is
// unchanged. For that reason the limit setters redraw once more themselves: raising the maximum
// from 10 to 20 at value 5 changes no value, yet the fill must shrink from 0.5 to 0.25.
void Slider::set_minValue(float v) {
    m_min = v;
    Set(m_value, true);
    UpdateVisuals();
}

void Slider::set_maxValue(float v) {
    m_max = v;
    Set(m_value, true);
    UpdateVisuals();
}

void Slider::set_wholeNumbers(bool v) {
    m_wholeNumbers = v;
    Set(m_value, true);
    UpdateVisuals();
}

float Slider::ClampValue(float v) const {
    // NaN has to be replaced first, because it compares unequal to everything and Set would treat
    // it as a change every time.
    if (std::isnan(v)) v = m_min;
    // The limits may be given in either order; sorting them here gives Clamp a proper range.
    const float lo = std::fmin(m_min, m_max), hi = std::fmax(m_min, m_max);
    v = Mathf::Clamp(v, lo, hi);
    if (m_wholeNumbers) v = std::round(v);
    return v;
}

void Slider::set_value(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::Set(float v, bool notify) {
    const float clamped = ClampValue(v);
    if (clamped == m_value) return;
    m_value = clamped;
    UpdateVisuals();
    // Raised last, so listeners see the new value and the updated anchors.
    if (notify) onValueChanged.Raise(m_value);
}

float Slider::normalizedValue() const {
    // Equal limits would make the division below divide by zero. Swapped limits work: min 10, max
    // 0 and value 4 give -6 / -10 = 0.6.
    if (Mathf::Approximately(m_min, m_max)) return 0;
    return Mathf::Clamp01((m_value - m_min) / (m_max - m_min));
}

void Slider::set_normalizedValue(float v) {
    set_value(Mathf::LerpUnclamped(m_min, m_max, Mathf::Clamp01(v)));
}

void Slider::UpdateVisuals() {
    const bool vertical =
        direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    const bool reversed =
        direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    const float n = normalizedValue();
    const int axis = vertical ? 1 : 0;
    auto setAxis = [axis](Vector2& v, float x) { (axis == 0 ? v.x : v.y) = x; };
    if (RectTransform* fill = fillRect.get()) {
        Vector2 mn = fill->anchorMin, mx = fill->anchorMax;
        // A reversed fill grows from the far end: at n = 0.3 it spans 0.7 to 1 and the handle sits
        // at 0.7. Only the sliding axis is written; the other keeps its anchors.
        if (reversed) {
            setAxis(mn, 1 - n);
            setAxis(mx, 1);
        } else {
            setAxis(mn, 0);
            setAxis(mx, n);
        }
        fill->anchorMin = mn;
        fill->anchorMax = mx;
    }
    if (RectTransform* handle = handleRect.get()) {
        Vector2 mn = handle->anchorMin, mx = handle->anchorMax;
        const float at = reversed ? 1 - n : n;
        setAxis(mn, at);
        setAxis(mx, at);
        handle->anchorMin = mn;
        handle->anchorMax = mx;
    }
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // Written directly instead of through Set, so enabling raises no onValueChanged, and the
    // anchors are refreshed even if the value was already in range.
    m_value = ClampValue(m_value);
    UpdateVisuals();
}

void Slider::SetFromPointer(Vector2 worldPoint) {
    RectTransform* area = nullptr;
    if (RectTransform* h = handleRect.get(); h && h->parent() && h->parent()->isRect())
        area = static_cast<RectTransform*>(h->parent());
    else if (RectTransform* f = fillRect.get(); f && f->parent() && f->parent()->isRect())
        area = static_cast<RectTransform*>(f->parent());
    else
        area = rectTransform();
    if (!area) return;
    const Rect r = area->rect();
    const Vector2 local = area->InverseTransformPoint(worldPoint);
    const bool vertical =
        direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    const bool reversed =
        direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    const float extent = vertical ? r.height : r.width;
    if (extent <= 0) return;
    // Measured from the rectangle's low edge: with r.x = -100, width 200 and local.x = 50, t is
    // 0.75, or 0.25 once reversed. Points outside the rectangle clamp to an end.
    float t = vertical ? (local.y - r.y) / r.height : (local.x - r.x) / r.width;
    t = Mathf::Clamp01(t);
    set_normalizedValue(reversed ? 1 - t : t);
}

void Slider::OnPointerDown(PointerEventData& e) {
    // Runs before the check so the press is recorded and tinted even when the value may not
    // change.
    Selectable::OnPointerDown(e);
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    SetFromPointer(e.worldPosition);
}

void Slider::OnDrag(PointerEventData& e) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    SetFromPointer(e.worldPosition);
}

void Slider::OnInitializePotentialDrag(PointerEventData& e) { e.useDragThreshold = false; }

}  // namespace engine
