// Behaviour: enable state, delayed calls by name and coroutines.
#include "platform/Component.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"

#include <algorithm>

namespace engine {

// Connects behaviours to their scene and runs their deferred work. Delayed calls go to the scene's
// scheduler, while m_timers keeps their slots so they can be found by name or cancelled.
// Coroutines live in m_routines and pass through ResumeRoutine, which counts resumptions in
// progress, and SettleRoutine, which frees a routine once it is finished or stopped and no longer
// running. Accessors that reach through the object need it attached first.
Transform* Component::transform() const { return m_gameObject->transform(); }
RectTransform* Component::rectTransform() const { return m_gameObject->rectTransform(); }
Scene& Component::scene() const { return m_gameObject->scene(); }

Behaviour::~Behaviour() = default;

bool Behaviour::isActiveAndEnabled() const {
    return m_enabled && m_gameObject && m_gameObject->activeInHierarchy();
}

void Behaviour::set_enabled(bool value) {
    if (m_enabled == value) return;
    m_enabled = value;
    // Before attachment or Awake only the flag changes; no callback is delivered.
    if (!m_gameObject || !m_awakened) return;
    if (value) {
        scene().EnableIfReady(this);
    } else if (m_enabledCalled) {
        // Cleared before the callback, so disabling again from inside OnDisable cannot deliver it
        // twice.
        m_enabledCalled = false;
        OnDisable();
    }
}

void Behaviour::RegisterMethod(std::string name, std::function<void()> fn) {
    m_methods[std::move(name)] = std::move(fn);
}

// An empty fn means the method is looked up by name now, and the call keeps its own copy:
// registering the name again later does not change calls already scheduled.
void Behaviour::ScheduleInvoke(std::string_view name, float delay, float rate,
                               std::function<void()> fn) {
    if (!fn) {
        auto it = m_methods.find(std::string(name));
        if (it == m_methods.end()) {
            Log::Warn("Invoke: {} has no method named '{}'", m_gameObject->name, name);
            return;
        }
        fn = it->second;
    }
    Scene& s = scene();
    // At time 10 a delay of 0.5 falls due at 10.5; a negative delay counts as 0 and falls due at
    // 10.
    const double due = s.time().time + (delay > 0 ? delay : 0);
    const std::uint32_t slot =
        s.scheduler().AddCall(this, std::string(name), std::move(fn), due, rate, s.time().frameCount);
    m_timers.push_back(slot);
}

void Behaviour::Invoke(std::string_view name, float delay) { ScheduleInvoke(name, delay, -1, {}); }
void Behaviour::Invoke(std::string_view name, float delay, std::function<void()> fn) {
    ScheduleInvoke(name, delay, -1, std::move(fn));
}
void Behaviour::InvokeRepeating(std::string_view name, float delay, float rate) {
    // Invoke passes -1 as the rate, so a negative repeat rate is raised to 0 to stay distinct from
    // a single call.
    ScheduleInvoke(name, delay, rate < 0 ? 0 : rate, {});
}
void Behaviour::InvokeRepeating(std::string_view name, float delay, float rate,
                                std::function<void()> fn) {
    ScheduleInvoke(name, delay, rate < 0 ? 0 : rate, std::move(fn));
}

void Behaviour::CancelInvoke(std::string_view name) {
    Scheduler& sched = scene().scheduler();
    std::erase_if(m_timers, [&](std::uint32_t slot) {
        if (sched.NameOf(slot) != name) return false;
        sched.Cancel(slot);
        return true;
    });
}

void Behaviour::CancelInvoke() {
    Scheduler& sched = scene().scheduler();
    for (std::uint32_t slot : m_timers) sched.Cancel(slot);
    m_timers.clear();
}

bool Behaviour::IsInvoking(std::string_view name) const {
    const Scheduler& sched = scene().scheduler();
    return std::any_of(m_timers.begin(), m_timers.end(),
                       [&](std::uint32_t slot) { return sched.NameOf(slot) == name; });
}

bool Behaviour::IsInvoking() const { return !m_timers.empty(); }

// Removes one slot from the list without cancelling anything in the scheduler; an unknown slot is
// ignored.
void Behaviour::ForgetTimer(std::uint32_t slot) {
    auto it = std::find(m_timers.begin(), m_timers.end(), slot);
    if (it != m_timers.end()) m_timers.erase(it);
}

// Takes over the routine's handle and returns 0 if nothing was started. A routine that ends before
// its first wait is already freed on return, so its id is valid but IsRunning says false.
RoutineId Behaviour::StartCoroutine(Routine routine) {
    static RoutineId s_nextId = 1;
    Routine::Handle h = routine.Release();
    if (!h) return 0;
    if (!m_gameObject || !m_gameObject->activeInHierarchy() || m_destroyRequested) {
        // Like the engines we mimic: an inactive object cannot run sequences.
        Log::Warn("StartCoroutine on inactive object '{}' ignored",
                  m_gameObject ? m_gameObject->name : "");
        Routine::DestroyChain(h);
        return 0;
    }
    const RoutineId id = s_nextId++;
    // Skips 0 on wrap-around, since 0 means no routine.
    if (s_nextId == 0) s_nextId = 1;
    h.promise().owner = this;
    h.promise().id = id;
    // Listed before its first resumption, so the routine can already be found and stopped by id
    // while it runs.
    m_routines.push_back({id, h});
    ResumeRoutine(h, id);
    return id;
}

void Behaviour::ResumeRoutine(Routine::Handle h, RoutineId id) {
    auto find = [&]() -> RunningRoutine* {
        for (auto& r : m_routines)
            if (r.id == id) return &r;
        return nullptr;
    };
    if (RunningRoutine* r = find()) r->running++;
    Routine::Resume(h);
    // Looked up again because the resumed code may start or stop routines, which can move or
    // remove entries in m_routines.
    if (RunningRoutine* r = find()) r->running--;
    SettleRoutine(id);
}

void Behaviour::SettleRoutine(RoutineId id) {
    for (auto it = m_routines.begin(); it != m_routines.end(); ++it) {
        if (it->id != id) continue;
        if (it->running == 0 && (it->stopped || it->root.done())) {
            Routine::Handle h = it->root;
            // The entry leaves the list before its frames are destroyed, so code run by their
            // destructors no longer finds it.
            m_routines.erase(it);
            Routine::DestroyChain(h);
        }
        return;
    }
}

void Behaviour::StopCoroutine(RoutineId id) {
    for (auto& r : m_routines) {
        if (r.id != id) continue;
        // A routine that stops itself is still running here, so it is only marked; ResumeRoutine
        // frees it once control comes back.
        r.stopped = true;
        SettleRoutine(id);
        return;
    }
}

void Behaviour::StopAllCoroutines() {
    // Settling erases from m_routines, so the ids are copied first and the second loop does not
    // iterate over a changing list.
    std::vector<RoutineId> ids;
    ids.reserve(m_routines.size());
    for (auto& r : m_routines) {
        r.stopped = true;
        ids.push_back(r.id);
    }
    for (RoutineId id : ids) SettleRoutine(id);
}

bool Behaviour::IsRunning(RoutineId id) const {
    return std::any_of(m_routines.begin(), m_routines.end(),
                       [id](const RunningRoutine& r) { return r.id == id && !r.stopped; });
}

}  // namespace engine
