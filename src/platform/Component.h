// Component (data attached to a GameObject) and Behaviour (a component with lifecycle callbacks,
// delayed calls by name and coroutines).
//
// Lifecycle, per behaviour:
//   Awake      once, when its object is first active in the hierarchy (at AddComponent if it
//              already is; for objects built inside a BuildScope, after the whole tree exists).
//   OnEnable   every time it becomes enabled and active in the hierarchy (right after Awake).
//   Start      once, at the start of the first frame in which it is enabled and active,
//              before any Update of that frame.
//   Update / LateUpdate   every frame while enabled and active, in creation order. Behaviours
//              created during a frame get their first Update in the next frame.
//   OnDisable  when it stops being enabled or active, and before OnDestroy.
//   OnDestroy  when the object is removed at the end of the frame (only if Awake ran).
//
// Scheduled work and the owner's state:
//   - Delayed calls (Invoke, InvokeRepeating) keep running while the behaviour is disabled or its
//     object inactive; they are cancelled by CancelInvoke or when the behaviour is destroyed.
//   - Coroutines keep running while the behaviour is disabled (enabled = false); they are stopped
//     when the object becomes inactive in the hierarchy or is destroyed.
#pragma once

#include "platform/LiveCounts.h"
#include "platform/Object.h"
#include "platform/Routine.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class GameObject;
class Transform;
class RectTransform;
class Scene;

// Engine component kinds, found once when a component is attached, so the per-frame walks
// (drawing, raycasts, physics queries) skip a dynamic_cast per component.
enum ComponentKind : std::uint32_t {
    kKindCanvas = 1u << 0,
    kKindCanvasGroup = 1u << 1,
    kKindRectMask2D = 1u << 2,
    kKindGraphic = 1u << 3,
    kKindCollider2D = 1u << 4,
    kKindSpriteRenderer = 1u << 5,
    kKindImage = 1u << 6,
    kKindText = 1u << 7,
    kKindParticleSystem = 1u << 8,
    kKindLineEffect = 1u << 9,
};

class Component : public Object {
public:
    Component() { LiveCounts::Add(LiveKind::Components); }
    ~Component() override { LiveCounts::Remove(LiveKind::Components); }
    std::uint32_t kinds() const { return m_kinds; }
    GameObject* gameObject() const { return m_gameObject; }
    Transform* transform() const;
    RectTransform* rectTransform() const;
    Scene& scene() const;

    template <class T>
    T* GetComponent() const;

protected:
    friend class GameObject;
    friend class Scene;
    GameObject* m_gameObject = nullptr;
    std::uint32_t m_kinds = 0;
    virtual bool isBehaviour() const { return false; }
};

class Behaviour : public Component {
public:
    ~Behaviour() override;

    bool enabled() const { return m_enabled; }
    void set_enabled(bool value);
    bool isActiveAndEnabled() const;

    // Delayed calls addressed by method name. Each schedule adds a call (never merged).
    void RegisterMethod(std::string name, std::function<void()> fn);
    void Invoke(std::string_view name, float delay);
    void Invoke(std::string_view name, float delay, std::function<void()> fn);
    void InvokeRepeating(std::string_view name, float delay, float rate);
    void InvokeRepeating(std::string_view name, float delay, float rate, std::function<void()> fn);
    void CancelInvoke(std::string_view name);
    void CancelInvoke();
    bool IsInvoking(std::string_view name) const;
    bool IsInvoking() const;

    // Coroutines run immediately up to their first wait.
    RoutineId StartCoroutine(Routine routine);
    void StopCoroutine(RoutineId id);
    void StopAllCoroutines();
    bool IsRunning(RoutineId id) const;

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The empty defaults mark the behaviour as having none: the frame loop skips it from then on.
    virtual void Update() { m_noUpdate = true; }
    virtual void LateUpdate() { m_noLateUpdate = true; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Hooks for engine base classes (Singleton): PreAwake returning false skips Awake.
    virtual bool PreAwake() { return true; }
    virtual void PostDestroy() {}

private:
    friend class Scene;
    friend class Scheduler;
    friend class GameObject;
    bool isBehaviour() const override { return true; }
    void ScheduleInvoke(std::string_view name, float delay, float rate, std::function<void()> fn);
    void ForgetTimer(std::uint32_t slot);
    // Resumes one of this behaviour's routines; a routine stopped while it runs is freed after.
    void ResumeRoutine(Routine::Handle h, RoutineId id);
    void SettleRoutine(RoutineId id);

    bool m_enabled = true;
    bool m_awakened = false;
    bool m_started = false;
    bool m_enabledCalled = false;  // OnEnable delivered and OnDisable not yet
    bool m_noUpdate = false;       // its Update is the empty default
    bool m_noLateUpdate = false;   // its LateUpdate is the empty default
    std::uint64_t m_order = 0;     // creation order in the scene: Start and Update go by it
    std::size_t m_pendingSlot = kNotPending;  // position in the scene's list waiting for Start
    static constexpr std::size_t kNotPending = static_cast<std::size_t>(-1);
    std::unordered_map<std::string, std::function<void()>> m_methods;
    std::vector<std::uint32_t> m_timers;  // scheduler slots of pending delayed calls
    struct RunningRoutine {
        RoutineId id;
        Routine::Handle root;
        int running = 0;  // resumptions in progress
        bool stopped = false;
    };
    std::vector<RunningRoutine> m_routines;
};

}  // namespace engine
