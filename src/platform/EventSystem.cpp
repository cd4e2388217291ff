// EventSystem: pointer raycasts over UI graphics and 2D colliders, and the down/drag/up/click
// rules.
#include "platform/EventSystem.h"

#include "platform/Canvas.h"
#include "platform/CanvasGroup.h"
#include "platform/Colliders.h"
#include "platform/GameObject.h"
#include "platform/Graphic.h"
#include "platform/Physics2D.h"
#include "platform/RectMask2D.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"

#include <algorithm>

namespace engine {
namespace {

// Compared with a strict less-than against the time between two presses, in unscaled seconds, so a
// paused or slowed game does not change double clicks.
constexpr float kDoubleClickSeconds = 0.3f;

// Passed by value down the walk: a node changes its own copy and hands that to its children, so a
// canvas, group or mask affects its own object and its subtree but not its siblings. A root starts
// from the defaults: order 0, raycasts reaching it, no clip.
struct UiWalkState {
    int sortingOrder = 0;
    bool blocks = true;  // raycasts reach graphics here
    bool clipped = false;
    Rect clip;  // world rectangle of the enclosing masks (when clipped)
    // The parent's geometry, carried down so each node costs one matrix product instead of a
    // walk up to the root.
    Matrix2D parentWorld;
    bool parentIsRect = false;
    Rect parentRect;
};

// A node's world matrix and local rectangle from its parent's (same rules as RectTransform).
void NodeGeometry(const Transform* t, const UiWalkState& s, Matrix2D& world, Rect& rect) {
    Vector2 local;
    rect = {};
    // A plain transform keeps the empty rectangle set above. Its children then see a parent that
    // is not a rect and use their own size and anchored position without resolving anchors.
    if (t->isRect()) {
        const auto* rt = static_cast<const RectTransform*>(t);
        Vector2 size = rt->sizeDelta;
        local = rt->anchoredPosition;
        if (s.parentIsRect) {
            const Vector2 ps = s.parentRect.size();
            // The anchor span takes a share of the parent's size and sizeDelta is added on top:
            // with anchors 0 to 1, a parent 200 wide and a sizeDelta of -20, the width is 180.
            size = {(rt->anchorMax.x - rt->anchorMin.x) * ps.x + rt->sizeDelta.x,
                    (rt->anchorMax.y - rt->anchorMin.y) * ps.y + rt->sizeDelta.y};
            // The reference point lies between the two anchors at the fraction given by the pivot.
            // For anchors 0 to 1 and pivot 0.5 that is 0.5, so in a parent rectangle running from
            // -100 to 100 the node sits at -100 + 100 = 0 plus its anchored position.
            const Vector2 a{rt->anchorMin.x + (rt->anchorMax.x - rt->anchorMin.x) * rt->pivot.x,
                            rt->anchorMin.y + (rt->anchorMax.y - rt->anchorMin.y) * rt->pivot.y};
            local = {s.parentRect.x + a.x * ps.x + rt->anchoredPosition.x,
                     s.parentRect.y + a.y * ps.y + rt->anchoredPosition.y};
        }
        // The local origin is the pivot: a 100 by 40 node with its pivot at 0.5, 0.5 gets the
        // rectangle -50, -20, 100, 40.
        rect = {-rt->pivot.x * size.x, -rt->pivot.y * size.y, size.x, size.y};
    } else {
        local = t->localPosition();
    }
    const Vector3 scale = t->localScale();
    world = s.parentWorld * Matrix2D::TRS(local, t->localEulerAngles().z, {scale.x, scale.y});
}

// Rectangles that do not meet give a size of zero, never a negative one: spans 0 to 10 and 20 to
// 30 give x0 = 20 and x1 = 10, and the width is held at 0.
Rect IntersectRects(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width);
    const float y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Adds a hit for each raycast target under the point in this subtree, unsorted. `depth` is one
// counter shared by the whole walk, while `state` belongs to the branch. `point` is in world space
// and is what gets tested; `screen` is only copied into the results.
void RaycastUiWalk(Transform* t, UiWalkState state, Vector2 point, Vector2 screen, int& depth,
                   std::vector<RaycastResult>& out) {
    GameObject* go = t->gameObject();
    // Returning here drops the whole subtree, and the dropped nodes use up no depth numbers.
    if (!go->activeInHierarchy() || go->destroyRequested()) return;
    // Numbered before the children, so a child has a higher depth than its parent and a later
    // sibling a higher one than everything in an earlier sibling's subtree. RaycastUI sorts on
    // this to put the frontmost hit first.
    const int myDepth = depth++;
    // Does a graphic here take raycasts?
    bool target = false;
    for (const auto& c : go->components()) {
        const std::uint32_t kinds = c->kinds();
        if (kinds & kKindGraphic) {
            const auto* g = static_cast<const Graphic*>(c.get());
            target = target || (g->enabled() && g->raycastTarget && !g->destroyRequested());
        }
        if (!(kinds & (kKindCanvas | kKindCanvasGroup | kKindRectMask2D))) continue;
        if (auto* canvas = (kinds & kKindCanvas) ? static_cast<Canvas*>(c.get()) : nullptr;
            canvas && canvas->enabled()) {
            // Replaces the inherited order rather than adding to it, so a nested canvas is sorted
            // by its own number alone.
            state.sortingOrder = canvas->sortingOrder;
        } else if (auto* g = (kinds & kKindCanvasGroup) ? static_cast<CanvasGroup*>(c.get()) : nullptr;
                   g && g->enabled()) {
            // Without ignoreParentGroups one blocking-off group silences everything below it. With
            // it the parent's answer is discarded, so a group can take raycasts again inside a
            // parent that has them off.
            state.blocks =
                g->ignoreParentGroups ? g->blocksRaycasts : state.blocks && g->blocksRaycasts;
        } else if (auto* m = (kinds & kKindRectMask2D) ? static_cast<RectMask2D*>(c.get()) : nullptr;
                   m && m->enabled()) {
            if (const RectTransform* rt = go->rectTransform()) {
                const Rect r = rt->worldRect();
                // Nested masks only ever narrow the clip, since each one is intersected with what
                // its ancestors left.
                state.clip = state.clipped ? IntersectRects(state.clip, r) : r;
                state.clipped = true;
            }
        }
    }
    // Decided after the component loop because a canvas, group or mask on this object also applies
    // to its own graphics, wherever it stands in the component list.
    const bool mayHit = target && state.blocks && (!state.clipped || state.clip.Contains(point));
    // Most of the tree is pictures inside a button or a cell that take no raycasts themselves:
    // a leaf like that needs no geometry.
    const auto& children = t->children();
    if (!mayHit && children.empty()) return;
    Matrix2D world;
    Rect localRect;
    NodeGeometry(t, state, world, localRect);
    // Graphic::Raycast's rectangle test, with the matrix carried down the walk; one hit per
    // object.
    if (mayHit && localRect.Contains(world.Inverse().MultiplyPoint(point)))
        out.push_back({go, true, state.sortingOrder, myDepth, point, screen});
    if (children.empty()) return;
    // Overwritten only now: NodeGeometry above still needed the parent's values in these fields.
    state.parentWorld = world;
    state.parentIsRect = t->isRect();
    state.parentRect = localRect;
    for (Transform* child : children) RaycastUiWalk(child, state, point, screen, depth, out);
}

// Calls fn on every enabled, active behaviour of `go` implementing H (one object, no bubbling).
template <class H, class Fn>
void ExecuteOn(GameObject* go, Fn&& fn) {
    // Callers pass the result of a Ref directly, so a target that has died arrives as null and is
    // skipped.
    if (!go) return;
    // Index loop: a handler may add components to its own object.
    for (std::size_t i = 0; i < go->components().size(); ++i) {
        Component* c = go->components()[i].get();
        // H is a handler interface unrelated to Component, so the cast has to go through the
        // object's dynamic type.
        auto* h = dynamic_cast<H*>(c);
        if (!h) continue;
        auto* b = dynamic_cast<Behaviour*>(c);
        if (b && !b->isActiveAndEnabled()) continue;
        // A handler may destroy its own object. The reference shows that, and the loop stops
        // before it reads the component list again.
        Ref<GameObject> alive(go);
        fn(*h);
        if (!alive) return;
    }
}

}  // namespace

// Looks before it creates, so a repeated call hands back the system it finds instead of adding a
// second one.
EventSystem* EventSystem::Install(Scene& scene) {
    if (auto* es = scene.FindObjectOfType<EventSystem>(true)) return es;
    return scene.CreateGameObject("EventSystem")->AddComponent<EventSystem>();
}

// Null when there is no current scene or no system is found in it, so callers must check.
EventSystem* EventSystem::current() {
    Scene* s = Scene::Current();
    return s ? s->FindObjectOfType<EventSystem>() : nullptr;
}

void EventSystem::Awake() {
    Ref<EventSystem> self(this);
    // The scene keeps this callback, possibly longer than the component lives. Capturing a Ref
    // instead of `this` turns a late call into a no-op.
    scene().SetInputDispatcher([self] {
        if (EventSystem* es = self.get()) es->Process();
    });
}

void EventSystem::OnDisable() { CancelGesture(); }

// Frontmost hit first: higher sorting order, then higher depth. Hits of order 0 depth 9, order 5
// depth 2 and order 5 depth 4 come out as 5/4, 5/2, 0/9. The depth counter runs on from root to
// root, so later roots lie in front within the same order.
std::vector<RaycastResult> EventSystem::RaycastUI(Vector2 screenPoint) const {
    std::vector<RaycastResult> out;
    const Vector2 world = scene().ScreenToWorldPoint(screenPoint);
    int depth = 0;
    for (Transform* root : scene().roots()) RaycastUiWalk(root, {}, world, screenPoint, depth, out);
    std::stable_sort(out.begin(), out.end(), [](const RaycastResult& a, const RaycastResult& b) {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
        return a.depth > b.depth;
    });
    return out;
}

// Collider hits are appended after the sorted UI hits and not merged by order, so any UI hit comes
// before every collider, whatever the sprite's sorting order.
std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPoint) const {
    std::vector<RaycastResult> out = RaycastUI(screenPoint);
    if (!raycastColliders) return out;
    const Vector2 world = scene().ScreenToWorldPoint(screenPoint);
    const auto colliders = Physics2D::OverlapPointAll(scene(), world);
    // Counts down so that the query's first collider gets the highest depth: three colliders get
    // 2, 1, 0. A skipped duplicate still uses up its number.
    int depth = static_cast<int>(colliders.size());
    GameObject* last = nullptr;
    for (Collider2D* c : colliders) {
        GameObject* go = c->gameObject();
        --depth;
        if (go == last) continue;  // one hit per object
        last = go;
        const auto* sr = go->GetComponent<SpriteRenderer>();
        out.push_back({go, false, sr ? sr->sortingOrder : 0, depth, world, screenPoint});
    }
    return out;
}

// Asks about UI only; a pointer over nothing but a collider gives false.
bool EventSystem::IsPointerOverGameObject() const {
    return !RaycastUI(scene().input().pointerPosition()).empty();
}

// Turns the queued pointer samples into gestures, in order. A press goes through PointerDown,
// later moves through PointerMove and the release through PointerUp, with m_data as the one event
// record shared by them all.
void EventSystem::Process() {
    auto& samples = scene().input().TakePointerSamples();
    if (!isActiveAndEnabled()) return;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // Copied, and the loop re-reads the size, because handlers run inside the body and may
        // change the list.
        const PointerSample s = samples[i];
        switch (s.kind) {
            case PointerSample::Kind::Down:
                // A refused press leaves m_pressed false, so its later release returns at once
                // from PointerUp and sends nothing.
                if (acceptPresses)
                    PointerDown(s.screenPosition);
                else
                    PointerMove(s.screenPosition);  // tracked, not pressed
                break;
            case PointerSample::Kind::Move:
                PointerMove(s.screenPosition);
                break;
            case PointerSample::Kind::Up:
                PointerUp(s.screenPosition);
                break;
        }
        if (!isActiveAndEnabled()) return;  // a handler switched input off
    }
}

// The Refs are the truth and the raw pointers in m_data are copies for handlers. Call this before
// every dispatch, so that a handler sees null for an object destroyed by an earlier one.
void EventSystem::RefreshPointers() {
    m_data.pointerPress = m_press.get();
    m_data.rawPointerPress = m_rawPress.get();
    m_data.pointerDrag = m_drag.get();
    m_data.pointerEnter = m_enter.get();
    // The raycast is dropped when m_enter is empty, so after UpdateHit has stored a new hit,
    // SetEnter must run before any refresh or the hit is lost.
    if (m_data.pointerCurrentRaycast.gameObject && !m_enter)
        m_data.pointerCurrentRaycast = RaycastResult{};
}

void EventSystem::UpdateHit(Vector2 screen) {
    const Vector2 world = scene().ScreenToWorldPoint(screen);
    // Must come before the position is overwritten, since it is the step from the previous one.
    m_data.delta = screen - m_data.position;
    m_data.position = screen;
    m_data.worldPosition = world;
    auto hits = RaycastAll(screen);
    m_data.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
    if (m_data.pointerCurrentRaycast.gameObject == nullptr) {
        m_data.pointerCurrentRaycast.worldPosition = world;
        m_data.pointerCurrentRaycast.screenPosition = screen;
    }
}

// Sends exits first, then enters, and only to objects whose hover state changed. Going from button
// A to button B in the same panel sends an exit to A and an enter to B; the panel is in both
// chains and hears nothing.
void EventSystem::SetEnter(GameObject* target) {
    // The new chain: target and its parents, innermost first.
    m_chainScratch.clear();
    for (Transform* t = target ? target->transform() : nullptr; t; t = t->parent())
        m_chainScratch.push_back(t->gameObject());
    auto inNewChain = [&](GameObject* go) {
        return std::find(m_chainScratch.begin(), m_chainScratch.end(), go) != m_chainScratch.end();
    };
    // Held as Refs in a local copy: the member list is replaced before handlers run, and handlers
    // may destroy objects on it.
    const std::vector<Ref<GameObject>> old = m_hovered;
    m_enter = target;
    m_hovered.clear();
    for (GameObject* go : m_chainScratch) m_hovered.emplace_back(go);
    for (const auto& ref : old) {
        GameObject* go = ref.get();
        if (!go || inNewChain(go)) continue;
        RefreshPointers();
        ExecuteOn<IPointerExitHandler>(go,
                                       [&](IPointerExitHandler& h) { h.OnPointerExit(m_data); });
    }
    const std::vector<Ref<GameObject>> now = m_hovered;
    for (const auto& ref : now) {
        GameObject* go = ref.get();
        if (!go) continue;
        bool wasHovered = false;
        for (const auto& o : old) wasHovered = wasHovered || o.get() == go;
        if (wasHovered) continue;
        RefreshPointers();
        ExecuteOn<IPointerEnterHandler>(go,
                                        [&](IPointerEnterHandler& h) { h.OnPointerEnter(m_data); });
    }
}

void EventSystem::PointerDown(Vector2 screen) {
    if (m_pressed) PointerUp(m_data.position);  // a lost release: finish the old gesture first
    m_data.position = screen;
    UpdateHit(screen);
    m_data.delta = {};
    m_data.pressPosition = screen;
    m_data.pressWorldPosition = m_data.worldPosition;
    m_data.pointerPressRaycast = m_data.pointerCurrentRaycast;
    m_data.eligibleForClick = true;
    m_data.dragging = false;
    m_data.used = false;
    m_data.useDragThreshold = true;
    m_pressed = true;

    GameObject* hit = m_data.pointerCurrentRaycast.gameObject;
    SetEnter(hit);
    // An enter handler may have asked for the object's destruction; the press then counts as
    // having landed on nothing.
    if (hit && hit->destroyRequested()) hit = nullptr;
    Ref<GameObject> hitRef(hit);

    GameObject* downTarget = FindHandlerObject<IPointerDownHandler>(hit);
    m_rawPress = hit;
    if (downTarget) {
        // Set before the dispatch so that the down handler already finds itself as pointerPress.
        m_press = downTarget;
        RefreshPointers();
        ExecuteOn<IPointerDownHandler>(downTarget,
                                       [&](IPointerDownHandler& h) { h.OnPointerDown(m_data); });
    }
    hit = hitRef.get();
    // m_press is read again because the down handler may have destroyed its object. With no down
    // handler, an object that only takes clicks becomes the pressed one, which is what lets
    // PointerUp match it.
    GameObject* pressTarget =
        downTarget ? m_press.get() : FindHandlerObject<IPointerClickHandler>(hit);

    const float now = static_cast<float>(scene().time().unscaledTime);
    // clickTime is the time of the previous press, so the count follows the gap between
    // neighbours: clicks on one object pressed at 1.0, 1.2 and 1.4 s count 1, 2, 3, and a press at
    // 1.8 s starts again at 1.
    if (pressTarget && pressTarget == m_lastClicked.get() &&
        now - m_data.clickTime < kDoubleClickSeconds)
        ++m_data.clickCount;
    else
        m_data.clickCount = 1;
    m_data.clickTime = now;

    m_press = pressTarget;
    // Only a candidate so far: dragging stays false until PointerMove passes the threshold. The
    // handler called below may clear useDragThreshold, and has to do so on each press because
    // PointerDown sets it back to true.
    m_drag = FindHandlerObject<IDragHandler>(hit);
    if (GameObject* drag = m_drag.get()) {
        RefreshPointers();
        ExecuteOn<IInitializePotentialDragHandler>(
            drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(m_data); });
    }
    RefreshPointers();
}

void EventSystem::PointerMove(Vector2 screen) {
    if (!m_pressed) {
        // No hover without a press: just track the position.
        m_data.delta = screen - m_data.position;
        m_data.position = screen;
        m_data.worldPosition = scene().ScreenToWorldPoint(screen);
        return;
    }
    UpdateHit(screen);
    SetEnter(m_data.pointerCurrentRaycast.gameObject);

    // With a threshold of 0 the first move starts the drag, even one of zero length.
    const float threshold = m_data.useDragThreshold ? pixelDragThreshold : 0;
    // Distance is measured from the press, not from the last move: with a threshold of 10, moves
    // of 6 and then 5 pixels in one direction start the drag at 11.
    if (m_drag && !m_data.dragging &&
        Vector2::Distance(screen, m_data.pressPosition) >= threshold) {
        m_data.dragging = true;
        RefreshPointers();
        ExecuteOn<IBeginDragHandler>(m_drag.get(),
                                     [&](IBeginDragHandler& h) { h.OnBeginDrag(m_data); });
    }
    if (!m_data.dragging) return;
    // When the pressed object is also the dragged one it stays pressed, so it gets its pointer-up
    // at the release and can still be clicked.
    if (m_press && m_press.get() != m_drag.get()) {
        // Another object took the gesture over: the pressed one is released without a click.
        SendPointerUp();
        m_press = nullptr;
        m_rawPress = nullptr;
        m_data.eligibleForClick = false;
    }
    // Read again because the begin-drag and pointer-up handlers above may have destroyed it. The
    // move that starts a drag also delivers the first OnDrag.
    if (GameObject* drag = m_drag.get()) {
        RefreshPointers();
        ExecuteOn<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(m_data); });
    }
    RefreshPointers();
}

// Order of a release: hover update, pointer-up, then click or drop, end of drag, and last the
// hover exits. A gesture already cancelled has m_pressed false, so its release does nothing.
void EventSystem::PointerUp(Vector2 screen) {
    if (!m_pressed) return;
    UpdateHit(screen);
    GameObject* hit = m_data.pointerCurrentRaycast.gameObject;
    SetEnter(hit);
    SendPointerUp();
    // Taken from the Ref again, as the pointer-up handlers may have destroyed the object hit.
    hit = m_enter.get();
    GameObject* clickTarget = FindHandlerObject<IPointerClickHandler>(hit);
    GameObject* press = m_press.get();
    // The click goes out only if the object under the release resolves to the one pressed, so
    // sliding off before letting go cancels it. A click takes precedence over a drop.
    if (press && press == clickTarget && m_data.eligibleForClick) {
        m_lastClicked = press;
        RefreshPointers();
        ExecuteOn<IPointerClickHandler>(press,
                                        [&](IPointerClickHandler& h) { h.OnPointerClick(m_data); });
    } else if (m_drag && m_data.dragging) {
        if (GameObject* drop = FindHandlerObject<IDropHandler>(m_enter.get())) {
            RefreshPointers();
            ExecuteOn<IDropHandler>(drop, [&](IDropHandler& h) { h.OnDrop(m_data); });
        }
    }
    // Comes after the drop, so the drop handler still finds pointerDrag set and dragging true.
    SendEndDrag();
    // Before the hover exits, so their handlers see no press and no drag.
    ForgetGesture();
    m_data.eligibleForClick = false;
    SetEnter(nullptr);  // a lifted finger is over nothing
    RefreshPointers();
}

// Ends a held gesture without a release: the pressed object gets its pointer-up and a running drag
// its end, but no click or drop is sent.
void EventSystem::CancelGesture() {
    if (!m_pressed) return;
    if (scene().tearingDown()) {
        // The program is closing: a piece still held must not be dropped (and scored and saved)
        // by a release nobody made.
        ForgetGesture();
        return;
    }
    m_data.eligibleForClick = false;
    SendPointerUp();
    SendEndDrag();
    ForgetGesture();
    SetEnter(nullptr);
    RefreshPointers();
}

// Leaves m_press set; the callers clear it. PointerMove does so when a drag takes over, which is
// why the later release sends no second pointer-up.
void EventSystem::SendPointerUp() {
    if (GameObject* press = m_press.get()) {
        RefreshPointers();
        ExecuteOn<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(m_data); });
    }
}

void EventSystem::SendEndDrag() {
    // A press that never passed the drag threshold had no begin, so it gets no end.
    if (!m_data.dragging) return;
    if (GameObject* drag = m_drag.get()) {
        RefreshPointers();
        ExecuteOn<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(m_data); });
    }
}

// Hover state and m_lastClicked stay: SetEnter still needs the old chain to send exits, and the
// next press needs the last clicked object to count a double click.
void EventSystem::ForgetGesture() {
    m_pressed = false;
    m_press = m_rawPress = m_drag = nullptr;
    m_data.dragging = false;
}

}  // namespace engine
