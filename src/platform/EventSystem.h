// EventSystem: turns the scene's raw pointer samples into handler calls on the topmost raycast hit.
#pragma once

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/PointerEventData.h"

#include <vector>

namespace engine {

class Scene;

// Lives as a component (conventionally on an object named "EventSystem"); in Awake it installs
// itself as the scene's input dispatcher, so pointer events arrive between Start and Update. The
// most recently awakened event system of a scene wins; a destroyed one stops dispatching.
//
// Raycast order (RaycastAll): first UI graphics with raycastTarget under the point, topmost first
// (higher canvas sortingOrder first, then later in drawing order = depth-first sibling order);
// inactive objects, disabled graphics, subtrees under a CanvasGroup with blocksRaycasts false and
// points outside an enclosing RectMask2D are skipped. Then enabled 2D colliders, in the order of
// Physics2D::OverlapPointAll (topmost sprite first).
//
// Gesture rules (one pointer, touch-like):
//   down   PointerDown to the first IPointerDownHandler up from the hit; pointerPress is that
//          object, or the click handler when nobody handles the down. The drag handler is chosen
//          now (pointerDrag) and gets InitializePotentialDrag.
//   move   once the pointer is pixelDragThreshold pixels from the press point, BeginDrag then Drag
//          go to pointerDrag; if it differs from pointerPress, pointerPress gets PointerUp and
//          loses the click.
//   up     PointerUp to pointerPress; PointerClick if the click handler under the pointer is
//          still pointerPress; Drop to the drop handler under the pointer and EndDrag to
//          pointerDrag when dragging.
// Enter/Exit follow the hit object while pressed and exit on release (no hover without press).
class EventSystem : public Behaviour {
public:
    float pixelDragThreshold = 10;  // screen pixels
    bool raycastColliders = true;   // false: only UI graphics receive pointer events
    // false: new presses are ignored (with their moves and release) while a gesture already under
    // way runs to its end, so an input lock taken mid-drag does not turn the drag into a drop.
    bool acceptPresses = true;

    // Adds an "EventSystem" object with this component to the scene, or returns the existing one.
    static EventSystem* Install(Scene& scene);
    // The event system of the current scene, or null.
    static EventSystem* current();

    // Everything under a screen point (pixels, y down), ordered as described above.
    std::vector<RaycastResult> RaycastAll(Vector2 screenPoint) const;
    // UI graphics only.
    std::vector<RaycastResult> RaycastUI(Vector2 screenPoint) const;
    // True when a UI graphic lies under the pointer's last known position.
    bool IsPointerOverGameObject() const;

    // The pointer's state; valid during and between handler calls.
    const PointerEventData& pointer() const { return m_data; }
    bool isDragging() const { return m_data.dragging; }

    // Processes the samples queued in the scene's input (called by the scene each frame).
    void Process();

    // The first enabled, active behaviour implementing H on `go` or its parents.
    template <class H>
    static H* FindHandler(GameObject* go);
    template <class H>
    static GameObject* FindHandlerObject(GameObject* go);

protected:
    void Awake() override;
    // Ends a gesture in progress: PointerUp and EndDrag are sent, no click.
    void OnDisable() override;

private:
    void PointerDown(Vector2 screen);
    void PointerMove(Vector2 screen);
    void PointerUp(Vector2 screen);
    void UpdateHit(Vector2 screen);
    void SetEnter(GameObject* target);
    void RefreshPointers();
    void CancelGesture();
    // PointerUp to the pressed object, EndDrag to the dragged one while dragging.
    void SendPointerUp();
    void SendEndDrag();
    // No press, no drag: the gesture's objects are let go without telling them.
    void ForgetGesture();

    PointerEventData m_data;
    bool m_pressed = false;
    Ref<GameObject> m_press, m_rawPress, m_drag, m_enter, m_lastClicked;
    std::vector<Ref<GameObject>> m_hovered;  // objects that received Enter, innermost first
    std::vector<GameObject*> m_chainScratch;
};

}  // namespace engine

#include "platform/GameObject.h"

namespace engine {

template <class H>
H* EventSystem::FindHandler(GameObject* go) {
    for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
        for (const auto& c : t->gameObject()->components()) {
            auto* h = dynamic_cast<H*>(c.get());
            if (!h) continue;
            auto* b = dynamic_cast<Behaviour*>(c.get());
            if (b && !b->isActiveAndEnabled()) continue;
            return h;
        }
    }
    return nullptr;
}

template <class H>
GameObject* EventSystem::FindHandlerObject(GameObject* go) {
    H* h = FindHandler<H>(go);
    return h ? dynamic_cast<Component*>(h)->gameObject() : nullptr;
}

}  // namespace engine
