// Pointer event data and the handler interfaces that components implement to receive pointer input.
#pragma once

#include "platform/Math.h"

#include <cstdint>

namespace engine {

class GameObject;

// One hit of a pointer raycast. UI graphics come before 2D colliders; within each, topmost first.
struct RaycastResult {
    GameObject* gameObject = nullptr;
    bool isUI = false;       // a Graphic (true) or a Collider2D (false)
    int sortingOrder = 0;    // the canvas sortingOrder, or the SpriteRenderer sortingOrder
    int depth = 0;           // drawing order index: higher draws later (on top)
    Vector2 worldPosition;   // the pointer in world (= canvas) units
    Vector2 screenPosition;  // pixels, y down
    bool isValid() const { return gameObject != nullptr; }
};

// The state of the (single) pointer as handlers see it. Object pointers observe objects that are
// alive for the duration of the call; don't keep them across frames (use Ref<GameObject>).
struct PointerEventData {
    enum class InputButton : std::uint8_t { Left, Right, Middle };

    Vector2 position;       // pixels, y down
    Vector2 delta;          // pixels moved since the previous sample
    Vector2 pressPosition;  // pixels, where the press began
    Vector2 worldPosition;  // `position` in world (= canvas) units, y up
    Vector2 pressWorldPosition;
    GameObject* pointerEnter = nullptr;     // the object the pointer is over (raycast hit)
    GameObject* pointerPress = nullptr;     // the handler object that received the down
    GameObject* rawPointerPress = nullptr;  // the object hit on down, handler or not
    GameObject* pointerDrag = nullptr;      // the drag handler object of this press
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    bool dragging = false;
    // A potential drag handler may clear this in OnInitializePotentialDrag to start dragging on
    // the first move (sliders do); reset to true on every press.
    bool useDragThreshold = true;
    bool eligibleForClick = false;
    int clickCount = 0;   // consecutive clicks within 0.3 s (1 for a single click)
    float clickTime = 0;  // unscaled time of the last click
    InputButton button = InputButton::Left;
    // A handler may set this to tell the others it consumed the event (informational only).
    bool used = false;
    void Use() { used = true; }
};

// Components implement any of these next to Behaviour. The event system finds the handler by
// walking from the hit object up through its parents, taking the first enabled and active
// behaviour that implements the interface.
class IEventSystemHandler {
public:
    virtual ~IEventSystemHandler() = default;
};
class IPointerDownHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IPointerEnterHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerEnter(PointerEventData& e) = 0;
};
class IPointerExitHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerExit(PointerEventData& e) = 0;
};
// Sent on press to the object that will receive the drag, before any BeginDrag (scroll views
// stop their inertia here).
class IInitializePotentialDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
class IBeginDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnEndDrag(PointerEventData& e) = 0;
};
// Sent on release to the handler under the pointer while a drag was in progress.
class IDropHandler : public virtual IEventSystemHandler {
public:
    virtual void OnDrop(PointerEventData& e) = 0;
};

}  // namespace engine
