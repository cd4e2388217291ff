// The scene: owns every GameObject, runs the frame, holds time, scheduled work, raw input and the
// screen description.
//
// One frame, in order (BeginFrame, then the backend draws, then EndFrame):
//   1. time advances (frameCount, deltaTime = real delta x timeScale)
//   2. Start of behaviours that are enabled and active and have not started
//   3. pointer input is dispatched (the event system's dispatcher)
//   4. Update
//   5. due delayed calls, timed waits and delayed destructions, in due order; then routines
//      waiting for the next frame or a condition
//   6. LateUpdate
//   -- drawing --
//   7. routines waiting for the end of the frame
//   8. destroyed objects and components are removed (OnDisable, OnDestroy, free)
#pragma once

#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Math.h"
#include "platform/Scheduler.h"
#include "platform/Time.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class Behaviour;
class Transform;

struct ScreenInfo {
    int width = 1080;
    int height = 1920;
    Rect safeArea{0, 0, 1080, 1920};  // in pixels, y down from the top like the screen
    float scaleFactor = 1;            // canvas units to pixels, set by the canvas scaler
};

class Scene {
public:
    using Factory = std::function<GameObject*(Scene&, Transform* parent)>;

    explicit Scene(std::string name = "LimitedMoves");
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // The scene that Time, Singleton and the free functions act on: the most recent one alive.
    static Scene* Current();
    void MakeCurrent();
    const std::string& name() const { return m_name; }
    // True while the scene is being destroyed (objects get OnDisable/OnDestroy).
    bool tearingDown() const { return m_tearingDown; }

    GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);
    GameObject* CreateUIObject(std::string name, Transform* parent = nullptr);
    void Destroy(Object* target, float delay = 0);  // a GameObject or a Component
    void DestroyImmediate(GameObject* go);

    // Templates (prefabs): named factories. Instantiate builds inside a BuildScope.
    void RegisterTemplate(std::string name, Factory factory);
    bool HasTemplate(std::string_view name) const;
    GameObject* Instantiate(std::string_view templateName, Transform* parent = nullptr);

    // Objects created inside a build scope get Awake/OnEnable only when the outermost scope
    // closes, once the whole tree and all its components exist.
    class BuildScope {
    public:
        explicit BuildScope(Scene& s);
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

    private:
        Scene& m_scene;
    };

    // Headless runs use a tick clock: time is a whole number of ticks divided by the rate, so one
    // long step and many short steps that cover the same ticks read exactly the same times.
    void UseFixedTickRate(int ticksPerSecond) { m_tickRate = ticksPerSecond; }
    int fixedTickRate() const { return m_tickRate; }
    std::int64_t realTicks() const { return m_realTicks; }
    // Whether a behaviour will get its Start at the beginning of the next frame (those on
    // inactive objects wait without counting).
    bool HasPendingStarts() const;
    double scaledTicks() const { return m_scaledTicks; }

    void Step(double realDeltaSeconds) {
        BeginFrame(realDeltaSeconds);
        EndFrame();
    }
    void BeginFrame(double realDeltaSeconds);
    void EndFrame();

    const std::vector<Transform*>& roots() const { return m_roots; }
    std::size_t objectCount() const { return m_objects.size(); }
    // Active objects by name, like the engines we mimic; the other finds every object.
    GameObject* Find(std::string_view name) const;
    GameObject* FindIncludingInactive(std::string_view name) const;
    GameObject* FindWithTag(std::string_view tag) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (const auto& go : m_objects) {
            if (go->m_destroyRequested || (!includeInactive && !go->activeInHierarchy())) continue;
            if (T* t = go->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const auto& go : m_objects) {
            if (go->m_destroyRequested || (!includeInactive && !go->activeInHierarchy())) continue;
            for (T* t : go->GetComponents<T>()) out.push_back(t);
        }
        return out;
    }

    TimeState& time() { return m_time; }
    const TimeState& time() const { return m_time; }
    Scheduler& scheduler() { return m_scheduler; }
    Input& input() { return m_input; }
    ScreenInfo& screen() { return m_screen; }
    const ScreenInfo& screen() const { return m_screen; }
    Vector2 ScreenToWorldPoint(Vector2 screen) const;
    Vector2 WorldToScreenPoint(Vector2 world) const;

    // The event system installs this; it runs between Start and Update.
    void SetInputDispatcher(std::function<void()> dispatcher) { m_dispatchInput = std::move(dispatcher); }
    // True while nothing is due this frame and no routine waits for a frame (lets a headless
    // driver skip ahead).
    std::size_t pendingScheduled() const { return m_scheduler.pendingCount(); }

private:
    friend class GameObject;
    friend class Behaviour;
    friend class Transform;

    GameObject* NewObject(std::string name, Transform* parent, bool isRect);
    void OnComponentAdded(Component* c);
    void Awaken(Behaviour* b);
    void EnableIfReady(Behaviour* b);
    void RefreshActive(GameObject* go);
    void Deactivated(GameObject* go);
    void RequestDestroy(Object* target);
    void RemoveObject(GameObject* go);
    void RemoveComponent(Component* c);
    void RunStarts();
    void Sweep();
    static bool Runs(const Behaviour* b);
    // A behaviour waiting for its Start that may have become ready to get it.
    void MarkStartCandidate(Behaviour* b);
    void CompactPendingStarts();
    // The started behaviours the frame calls, in creation order.
    struct Running {
        std::uint64_t order;
        Behaviour* behaviour;  // null once removed or found to have an empty callback
    };
    static std::vector<Running>::iterator FindRunning(std::vector<Running>& list,
                                                      const Behaviour* b);
    static void InsertRunning(std::vector<Running>& list, Behaviour* b);
    void DropRunning(std::vector<Running>& list, const Behaviour* b);
    // Calls `call` on each running behaviour of `list`; one whose `emptyDefault` flag its
    // first call set leaves the list.
    void RunEach(std::vector<Running>& list, bool Behaviour::*emptyDefault,
                 void (Behaviour::*call)());
    void CompactRunning();
    void Reparented(Transform* t, Transform* oldParent);

    std::string m_name;
    std::vector<std::unique_ptr<GameObject>> m_objects;
    std::vector<Transform*> m_roots;
    std::uint64_t m_nextOrder = 0;
    // Behaviours not yet started, in creation order (nulls for removed ones, started ones until
    // the next compaction), and a min-heap of the slots that may have become ready: behaviours
    // on hidden screens wait by the thousand, and a frame looks only at what changed.
    std::vector<Behaviour*> m_pendingStart;
    std::size_t m_pendingDead = 0;
    std::vector<std::size_t> m_startCandidates;
    std::vector<std::size_t> m_deferredCandidates;
    std::vector<Running> m_updaters;
    std::vector<Running> m_lateUpdaters;
    bool m_inFrameLoop = false;     // removals only null entries while a loop walks the lists
    bool m_runningHasNulls = false;
    std::vector<Object*> m_pendingDestroy;
    std::vector<Ref<GameObject>> m_built;
    int m_buildDepth = 0;
    bool m_tearingDown = false;
    std::unordered_map<std::string, Factory> m_templates;
    TimeState m_time;
    Scheduler m_scheduler;
    Input m_input;
    ScreenInfo m_screen;
    std::function<void()> m_dispatchInput;
    int m_tickRate = 0;
    std::int64_t m_realTicks = 0;
    double m_scaledTicks = 0;
};

// Free functions acting on the current scene, as game code expects them.
GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);
GameObject* CreateUIObject(std::string name, Transform* parent = nullptr);
GameObject* Instantiate(std::string_view templateName, Transform* parent = nullptr);
void Destroy(Object* target, float delay = 0);

}  // namespace engine
