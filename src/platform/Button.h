// Button: a Selectable that raises onClick when tapped.
#pragma once

#include "platform/Event.h"
#include "platform/Selectable.h"

namespace engine {

// A click needs the button to be interactable (and its CanvasGroups to allow interaction) at the
// moment of release. Subscribe with onClick.Add(this, [this] { ... }).
class Button : public Selectable, public IPointerClickHandler {
public:
    Event<> onClick;

    void OnPointerClick(PointerEventData& e) override;
    // Clicks programmatically, under the same conditions as a tap.
    void Press();
};

}  // namespace engine
