// Animator: named states entered through triggers; each state runs a callback on entry (the scene
// plays its tween clips there).
#pragma once

#include "platform/Component.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// SetTrigger latches a trigger; the animator consumes it in its Update (one transition per frame,
// triggers in the order they were set), so a trigger set while the animator is disabled or
// inactive fires once it runs again. A trigger with no transition from the current state stays
// latched until ResetTrigger. Play enters a state at once. Unknown names are ignored (with one
// warning), like a missing animation.
class Animator : public Behaviour {
public:
    // Registers or replaces a state. onEnter runs on every entry, also when re-entering.
    void AddState(std::string name, std::function<void()> onEnter = {});
    // trigger -> state, from `fromState` only, or from any state when fromState is empty.
    void AddTransition(std::string trigger, std::string state, std::string fromState = {});
    // The state entered when the animator is first enabled (the first added state if unset).
    void SetDefaultState(std::string name) { m_default = std::move(name); }

    void SetTrigger(std::string_view trigger);
    void ResetTrigger(std::string_view trigger);
    bool IsTriggerSet(std::string_view trigger) const;
    void Play(std::string_view state);

    const std::string& GetCurrentState() const { return m_current; }
    bool IsInState(std::string_view state) const { return m_current == state; }
    bool HasState(std::string_view state) const;

protected:
    void OnEnable() override;
    void Update() override;

private:
    struct State {
        std::string name;
        std::function<void()> onEnter;
    };
    struct Transition {
        std::string trigger, state, from;
    };
    const State* FindState(std::string_view name) const;
    void Enter(const State& s);

    std::vector<State> m_states;
    std::vector<Transition> m_transitions;
    std::vector<std::string> m_triggers;  // latched, in the order set
    std::string m_current;
    std::string m_default;
};

}  // namespace engine
