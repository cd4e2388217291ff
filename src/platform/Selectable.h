// Selectable: the interactable base of Button, Toggle and Slider, with a colour-tint transition.
#pragma once

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/PointerEventData.h"

namespace engine {

class Graphic;

struct ColorBlock {
    Color normalColor = Color::white();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.784f, 0.784f, 0.784f, 1};
    Color disabledColor{0.784f, 0.784f, 0.784f, 0.5f};
    float colorMultiplier = 1;
};

// The transition writes targetGraphic->tint (never `color`): pressed while the pointer is down on
// it and still over it, disabled while not interactable, normal otherwise. It is applied on the
// spot when the state changes and every LateUpdate (so an `interactable` flip shows next frame).
class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    enum class Transition { None, ColorTint };
    enum class State { Normal, Highlighted, Pressed, Disabled };

    bool interactable = true;
    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    Ref<Graphic> targetGraphic;  // when unset: a Graphic on the same object, if any

    // interactable, and every parent CanvasGroup allows interaction.
    bool IsInteractable() const;
    State currentState() const;
    bool isPressed() const { return m_pointerDown && m_pointerInside; }

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void ApplyTransition();

private:
    bool m_pointerDown = false;
    bool m_pointerInside = false;
};

}  // namespace engine
