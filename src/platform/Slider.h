// Slider: a value between minValue and maxValue, shown by a fill and a handle, set by dragging.
#pragma once

#include "platform/Event.h"
#include "platform/Object.h"
#include "platform/Selectable.h"

namespace engine {

class RectTransform;

// The fill's anchors span [0, normalizedValue] along the direction; the handle's anchors sit at
// normalizedValue. Pressing or dragging sets the value from the pointer's position inside the
// handle's parent rectangle (or the fill's parent when there is no handle).
class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Direction direction = Direction::LeftToRight;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    Event<float> onValueChanged;

    float minValue() const { return m_min; }
    float maxValue() const { return m_max; }
    void set_minValue(float v);
    void set_maxValue(float v);
    bool wholeNumbers() const { return m_wholeNumbers; }
    void set_wholeNumbers(bool v);

    // Always within [minValue, maxValue], rounded when wholeNumbers.
    float value() const { return m_value; }
    void set_value(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void set_normalizedValue(float v);

    // Re-applies the value to the fill and handle anchors.
    void UpdateVisuals();

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override;

protected:
    void OnEnable() override;

private:
    void Set(float v, bool notify);
    float ClampValue(float v) const;
    void SetFromPointer(Vector2 worldPoint);
    float m_min = 0, m_max = 1, m_value = 0;
    bool m_wholeNumbers = false;
};

}  // namespace engine
