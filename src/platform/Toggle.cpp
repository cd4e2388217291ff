// Toggle and ToggleGroup: on/off state, notification and the one-on-per-group rule.
#include "platform/Toggle.h"

#include "platform/Graphic.h"

#include <algorithm>

namespace engine {

void Toggle::set_isOn(bool value) { Set(value, true); }
void Toggle::SetIsOnWithoutNotify(bool value) { Set(value, false); }

// Common path of both setters and of clicks. An unchanged value returns early, so it raises no
// event.
void Toggle::Set(bool value, bool notify) {
    if (value == m_isOn) return;
    ToggleGroup* g = m_group.get();
    // The refusal covers only an active, enabled toggle, so a disabled or inactive one can still
    // be switched off.
    if (!value && g && !g->allowSwitchOff && g->ActiveToggle() == this && isActiveAndEnabled()) {
        return;  // the group keeps its last toggle on
    }
    m_isOn = value;
    // The others go off after this toggle's state is written but before its own event, so its
    // listeners find the rest of the group already off.
    if (value && g) g->NotifyOn(this, notify);
    ShowGraphic();
    if (notify) onValueChanged.Raise(m_isOn);
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic.get()) g->tint.a = m_isOn ? 1.0f : 0.0f;
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = m_group.get()) old->Unregister(this);
    m_group = group;
    if (group) {
        group->Register(this);
        // A toggle that joins while on wins: whichever member was on is switched off, with
        // notification.
        if (m_isOn) group->NotifyOn(this, true);
    }
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    ShowGraphic();
}

void Toggle::OnDestroy() {
    if (ToggleGroup* g = m_group.get()) g->Unregister(this);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    set_isOn(!m_isOn);
}

bool ToggleGroup::AnyTogglesOn() const { return ActiveToggle() != nullptr; }

std::vector<Toggle*> ToggleGroup::toggles() const {
    // Callers loop over this copy, so a listener that registers or unregisters a toggle meanwhile
    // does not disturb their iteration.
    std::vector<Toggle*> out;
    for (const auto& t : m_toggles)
        if (t) out.push_back(t.get());
    return out;
}

Toggle* ToggleGroup::ActiveToggle() const {
    for (const auto& t : m_toggles)
        if (t && t->isOn()) return t.get();
    return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    const bool keep = allowSwitchOff;
    // Without this, Set would refuse to switch off the group's last toggle. The group's own
    // setting is put back after the loop.
    allowSwitchOff = true;
    for (Toggle* t : toggles()) t->Set(false, notify);
    allowSwitchOff = keep;
}

void ToggleGroup::Register(Toggle* t) {
    for (const auto& r : m_toggles)
        if (r.get() == t) return;
    m_toggles.emplace_back(t);
}

void ToggleGroup::Unregister(Toggle* t) {
    // Also drops references whose toggle no longer exists.
    std::erase_if(m_toggles, [t](const Ref<Toggle>& r) { return !r || r.get() == t; });
}

void ToggleGroup::NotifyOn(Toggle* on, bool notify) {
    for (Toggle* t : toggles()) {
        if (t == on || !t->isOn()) continue;
        // Written directly because Set could refuse: with A and B registered in that order and B
        // just turned on, ActiveToggle() still returns A, so A would count as the last one on.
        t->m_isOn = false;
        t->ShowGraphic();
        if (notify) t->onValueChanged.Raise(false);
    }
}

void ToggleGroup::OnDestroy() {
    for (Toggle* t : toggles()) t->m_group.reset();
    m_toggles.clear();
}

}  // namespace engine
