// Toggle: an on/off Selectable with a checkmark graphic, optionally in a ToggleGroup.
#pragma once

#include "platform/Event.h"
#include "platform/Object.h"
#include "platform/Selectable.h"

#include <vector>

namespace engine {

class Graphic;
class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
public:
    Event<bool> onValueChanged;
    // Shown while on: the toggle writes its tint alpha (1 on, 0 off).
    Ref<Graphic> graphic;

    bool isOn() const { return m_isOn; }
    // Raises onValueChanged when the value changes; a group may refuse switching off.
    void set_isOn(bool value);
    void SetIsOnWithoutNotify(bool value);

    ToggleGroup* group() const { return m_group.get(); }
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(PointerEventData& e) override;

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    friend class ToggleGroup;
    void Set(bool value, bool notify);
    void ShowGraphic();
    bool m_isOn = false;
    Ref<ToggleGroup> m_group;
};

// At most one toggle of a group is on; with allowSwitchOff false the last one on stays on.
class ToggleGroup : public Behaviour {
public:
    bool allowSwitchOff = false;

    bool AnyTogglesOn() const;
    Toggle* ActiveToggle() const;
    void SetAllTogglesOff(bool notify = true);
    std::vector<Toggle*> toggles() const;  // registered toggles still alive

protected:
    void OnDestroy() override;

private:
    friend class Toggle;
    void Register(Toggle* t);
    void Unregister(Toggle* t);
    void NotifyOn(Toggle* t, bool notify);
    std::vector<Ref<Toggle>> m_toggles;
};

}  // namespace engine
