// Animator: latched triggers consumed one per frame, state entry callbacks.
#include "platform/Animator.h"

#include "platform/GameObject.h"
#include "platform/Log.h"

#include <fmt/core.h>

#include <algorithm>

namespace engine {

// Runs a state machine in which entering a state means storing its name and calling its callback.
// SetTrigger only latches a name; Update later matches it against the transitions and calls Play,
// which goes through Enter. States and transitions can be added at any time, even from a callback,
// so the code copies what it needs before calling out.
void Animator::AddState(std::string name, std::function<void()> onEnter) {
    for (State& s : m_states) {
        if (s.name == name) {
            s.onEnter = std::move(onEnter);
            return;
        }
    }
    m_states.push_back({std::move(name), std::move(onEnter)});
}

void Animator::AddTransition(std::string trigger, std::string state, std::string fromState) {
    m_transitions.push_back({std::move(trigger), std::move(state), std::move(fromState)});
}

void Animator::SetTrigger(std::string_view trigger) {
    // A trigger set twice before it is consumed is latched, and fires, once.
    if (!IsTriggerSet(trigger)) m_triggers.emplace_back(trigger);
}

void Animator::ResetTrigger(std::string_view trigger) {
    std::erase_if(m_triggers, [trigger](const std::string& t) { return t == trigger; });
}

bool Animator::IsTriggerSet(std::string_view trigger) const {
    return std::find(m_triggers.begin(), m_triggers.end(), trigger) != m_triggers.end();
}

bool Animator::HasState(std::string_view state) const { return FindState(state) != nullptr; }

const Animator::State* Animator::FindState(std::string_view name) const {
    for (const State& s : m_states)
        if (s.name == name) return &s;
    return nullptr;
}

void Animator::Play(std::string_view state) {
    const State* s = FindState(state);
    if (!s) {
        const std::string owner = gameObject() ? gameObject()->name : std::string();
        Log::WarnOnce(fmt::format("animator:{}:{}", owner, state),
                      fmt::format("Animator on \"{}\" has no state \"{}\"", owner, state));
        return;
    }
    Enter(*s);
}

void Animator::Enter(const State& s) {
    m_current = s.name;
    // Copy: the callback may add or replace states.
    auto fn = s.onEnter;
    if (fn) fn();
}

void Animator::OnEnable() {
    // Enabling again keeps the current state and does not rerun its callback.
    if (!m_current.empty() || m_states.empty()) return;
    Play(m_default.empty() ? m_states.front().name : m_default);
}

void Animator::Update() {
    // Covers states added after the animator was enabled. Triggers wait until a state has been
    // entered.
    if (m_current.empty() && !m_states.empty()) {
        Play(m_default.empty() ? m_states.front().name : m_default);
        return;
    }
    for (std::size_t i = 0; i < m_triggers.size(); ++i) {
        for (const Transition& t : m_transitions) {
            // A trigger that does not fit stays latched without blocking later ones: with "a" and
            // "b" set and only "b" usable from here, "b" fires.
            if (t.trigger != m_triggers[i] || (!t.from.empty() && t.from != m_current)) continue;
            // Copied, and the trigger erased before Play, because the callback may add transitions
            // or set the same trigger again.
            const std::string target = t.state;
            m_triggers.erase(m_triggers.begin() + static_cast<std::ptrdiff_t>(i));
            Play(target);
            return;  // one transition per frame
        }
    }
}

}  // namespace engine
