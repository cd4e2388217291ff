// Selectable: interactability through CanvasGroups and the colour-tint transition.
#include "platform/Selectable.h"

#include "platform/CanvasGroup.h"
#include "platform/GameObject.h"
#include "platform/Graphic.h"

namespace engine {

namespace {
// The first Graphic on the object, found by its kind bit (this runs every LateUpdate).
Graphic* GraphicOn(const GameObject& go) {
    for (const auto& c : go.components())
        if (c->kinds() & kKindGraphic) return static_cast<Graphic*>(c.get());
    return nullptr;
}
}  // namespace

// The object's own flag is tested first, so the CanvasGroup check is skipped when interactable is
// already false.
bool Selectable::IsInteractable() const {
    return interactable && CanvasGroup::GroupsAllowInteraction(gameObject());
}

Selectable::State Selectable::currentState() const {
    // Disabled is tested before Pressed, so a control that stops being interactable while held
    // down shows the disabled colour at once, although both pointer flags are still set.
    if (!IsInteractable()) return State::Disabled;
    if (isPressed()) return State::Pressed;
    return State::Normal;
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GraphicOn(*gameObject());
}

void Selectable::OnEnable() { ApplyTransition(); }

void Selectable::OnDisable() {
    // Without this reset, a release or exit that does not arrive while disabled would leave the
    // control pressed when it is enabled again.
    m_pointerDown = m_pointerInside = false;
    ApplyTransition();
}

// Changes to interactable, colors or a CanvasGroup call nothing here, so the tint is worked out
// again on each LateUpdate.
void Selectable::LateUpdate() { ApplyTransition(); }

void Selectable::ApplyTransition() {
    if (!targetGraphic) targetGraphic = GraphicOn(*gameObject());  // the image may come after us
    Graphic* g = targetGraphic.get();
    // With Transition::None the graphic keeps whatever tint it last had; nothing resets it.
    if (!g || transition != Transition::ColorTint) return;
    Color c = colors.normalColor;
    switch (currentState()) {
        case State::Normal:
            c = colors.normalColor;
            break;
        case State::Highlighted:
            c = colors.highlightedColor;
            break;
        case State::Pressed:
            c = colors.pressedColor;
            break;
        case State::Disabled:
            c = colors.disabledColor;
            break;
    }
    const float k = colors.colorMultiplier;
    // Alpha is scaled along with the colour channels: with a multiplier of 2, a disabled alpha of
    // 0.5 is written as 1.
    g->tint = {c.r * k, c.g * k, c.b * k, c.a * k};
}

void Selectable::OnPointerDown(PointerEventData&) {
    m_pointerDown = true;
    m_pointerInside = true;  // the press hit us, whatever enter bookkeeping said
    ApplyTransition();
}

void Selectable::OnPointerUp(PointerEventData&) {
    m_pointerDown = false;
    ApplyTransition();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    m_pointerInside = true;
    ApplyTransition();
}

void Selectable::OnPointerExit(PointerEventData&) {
    // m_pointerDown stays set, so sliding off shows the normal colour and sliding back on while
    // still held shows pressed again.
    m_pointerInside = false;
    ApplyTransition();
}

}  // namespace engine
