// ScrollRect: a content rectangle moved inside a viewport by dragging, with clamping and inertia.
#pragma once

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/PointerEventData.h"

namespace engine {

class RectTransform;

// Positions are the content's anchoredPosition (canvas units). normalizedPosition is 0..1 per
// axis: x 0 = left edge shown, 1 = right edge; y 0 = bottom shown, 1 = top. Content smaller than
// the viewport reads as 0 and cannot move (Clamped/Elastic).
class ScrollRect : public Behaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // null: this object's own rectangle
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;  // seconds to spring back (Elastic)
    bool inertia = true;
    float decelerationRate = 0.135f;  // fraction of velocity kept after one second
    Event<Vector2> onValueChanged;    // normalizedPosition, whenever the content moved

    Vector2 velocity() const { return m_velocity; }  // canvas units per second
    void set_velocity(Vector2 v) { m_velocity = v; }
    Vector2 normalizedPosition() const;
    void set_normalizedPosition(Vector2 p);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    void set_horizontalNormalizedPosition(float x);
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void set_verticalNormalizedPosition(float y);
    void StopMovement() { m_velocity = {}; }
    bool isDragging() const { return m_dragging; }

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;

protected:
    void OnDisable() override;
    void LateUpdate() override;

private:
    struct Bounds {
        Vector2 min, max;
    };
    RectTransform* view() const;
    Bounds ViewBounds() const;
    Bounds ContentBounds() const;  // in the viewport's local space
    Vector2 CalculateOffset(Vector2 delta) const;
    void MoveContent(Vector2 viewDelta);  // moves by a delta in the viewport's local space
    Vector2 ViewLocal(Vector2 worldPoint) const;
    Vector2 ContentPosition() const;

    bool m_dragging = false;
    Vector2 m_velocity;
    Vector2 m_pointerStart;  // viewport-local
    Vector2 m_contentStart;  // viewport-local content min at drag start
    Vector2 m_prevContentMin;
    bool m_hasPrev = false;
};

}  // namespace engine
