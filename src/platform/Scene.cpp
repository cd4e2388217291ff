// The scene's object registry, lifecycle bookkeeping and frame loop.
#include "platform/Scene.h"

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Owns the game objects and drives their behaviours from creation to removal. A new behaviour gets
// an order number and a slot in the waiting list, is awakened once its object is active, and is
// started by RunStarts, which also enters it in the sorted update lists. BeginFrame runs starts,
// input, updates, timers, next-frame waits and late updates in that order; EndFrame must follow,
// since it runs the end-of-frame waits and then frees what was queued for destruction. Destruction
// first marks and queues, and Sweep does the removal. The current scene is shared by the free
// functions at the end.
Scene* g_current = nullptr;
// In creation order, so a dying current scene hands over to the newest one left.
std::vector<Scene*> g_alive;
}  // namespace

// Inline form of Behaviour::isActiveAndEnabled for the per-frame walks.
inline bool Scene::Runs(const Behaviour* b) {
    // A behaviour that has not been started gets no frame callbacks, even when it is enabled and
    // active.
    return b && b->m_started && !b->m_destroyRequested && b->m_enabled &&
           b->m_gameObject->activeInHierarchy();
}

Scene::Scene(std::string name) : m_name(std::move(name)) {
    g_alive.push_back(this);
    g_current = this;
}

Scene::~Scene() {
    // Tells the Sweep below to leave the running lists uncompacted, as they die with the scene.
    m_tearingDown = true;
    // Managers looked up from teardown callbacks must not be created in a dying scene.
    std::erase(g_alive, this);
    if (g_current == this) g_current = g_alive.empty() ? nullptr : g_alive.back();
    // Disable and destroy everything so managers release their static instances and events.
    for (Transform* root : std::vector<Transform*>(m_roots)) RequestDestroy(root->gameObject());
    Sweep();
    m_objects.clear();
}

Scene* Scene::Current() { return g_current; }
void Scene::MakeCurrent() { g_current = this; }

GameObject* Scene::NewObject(std::string name, Transform* parent, bool isRect) {
    auto go = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name), isRect));
    GameObject* raw = go.get();
    // The object's own position in m_objects, which lets RemoveObject take it out without a
    // search.
    raw->m_index = m_objects.size();
    m_objects.push_back(std::move(go));
    Transform* t = raw->transform();
    t->m_parent = parent;
    (parent ? parent->m_children : m_roots).push_back(t);
    raw->m_activeInHierarchy = !parent || parent->gameObject()->activeInHierarchy();
    // Inside a BuildScope the object is remembered so that its behaviours can be awakened when the
    // outermost scope closes.
    if (m_buildDepth > 0) m_built.emplace_back(raw);
    return raw;
}

GameObject* Scene::CreateGameObject(std::string name, Transform* parent) {
    return NewObject(std::move(name), parent, false);
}

GameObject* Scene::CreateUIObject(std::string name, Transform* parent) {
    return NewObject(std::move(name), parent, true);
}

// Other components need no bookkeeping here. While a BuildScope is open or the object is inactive,
// awakening is put off to the end of the scope or to RefreshActive.
void Scene::OnComponentAdded(Component* c) {
    if (!c->isBehaviour()) return;
    auto* b = static_cast<Behaviour*>(c);
    // Ever-increasing numbers keep the running lists in creation order.
    b->m_order = m_nextOrder++;
    b->m_pendingSlot = m_pendingStart.size();
    m_pendingStart.push_back(b);
    MarkStartCandidate(b);
    if (m_buildDepth == 0 && c->gameObject()->activeInHierarchy()) Awaken(b);
}

void Scene::Awaken(Behaviour* b) {
    if (b->m_awakened || b->m_destroyRequested) return;
    // Set before the callbacks, so that an Awake which toggles its own object cannot be awakened a
    // second time.
    b->m_awakened = true;
    MarkStartCandidate(b);
    if (!b->PreAwake()) return;
    b->Awake();
    EnableIfReady(b);
}

// Calls OnEnable once per active period: the flag set here is cleared where OnDisable is called,
// so the two callbacks stay paired. It does nothing before Awake.
void Scene::EnableIfReady(Behaviour* b) {
    if (!b->m_awakened || b->m_enabledCalled || b->m_destroyRequested) return;
    MarkStartCandidate(b);
    if (!b->m_enabled || !b->gameObject()->activeInHierarchy()) return;
    b->m_enabledCalled = true;
    b->OnEnable();
}

// Recomputes the cached active state from the object's own flag and its parent's cached state, so
// the parent must be up to date first. The callbacks run on this object before its children are
// visited.
void Scene::RefreshActive(GameObject* go) {
    Transform* parent = go->transform()->parent();
    const bool now = go->m_activeSelf && (!parent || parent->gameObject()->activeInHierarchy());
    // Children depend only on this value, so an unchanged result ends the walk. Switching on an
    // object under an inactive parent stops here.
    if (now == go->m_activeInHierarchy) return;
    go->m_activeInHierarchy = now;
    if (now) {
        for (const auto& c : go->m_components)
            if (c->isBehaviour()) MarkStartCandidate(static_cast<Behaviour*>(c.get()));
        if (m_buildDepth == 0) {
            // Components may be added by these callbacks: index, don't iterate.
            for (std::size_t i = 0; i < go->m_components.size(); ++i) {
                Component* c = go->m_components[i].get();
                if (!c->isBehaviour()) continue;
                auto* b = static_cast<Behaviour*>(c);
                if (!b->m_awakened)
                    Awaken(b);
                else
                    EnableIfReady(b);
            }
        }
    } else {
        Deactivated(go);
    }
    // Walks a copy, because callbacks may move children; one that has left this parent in the
    // meantime is skipped.
    for (Transform* child : std::vector<Transform*>(go->transform()->children()))
        if (child->parent() == go->transform()) RefreshActive(child->gameObject());
}

// Coroutines stop on every behaviour of the object, but OnDisable goes only to those whose
// OnEnable has run. The index loop allows OnDisable to add components.
void Scene::Deactivated(GameObject* go) {
    for (std::size_t i = 0; i < go->m_components.size(); ++i) {
        Component* c = go->m_components[i].get();
        if (!c->isBehaviour()) continue;
        auto* b = static_cast<Behaviour*>(c);
        b->StopAllCoroutines();
        if (b->m_enabledCalled) {
            b->m_enabledCalled = false;
            b->OnDisable();
        }
    }
}

// The new parent may differ in active state from the old one.
void Scene::Reparented(Transform* t, Transform* /*oldParent*/) { RefreshActive(t->gameObject()); }

// Scopes nest by counting; awakening waits until the count is back to zero, so a behaviour's Awake
// sees the finished hierarchy.
Scene::BuildScope::BuildScope(Scene& s) : m_scene(s) { ++m_scene.m_buildDepth; }

Scene::BuildScope::~BuildScope() {
    if (--m_scene.m_buildDepth > 0) return;
    // The list is moved out first, since an Awake may open a scope of its own, which then fills
    // and handles a fresh list.
    auto built = std::move(m_scene.m_built);
    m_scene.m_built.clear();
    for (auto& ref : built) {
        // Null when the object was destroyed while the scope was open.
        GameObject* go = ref.get();
        if (!go || !go->activeInHierarchy()) continue;
        for (std::size_t i = 0; i < go->m_components.size(); ++i) {
            Component* c = go->m_components[i].get();
            if (c->isBehaviour()) m_scene.Awaken(static_cast<Behaviour*>(c));
        }
    }
}

void Scene::RegisterTemplate(std::string name, Factory factory) {
    m_templates[std::move(name)] = std::move(factory);
}

bool Scene::HasTemplate(std::string_view name) const {
    return m_templates.count(std::string(name)) != 0;
}

GameObject* Scene::Instantiate(std::string_view templateName, Transform* parent) {
    auto it = m_templates.find(std::string(templateName));
    if (it == m_templates.end()) {
        Log::Error("Instantiate: no template named '{}'", templateName);
        return nullptr;
    }
    // The scope closes after the factory has returned, so with no outer scope the Awake and
    // OnEnable calls are done before the caller gets the object.
    BuildScope scope(*this);
    return it->second(*this, parent);
}

void Scene::Destroy(Object* target, float delay) {
    if (!target) return;
    if (delay > 0) {
        // The scheduler gets the life token instead of the pointer, because the target may be gone
        // before the delay, counted in scaled time, has passed.
        m_scheduler.AddDestroy(target->lifeToken(), m_time.time + delay, m_time.frameCount);
        return;
    }
    RequestDestroy(target);
}

// Marks at once and frees later: the flags silence the whole subtree immediately, while the memory
// stays valid until Sweep. A repeated request has no effect.
void Scene::RequestDestroy(Object* target) {
    if (target->m_destroyRequested) return;
    if (target->m_isGameObject) {
        auto* go = static_cast<GameObject*>(target);
        // Must precede the recursion, because each child checks its parent's flag to decide
        // whether to queue itself.
        go->m_destroyRequested = true;
        for (auto& c : go->m_components) c->m_destroyRequested = true;
        for (Transform* child : go->transform()->children()) RequestDestroy(child->gameObject());
        // Only the topmost object is queued; its children go with it.
        Transform* parent = go->transform()->parent();
        if (!parent || !parent->gameObject()->m_destroyRequested) m_pendingDestroy.push_back(go);
        return;
    }
    auto* c = static_cast<Component*>(target);
    if (c == c->transform()) return;  // a transform goes only with its object
    c->m_destroyRequested = true;
    m_pendingDestroy.push_back(c);
}

// Sweeps the whole queue, so everything else waiting for destruction goes now as well.
void Scene::DestroyImmediate(GameObject* go) {
    if (!go) return;
    RequestDestroy(go);
    Sweep();
}

// Runs the farewell callbacks and takes a behaviour out of the lists, but does not free it; the
// caller does that. OnDestroy is skipped for a behaviour that was never awakened.
void Scene::RemoveComponent(Component* c) {
    if (c->isBehaviour()) {
        auto* b = static_cast<Behaviour*>(c);
        b->StopAllCoroutines();
        b->CancelInvoke();
        if (b->m_enabledCalled) {
            b->m_enabledCalled = false;
            b->OnDisable();
        }
        if (b->m_awakened) b->OnDestroy();
        b->PostDestroy();
        if (b->m_pendingSlot != Behaviour::kNotPending) {
            if (!b->m_started) ++m_pendingDead;  // a started one counts already
            // Emptied instead of erased, because the slots of the other waiting behaviours are
            // indices into this list.
            m_pendingStart[b->m_pendingSlot] = nullptr;
            b->m_pendingSlot = Behaviour::kNotPending;
        }
        if (b->m_started) {
            DropRunning(m_updaters, b);
            DropRunning(m_lateUpdaters, b);
        }
    }
}

void Scene::RemoveObject(GameObject* go) {
    // Callbacks first, parents before children, while the whole subtree still exists.
    std::vector<GameObject*> subtree{go};
    // The list grows while it is walked, which yields every level before the next deeper one; the
    // index stays valid when the vector reallocates.
    for (std::size_t i = 0; i < subtree.size(); ++i)
        for (Transform* child : subtree[i]->transform()->children()) subtree.push_back(child->gameObject());
    for (GameObject* g : subtree)
        for (std::size_t i = 0; i < g->m_components.size(); ++i) RemoveComponent(g->m_components[i].get());

    Transform* t = go->transform();
    auto& siblings = t->m_parent ? t->m_parent->m_children : m_roots;
    auto it = std::find(siblings.begin(), siblings.end(), t);
    if (it != siblings.end()) siblings.erase(it);
    // Freed in reverse, so children go before their parents.
    for (auto rit = subtree.rbegin(); rit != subtree.rend(); ++rit) {
        GameObject* g = *rit;
        const std::size_t index = g->m_index;
        // The last object fills the gap: removing index 1 of 5 moves object 4 to index 1 and
        // shortens the list. The order of m_objects is therefore not creation order.
        if (index != m_objects.size() - 1) {
            std::swap(m_objects[index], m_objects.back());
            m_objects[index]->m_index = index;
        }
        m_objects.pop_back();  // frees g and its components
    }
}

// Repeats until the queue stays empty, since OnDisable and OnDestroy may request further
// destruction.
void Scene::Sweep() {
    while (!m_pendingDestroy.empty()) {
        auto pending = std::move(m_pendingDestroy);
        m_pendingDestroy.clear();
        // A destroyed object's components and children may be queued too: remove components
        // of live objects first, then whole objects (their token tells whether they still exist).
        std::vector<std::shared_ptr<Object*>> tokens;
        tokens.reserve(pending.size());
        // All tokens are collected before anything is freed, because removing one object can also
        // free others in this batch; their tokens then hold null.
        for (Object* o : pending) tokens.push_back(o->lifeToken());
        for (auto& token : tokens) {
            Object* o = *token;
            if (!o) continue;
            if (o->m_isGameObject) {
                RemoveObject(static_cast<GameObject*>(o));
            } else if (auto* c = static_cast<Component*>(o); c->gameObject()) {
                RemoveComponent(c);
                auto& list = c->gameObject()->m_components;
                list.erase(std::find_if(list.begin(), list.end(),
                                        [c](const auto& p) { return p.get() == c; }));
            }
        }
    }
    if (!m_tearingDown) CompactRunning();
}

// The candidates form a heap with the lowest slot on top, which gives creation order. The same
// slot may be pushed several times; RunStarts skips the repeats.
void Scene::MarkStartCandidate(Behaviour* b) {
    if (b->m_pendingSlot == Behaviour::kNotPending || b->m_started) return;
    m_startCandidates.push_back(b->m_pendingSlot);
    std::push_heap(m_startCandidates.begin(), m_startCandidates.end(), std::greater<>());
}

// Reads the candidates without changing the heap, applying the same conditions as RunStarts.
bool Scene::HasPendingStarts() const {
    for (std::size_t slot : m_startCandidates) {
        const Behaviour* b = m_pendingStart[slot];
        if (b && !b->m_started && b->m_awakened && !b->m_destroyRequested && b->isActiveAndEnabled())
            return true;
    }
    return false;
}

void Scene::RunStarts() {
    // Only behaviours marked since the last pass can have become ready; they start in creation
    // order, as a walk over every waiting behaviour would start them. A Start may create or
    // wake behaviours: later ones start in this same pass, earlier ones in the next frame's.
    bool visited = false;
    std::size_t last = 0;
    while (!m_startCandidates.empty()) {
        std::pop_heap(m_startCandidates.begin(), m_startCandidates.end(), std::greater<>());
        const std::size_t slot = m_startCandidates.back();
        m_startCandidates.pop_back();
        // With slot 5 just handled, another 5 is a duplicate and is dropped, a 3 marked by that
        // Start is kept for the next frame, and a 7 still starts in this pass.
        if (visited && slot <= last) {
            if (slot < last) m_deferredCandidates.push_back(slot);
            continue;
        }
        visited = true;
        last = slot;
        Behaviour* b = m_pendingStart[slot];
        // A candidate that is not ready is simply dropped; Awaken, EnableIfReady and RefreshActive
        // mark it again when its state changes.
        if (!b || b->m_started || !b->m_awakened || b->m_destroyRequested || !b->isActiveAndEnabled())
            continue;
        // The flag, the count and the list entries are all in place before Start runs, so a Start
        // that destroys its own object finds a consistent state to undo.
        b->m_started = true;
        ++m_pendingDead;
        InsertRunning(m_updaters, b);
        InsertRunning(m_lateUpdaters, b);
        b->Start();
    }
    for (std::size_t slot : m_deferredCandidates) {
        m_startCandidates.push_back(slot);
        std::push_heap(m_startCandidates.begin(), m_startCandidates.end(), std::greater<>());
    }
    m_deferredCandidates.clear();
    // Compacts only when more than 64 slots are dead and they make up over half: 65 dead of 129 is
    // enough, 65 of 130 is not. This keeps the cost of the walk rare.
    if (m_pendingDead > 64 && m_pendingDead * 2 > m_pendingStart.size()) CompactPendingStarts();
}

// Closes the gaps without changing the order: a list of started, empty, B, C becomes B in slot 0
// and C in slot 1. The candidates must be gathered before the slots are renumbered and marked
// again afterwards.
void Scene::CompactPendingStarts() {
    // Candidates are kept by slot: carry them over by behaviour.
    std::vector<Behaviour*> candidates;
    for (std::size_t slot : m_startCandidates)
        if (Behaviour* b = m_pendingStart[slot]; b && !b->m_started) candidates.push_back(b);
    std::size_t kept = 0;
    for (Behaviour* b : m_pendingStart) {
        if (!b) continue;
        if (b->m_started) {
            b->m_pendingSlot = Behaviour::kNotPending;
            continue;
        }
        b->m_pendingSlot = kept;
        m_pendingStart[kept++] = b;
    }
    m_pendingStart.resize(kept);
    m_pendingDead = 0;
    m_startCandidates.clear();
    for (Behaviour* b : candidates) MarkStartCandidate(b);
}

// Binary search by order number. Emptied entries keep their number, so the list stays sorted and
// searchable.
std::vector<Scene::Running>::iterator Scene::FindRunning(std::vector<Running>& list,
                                                         const Behaviour* b) {
    return std::lower_bound(list.begin(), list.end(), b->m_order,
                            [](const Running& r, std::uint64_t order) { return r.order < order; });
}

void Scene::InsertRunning(std::vector<Running>& list, Behaviour* b) {
    list.insert(FindRunning(list, b), Running{b->m_order, b});
}

void Scene::DropRunning(std::vector<Running>& list, const Behaviour* b) {
    const auto at = FindRunning(list, b);
    if (at == list.end() || at->order != b->m_order) return;  // its callback was found empty
    // Erasing during RunEach would shift the entries under its index and skip a behaviour, so
    // there the entry is only emptied.
    if (m_inFrameLoop) {
        at->behaviour = nullptr;
        m_runningHasNulls = true;
    } else {
        list.erase(at);
    }
}

void Scene::RunEach(std::vector<Running>& list, bool Behaviour::*emptyDefault,
                    void (Behaviour::*call)()) {
    // Index loop over a list that only nulls entries meanwhile: a callback may destroy at once.
    m_inFrameLoop = true;
    for (std::size_t i = 0; i < list.size(); ++i) {
        Behaviour* b = list[i].behaviour;
        if (b && b->*emptyDefault) {  // its first call reached the empty default
            list[i].behaviour = nullptr;
            m_runningHasNulls = true;
            continue;
        }
        // Checked right before each call, since an earlier callback in this walk may have disabled
        // or destroyed this behaviour.
        if (Runs(b)) (b->*call)();
    }
    m_inFrameLoop = false;
}

// Erases the emptied entries of both lists, but never during a walk; the flag avoids scanning when
// there is nothing to remove.
void Scene::CompactRunning() {
    if (!m_runningHasNulls || m_inFrameLoop) return;
    m_runningHasNulls = false;
    auto gone = [](const Running& r) { return r.behaviour == nullptr; };
    std::erase_if(m_updaters, gone);
    std::erase_if(m_lateUpdaters, gone);
}

void Scene::BeginFrame(double realDelta) {
    MakeCurrent();
    if (realDelta < 0) realDelta = 0;
    m_time.frameCount++;
    if (m_tickRate > 0) {
        // Real time is rounded to whole ticks, at least one per frame. At a rate of 60, 0.04 s is
        // 2.4 ticks and counts as 2, while 0.001 s still counts as 1.
        std::int64_t ticks = std::llround(realDelta * m_tickRate);
        if (ticks < 1) ticks = 1;
        m_realTicks += ticks;
        // Scaled ticks may be fractional: one tick at time scale 0.5 adds 0.5. Both clocks are
        // derived from tick totals, so rounding of the float deltas does not add up.
        m_scaledTicks += static_cast<double>(ticks) * m_time.timeScale;
        const double rate = m_tickRate;
        m_time.unscaledDeltaTime = static_cast<float>(ticks / rate);
        m_time.deltaTime = static_cast<float>(ticks * m_time.timeScale / rate);
        m_time.unscaledTime = m_time.realtimeSinceStartup = m_realTicks / rate;
        m_time.time = m_scaledTicks / rate;
    } else {
        m_time.unscaledDeltaTime = static_cast<float>(realDelta);
        m_time.deltaTime = static_cast<float>(realDelta * m_time.timeScale);
        m_time.unscaledTime += realDelta;
        m_time.realtimeSinceStartup += realDelta;
        m_time.time += realDelta * m_time.timeScale;
    }
    m_input.BeginFrame();

    // Comes before input and updates, so a behaviour started here already gets its Update in this
    // frame.
    RunStarts();
    if (m_dispatchInput)
        m_dispatchInput();
    else
        m_input.TakePointerSamples();  // no event system: keep the pointer state, drop the queue

    RunEach(m_updaters, &Behaviour::m_noUpdate, &Behaviour::Update);
    // Timed destruction only queues the object, which therefore lives on until the next Sweep.
    m_scheduler.RunTimers(m_time.time, m_time.realtimeSinceStartup, m_time.frameCount,
                          [this](Object* o) { RequestDestroy(o); });
    m_scheduler.RunNextFrame(m_time.frameCount);
    RunEach(m_lateUpdaters, &Behaviour::m_noLateUpdate, &Behaviour::LateUpdate);
    CompactRunning();
}

void Scene::EndFrame() {
    // Runs before the sweep, so these routines can still reach objects destroyed during the frame,
    // and whatever they destroy is freed right after.
    m_scheduler.RunEndOfFrame();
    Sweep();
}

// A linear search that returns the first match. With duplicate names the result can change after a
// removal, because RemoveObject reorders the list.
GameObject* Scene::Find(std::string_view name) const {
    for (const auto& go : m_objects)
        if (go->name == name && go->activeInHierarchy() && !go->m_destroyRequested) return go.get();
    return nullptr;
}

GameObject* Scene::FindIncludingInactive(std::string_view name) const {
    for (const auto& go : m_objects)
        if (go->name == name && !go->m_destroyRequested) return go.get();
    return nullptr;
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
    for (const auto& go : m_objects)
        if (go->tag == tag && go->activeInHierarchy() && !go->m_destroyRequested) return go.get();
    return nullptr;
}

// World space has its origin at the screen centre with y pointing up. On an 800 by 600 screen at
// scale 2, screen (600, 100) becomes world (100, 100). A scale of zero or less counts as 1.
Vector2 Scene::ScreenToWorldPoint(Vector2 s) const {
    const float k = m_screen.scaleFactor > 0 ? m_screen.scaleFactor : 1;
    return {(s.x - m_screen.width * 0.5f) / k, (m_screen.height * 0.5f - s.y) / k};
}

// The exact inverse: world (100, 100) on that screen gives 100 * 2 + 400 = 600 and 300 - 100 * 2 =
// 100.
Vector2 Scene::WorldToScreenPoint(Vector2 w) const {
    const float k = m_screen.scaleFactor > 0 ? m_screen.scaleFactor : 1;
    return {w.x * k + m_screen.width * 0.5f, m_screen.height * 0.5f - w.y * k};
}

// This and the next two functions need a current scene.
GameObject* CreateGameObject(std::string name, Transform* parent) {
    return Scene::Current()->CreateGameObject(std::move(name), parent);
}
GameObject* CreateUIObject(std::string name, Transform* parent) {
    return Scene::Current()->CreateUIObject(std::move(name), parent);
}
GameObject* Instantiate(std::string_view templateName, Transform* parent) {
    return Scene::Current()->Instantiate(templateName, parent);
}
void Destroy(Object* target, float delay) {
    // With no scene left there is nothing to do, so late calls during shutdown are ignored.
    if (Scene* s = Scene::Current()) s->Destroy(target, delay);
}

}  // namespace engine
