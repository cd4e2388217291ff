// Pointer raycast order, gesture rules (down, drag, up, click) and the interactive UI components.
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/CanvasGroup.h"
#include "platform/Colliders.h"
#include "platform/EventSystem.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/RectMask2D.h"
#include "platform/RectTransform.h"
#include "platform/ScrollRect.h"
#include "platform/Slider.h"
#include "platform/SpriteRenderer.h"
#include "platform/Toggle.h"
#include "support/SceneFixture.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using engine::GameObject;
using engine::PointerEventData;
using engine::Vector2;

// Logs every pointer callback as "name:Kind".
class PointerRecorder : public engine::Behaviour,
                        public engine::IPointerDownHandler,
                        public engine::IPointerUpHandler,
                        public engine::IPointerClickHandler,
                        public engine::IBeginDragHandler,
                        public engine::IDragHandler,
                        public engine::IEndDragHandler {
public:
    // The list belongs to the test and must outlive the component. Recorders that share one list
    // also show the order of callbacks across objects.
    explicit PointerRecorder(std::vector<std::string>* log) : m_log(log) {}
    void OnPointerDown(PointerEventData&) override { Log("Down"); }
    void OnPointerUp(PointerEventData&) override { Log("Up"); }
    void OnPointerClick(PointerEventData&) override { Log("Click"); }
    void OnBeginDrag(PointerEventData&) override { Log("BeginDrag"); }
    void OnDrag(PointerEventData& e) override {
        Log("Drag");
        lastDragWorld = e.worldPosition;
    }
    void OnEndDrag(PointerEventData&) override { Log("EndDrag"); }
    // Position of the latest drag in world units; the threshold test reads it where pixels and
    // units differ.
    Vector2 lastDragWorld;

private:
    // The name is read at the time of the call, so an entry shows which object's component
    // received the event.
    void Log(const char* kind) { m_log->push_back(gameObject()->name + ":" + kind); }
    std::vector<std::string>* m_log;
};

// Only clicks: lets a drag handler further up take the gesture over.
class PointerClickOnly : public engine::Behaviour,
                         public engine::IPointerDownHandler,
                         public engine::IPointerUpHandler,
                         public engine::IPointerClickHandler {
public:
    explicit PointerClickOnly(std::vector<std::string>* log) : m_log(log) {}
    void OnPointerDown(PointerEventData&) override {
        m_log->push_back(gameObject()->name + ":Down");
    }
    void OnPointerUp(PointerEventData&) override { m_log->push_back(gameObject()->name + ":Up"); }
    void OnPointerClick(PointerEventData&) override {
        m_log->push_back(gameObject()->name + ":Click");
    }

private:
    std::vector<std::string>* m_log;
};

// Takes drags but has no down, up or click handler, so a press on a child can go to the child
// while the drag that follows comes here.
class PointerDragOnly : public engine::Behaviour,
                        public engine::IBeginDragHandler,
                        public engine::IDragHandler,
                        public engine::IEndDragHandler {
public:
    explicit PointerDragOnly(std::vector<std::string>* log) : m_log(log) {}
    void OnBeginDrag(PointerEventData&) override {
        m_log->push_back(gameObject()->name + ":BeginDrag");
    }
    void OnDrag(PointerEventData&) override { m_log->push_back(gameObject()->name + ":Drag"); }
    void OnEndDrag(PointerEventData&) override {
        m_log->push_back(gameObject()->name + ":EndDrag");
    }

private:
    std::vector<std::string>* m_log;
};

// Sets up an event system and a canvas, and turns world positions into pointer samples. Down, Move
// and Up go through Send, which queues the sample and runs one frame, so the callbacks have been
// made when they return. The helpers are public because the raycast cases receive a plain
// PointerUiFixture reference, and a derived test may not reach protected members through a
// reference to its base.
class PointerUiFixture : public testing_support::SceneFixture {
public:
    // Gives the raycast cases the scene, which they may not be able to reach through the reference
    // they are handed.
    engine::Scene& world() { return *scene; }

    void SetUp() override {
        SceneFixture::SetUp();
        events = engine::EventSystem::Install(*scene);
        canvas = MakeCanvas("Canvas", 0);
    }

    // Each canvas is a root object with its own sorting order, so a test can place a canvas
    // created later underneath an earlier one.
    GameObject* MakeCanvas(const std::string& name, int sortingOrder) {
        GameObject* go = scene->CreateUIObject(name);
        go->AddComponent<engine::Canvas>()->sortingOrder = sortingOrder;
        go->AddComponent<engine::CanvasScaler>();
        return go;
    }

    // An image centred at `pos` inside its parent's rectangle (the canvas is centred on the
    // origin).
    GameObject* MakeImage(const std::string& name, GameObject* parent, Vector2 pos, Vector2 size) {
        GameObject* go = scene->CreateUIObject(name, parent->transform());
        auto* rt = go->rectTransform();
        rt->anchoredPosition = pos;
        rt->sizeDelta = size;
        go->AddComponent<engine::Image>();
        return go;
    }

    void Send(engine::PointerSample::Kind kind, Vector2 world) {
        // The conversion uses the screen as it is at this moment, so a scale factor changed by a
        // test applies to the samples sent after it.
        scene->input().QueuePointer({kind, scene->WorldToScreenPoint(world)});
        Frame();
    }
    void Down(Vector2 w) { Send(engine::PointerSample::Kind::Down, w); }
    void Move(Vector2 w) { Send(engine::PointerSample::Kind::Move, w); }
    void Up(Vector2 w) { Send(engine::PointerSample::Kind::Up, w); }
    // Press and release fall in separate frames but at the same point, so the pointer does not
    // travel and no drag can start.
    void Tap(Vector2 w) {
        Down(w);
        Up(w);
    }
    // Asks the raycast directly, without a pointer sample or a frame. An empty string means that
    // nothing was hit.
    std::string TopHit(Vector2 world) {
        auto hits = events->RaycastAll(scene->WorldToScreenPoint(world));
        return hits.empty() ? "" : hits.front().gameObject->name;
    }

    engine::EventSystem* events = nullptr;
    GameObject* canvas = nullptr;
    std::vector<std::string> log;
};

using EventSystemTest = PointerUiFixture;
using PointerLog = std::vector<std::string>;

TEST_F(EventSystemTest, RaycastPicksTheTopmostTarget) {
    struct Case {
        const char* name;
        // Runs on a freshly set up fixture, and so starts from an empty canvas.
        std::function<void(PointerUiFixture&)> build;
        const char* expected;
    };
    const Case cases[] = {
        {"later sibling draws on top",
         [](PointerUiFixture& f) {
             f.MakeImage("first", f.canvas, {0, 0}, {100, 100});
             f.MakeImage("second", f.canvas, {0, 0}, {100, 100});
         },
         "second"},
        {"child draws over its parent and the parent's earlier sibling",
         [](PointerUiFixture& f) {
             // All three images cover the origin, so draw order alone decides: a, then b, then the
             // child of b on top.
             f.MakeImage("a", f.canvas, {0, 0}, {100, 100});
             GameObject* b = f.MakeImage("b", f.canvas, {0, 0}, {100, 100});
             f.MakeImage("b.child", b, {0, 0}, {20, 20});
         },
         "b.child"},
        {"an earlier sibling's deep child stays under a later sibling",
         [](PointerUiFixture& f) {
             // The whole subtree of a is drawn before b, so being one level deeper does not lift
             // a.child above it.
             GameObject* a = f.MakeImage("a", f.canvas, {0, 0}, {100, 100});
             f.MakeImage("a.child", a, {0, 0}, {20, 20});
             f.MakeImage("b", f.canvas, {0, 0}, {100, 100});
         },
         "b"},
        {"higher canvas sorting order wins over hierarchy order",
         [](PointerUiFixture& f) {
             // Popup is created first and would lose by hierarchy order; its sorting order of 5
             // against 1 puts it on top.
             GameObject* popup = f.MakeCanvas("Popup", 5);
             f.MakeImage("popup.image", popup, {0, 0}, {100, 100});
             f.MakeImage("later.but.lower", f.MakeCanvas("Late", 1), {0, 0}, {100, 100});
         },
         "popup.image"},
        {"group that does not block raycasts is transparent",
         [](PointerUiFixture& f) {
             f.MakeImage("under", f.canvas, {0, 0}, {100, 100});
             GameObject* over = f.MakeImage("over", f.canvas, {0, 0}, {100, 100});
             // The setting reaches down to over.child as well, so both images let the ray through.
             over->AddComponent<engine::CanvasGroup>()->blocksRaycasts = false;
             f.MakeImage("over.child", over, {0, 0}, {20, 20});
         },
         "under"},
        {"ignoreParentGroups restores blocking below a transparent group",
         [](PointerUiFixture& f) {
             f.MakeImage("under", f.canvas, {0, 0}, {100, 100});
             GameObject* over = f.MakeImage("over", f.canvas, {0, 0}, {100, 100});
             over->AddComponent<engine::CanvasGroup>()->blocksRaycasts = false;
             GameObject* child = f.MakeImage("over.child", over, {0, 0}, {20, 20});
             // The child's own group keeps its default of blocking, and ignoring its parents cuts
             // off the setting made on over, so the child is a target again while over itself
             // stays transparent.
             child->AddComponent<engine::CanvasGroup>()->ignoreParentGroups = true;
         },
         "over.child"},
        {"inactive objects are skipped",
         [](PointerUiFixture& f) {
             f.MakeImage("under", f.canvas, {0, 0}, {100, 100});
             f.MakeImage("hidden", f.canvas, {0, 0}, {100, 100})->SetActive(false);
         },
         "under"},
        {"raycastTarget false and disabled graphics are skipped",
         [](PointerUiFixture& f) {
             f.MakeImage("under", f.canvas, {0, 0}, {100, 100});
             // This image and the next both lie above under, so either one would be returned if
             // its way of opting out were not honoured.
             f.MakeImage("decor", f.canvas, {0, 0}, {100, 100})
                 ->GetComponent<engine::Image>()
                 ->raycastTarget = false;
             f.MakeImage("off", f.canvas, {0, 0}, {100, 100})
                 ->GetComponent<engine::Image>()
                 ->set_enabled(false);
         },
         "under"},
        {"a mask clips children that stick out of it",
         [](PointerUiFixture& f) {
             f.MakeImage("under", f.canvas, {0, 0}, {400, 400});
             GameObject* view = f.world().CreateUIObject("view", f.canvas->transform());
             // The view covers x from -120 to -80. The child is shifted by 100 and so centred on
             // the origin, covering -150 to 150, so without the mask it would be hit at 0.
             view->rectTransform()->sizeDelta = {40, 40};
             view->rectTransform()->anchoredPosition = {-100, 0};
             view->AddComponent<engine::RectMask2D>();
             // The child extends to the origin, outside the mask.
             f.MakeImage("clipped", view, {100, 0}, {300, 40});
         },
         "under"},
        {"UI comes before world colliders",
         [](PointerUiFixture& f) {
             GameObject* sprite = f.world().CreateGameObject("sprite");
             // A sorting order of 100 does not lift the sprite over the canvas with order 0: the
             // two are not compared with each other.
             sprite->AddComponent<engine::SpriteRenderer>()->sortingOrder = 100;
             sprite->AddComponent<engine::BoxCollider2D>()->size = {50, 50};
             f.MakeImage("button", f.canvas, {0, 0}, {100, 100});
         },
         "button"},
        {"world collider is hit where no UI is",
         [](PointerUiFixture& f) {
             GameObject* sprite = f.world().CreateGameObject("sprite");
             sprite->AddComponent<engine::BoxCollider2D>()->size = {50, 50};
             // This image covers x from 250 to 350, which leaves the origin free of UI.
             f.MakeImage("elsewhere", f.canvas, {300, 0}, {100, 100});
         },
         "sprite"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a new scene, so the hooks are called by hand. They stay paired: the
        // framework's own SetUp is undone by the first TearDown here, and its final TearDown
        // undoes the last SetUp.
        TearDown();
        SetUp();
        c.build(*this);
        EXPECT_EQ(TopHit({0, 0}), c.expected);
    }
}

TEST_F(EventSystemTest, RaycastAllListsUiTopmostFirstThenColliders) {
    GameObject* world = scene->CreateGameObject("world");
    world->AddComponent<engine::BoxCollider2D>()->size = {10, 10};
    MakeImage("back", canvas, {0, 0}, {100, 100});
    MakeImage("front", canvas, {0, 0}, {100, 100});
    PointerLog names;
    // Each entry carries its kind as well as its name, so the check covers both the order and the
    // isUI flag.
    for (const auto& hit : events->RaycastAll(scene->WorldToScreenPoint({0, 0})))
        names.push_back(hit.gameObject->name + (hit.isUI ? "(ui)" : "(world)"));
    EXPECT_EQ(names, (PointerLog{"front(ui)", "back(ui)", "world(world)"}));

    // IsPointerOverGameObject takes no position and goes by the pointer's last one, so a move and
    // a frame have to come before the question.
    scene->input().QueuePointer(
        {engine::PointerSample::Kind::Move, scene->WorldToScreenPoint({0, 0})});
    Frame();
    EXPECT_TRUE(events->IsPointerOverGameObject());
    // The images reach 50 units from the origin and the collider 5, so nothing lies under the
    // pointer at y = 300.
    scene->input().QueuePointer(
        {engine::PointerSample::Kind::Move, scene->WorldToScreenPoint({0, 300})});
    Frame();
    EXPECT_FALSE(events->IsPointerOverGameObject());
}

TEST_F(EventSystemTest, GestureSequences) {
    struct Step {
        char kind;  // 'd' down, 'm' move, 'u' up
        Vector2 at;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        // The order inside a release is part of the check: Up comes first, then Click if there is
        // one, and EndDrag last.
        PointerLog expected;
    };
    // One target "piece" at the origin (handles everything) and an empty spot at x = 300.
    const Case cases[] = {
        {"tap clicks", {{'d', {0, 0}}, {'u', {0, 0}}}, {"piece:Down", "piece:Up", "piece:Click"}},
        {"a move under the threshold still clicks",
         {{'d', {0, 0}}, {'m', {6, 0}}, {'u', {6, 0}}},
         {"piece:Down", "piece:Up", "piece:Click"}},
        {"dragging its own handler still clicks when released over it",
         {{'d', {0, 0}}, {'m', {30, 0}}, {'u', {30, 0}}},
         {"piece:Down", "piece:BeginDrag", "piece:Drag", "piece:Up", "piece:Click",
          "piece:EndDrag"}},
        {"release away from the target does not click",
         {{'d', {0, 0}}, {'m', {300, 0}}, {'u', {300, 0}}},
         {"piece:Down", "piece:BeginDrag", "piece:Drag", "piece:Up", "piece:EndDrag"}},
        {"press on nothing sends nothing", {{'d', {300, 0}}, {'m', {0, 0}}, {'u', {0, 0}}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        // The log belongs to the fixture and survives the reset. Clearing it afterwards also drops
        // anything logged while the previous case was taken down.
        log.clear();
        MakeImage("piece", canvas, {0, 0}, {100, 100})->AddComponent<PointerRecorder>(&log);
        // The piece reaches 50 units from the origin, so a release at 30 is still over it and
        // clicks, while one at 300 does not. The last case moves onto the piece after pressing
        // elsewhere: the target is fixed by the press, so the piece hears nothing.
        for (const Step& s : c.steps) {
            if (s.kind == 'd') Down(s.at);
            if (s.kind == 'm') Move(s.at);
            if (s.kind == 'u') Up(s.at);
        }
        EXPECT_EQ(log, c.expected);
    }
}

TEST_F(EventSystemTest, AGestureCutOffByDisablingEndsButClosingTheSceneDropsIt) {
    GameObject* piece = MakeImage("piece", canvas, {0, 0}, {100, 100});
    piece->AddComponent<PointerRecorder>(&log);
    Down({0, 0});
    Move({40, 0});
    // Up and EndDrag are sent from within this call, as no frame runs before the check. There is
    // no Click, although the pointer at x = 40 is still over the piece.
    events->set_enabled(false);  // e.g. a screen takes the input away: the gesture ends
    EXPECT_EQ(log, (PointerLog{"piece:Down", "piece:BeginDrag", "piece:Drag", "piece:Up",
                               "piece:EndDrag"}));
    events->set_enabled(true);
    log.clear();
    Down({0, 0});
    Move({40, 0});
    // Drops the entries of the press and the drag, so that whatever is left at the end comes from
    // closing the scene.
    log.clear();
    // Destroys the scene's objects, so events, canvas and piece must not be used after this line.
    scene.reset();  // quitting with a finger down: no release nobody made
    // The message is evaluated only when the check fails, that is when the log has an entry, so
    // front is not called on an empty list.
    EXPECT_TRUE(log.empty()) << log.front();
}

TEST_F(EventSystemTest, HandlerIsFoundOnTheParent) {
    GameObject* parent = MakeImage("parent", canvas, {0, 0}, {200, 200});
    parent->AddComponent<PointerRecorder>(&log);
    MakeImage("label", parent, {0, 0}, {50, 50});  // hit first, handles nothing
    Tap({0, 0});
    EXPECT_EQ(log, (PointerLog{"parent:Down", "parent:Up", "parent:Click"}));
    // The hit and the handler are two different things: the raycast still reports the label, and
    // the search for a handler goes up from there.
    EXPECT_EQ(TopHit({0, 0}), "label");
}

TEST_F(EventSystemTest, DisabledHandlerIsPassedOverForTheNextParent) {
    GameObject* outer = MakeImage("outer", canvas, {0, 0}, {200, 200});
    outer->AddComponent<PointerRecorder>(&log);
    GameObject* inner = MakeImage("inner", outer, {0, 0}, {50, 50});
    // Disabling the component and not the object leaves the inner image as the hit target, so the
    // search for a handler starts there and has to step over the recorder.
    inner->AddComponent<PointerRecorder>(&log)->set_enabled(false);
    Tap({0, 0});
    EXPECT_EQ(log, (PointerLog{"outer:Down", "outer:Up", "outer:Click"}));
}

TEST_F(EventSystemTest, DragByAParentHandlerCancelsTheChildsClick) {
    GameObject* list = MakeImage("list", canvas, {0, 0}, {400, 400});
    list->AddComponent<PointerDragOnly>(&log);
    MakeImage("item", list, {0, 0}, {100, 100})->AddComponent<PointerClickOnly>(&log);
    Down({0, 0});
    // Crossing the threshold hands the gesture to the list: the list gets BeginDrag, the item is
    // released with an Up, and then the first Drag follows. The real release at the end brings the
    // item nothing more, just the EndDrag for the list.
    Move({0, 40});
    Move({0, 60});
    Up({0, 60});
    EXPECT_EQ(log, (PointerLog{"item:Down", "list:BeginDrag", "item:Up", "list:Drag", "list:Drag",
                               "list:EndDrag"}));
}

TEST_F(EventSystemTest, DragThresholdIsInScreenPixels) {
    auto* rec = MakeImage("piece", canvas, {0, 0}, {400, 400})->AddComponent<PointerRecorder>(&log);
    // Set before the press, so that the press and the moves are converted with the same factor and
    // their distance in pixels is meaningful.
    scene->screen().scaleFactor = 2;  // one canvas unit = two pixels
    events->pixelDragThreshold = 10;
    Down({0, 0});
    Move({4, 0});  // 8 pixels
    EXPECT_EQ(log, (PointerLog{"piece:Down"}));
    Move({6, 0});  // 12 pixels
    EXPECT_EQ(log.back(), "piece:Drag");
    // The threshold is measured in pixels, but the handler gets world units: 6, not 12.
    EXPECT_NEAR(rec->lastDragWorld.x, 6, 1e-3f);
}

TEST_F(EventSystemTest, DestroyingThePressedObjectMidGestureIsSafe) {
    GameObject* piece = MakeImage("piece", canvas, {0, 0}, {100, 100});
    piece->AddComponent<PointerRecorder>(&log);
    Down({0, 0});
    Move({40, 0});
    scene->Destroy(piece);
    // Lets the destruction take place while the gesture is still open. The move and the release
    // that follow have no receiver, so neither Up nor EndDrag is logged, and the system must not
    // touch the old pointer.
    Frame();
    Move({60, 0});
    Up({60, 0});
    EXPECT_EQ(log, (PointerLog{"piece:Down", "piece:BeginDrag", "piece:Drag"}));
}

TEST_F(EventSystemTest, ButtonClickRespectsInteractableAndGroups) {
    struct Case {
        const char* name;
        bool interactable;
        bool groupInteractable;
        // An enabled group that is not interactable overrules the button's own flag; a disabled
        // one has no say.
        bool groupEnabled;
        int clicks;
    };
    const Case cases[] = {
        {"interactable", true, true, true, 1},
        {"button not interactable", false, true, true, 0},
        {"parent group not interactable", true, false, true, 0},
        {"disabled group does not count", true, false, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        GameObject* panel = MakeImage("panel", canvas, {0, 0}, {300, 300});
        auto* group = panel->AddComponent<engine::CanvasGroup>();
        group->interactable = c.groupInteractable;
        group->set_enabled(c.groupEnabled);
        GameObject* go = MakeImage("button", panel, {0, 0}, {100, 100});
        auto* button = go->AddComponent<engine::Button>();
        button->interactable = c.interactable;
        // The handler holds a reference to this local counter. That holds up because the button is
        // tapped only within this round and goes away with the scene at the next reset.
        int clicks = 0;
        button->onClick.Add(this, [&] { ++clicks; });
        Tap({0, 0});
        EXPECT_EQ(clicks, c.clicks);
    }
}

TEST_F(EventSystemTest, ButtonTintFollowsPressAndInteractable) {
    GameObject* go = MakeImage("button", canvas, {0, 0}, {100, 100});
    auto* image = go->GetComponent<engine::Image>();
    auto* button = go->AddComponent<engine::Button>();
    image->color = {1, 0, 0, 1};
    // The button sets its tint during a frame, so one has to run before the first check, and again
    // after interactable is changed below.
    Frame();
    EXPECT_EQ(image->tint, button->colors.normalColor);
    Down({0, 0});
    EXPECT_EQ(image->tint, button->colors.pressedColor);
    // The button reaches x = 50, so at 200 the pointer has left it although it is still held down.
    Move({200, 0});  // slid off: no longer shown pressed
    EXPECT_EQ(image->tint, button->colors.normalColor);
    Up({200, 0});
    button->interactable = false;
    Frame();
    EXPECT_EQ(image->tint, button->colors.disabledColor);
    // The button writes tint and leaves color alone, so the red set at the start survives every
    // state change.
    EXPECT_EQ(image->color, (engine::Color{1, 0, 0, 1}));  // the tween-owned colour is untouched
}

TEST_F(EventSystemTest, ToggleGroupKeepsOneOn) {
    auto* groupGo = scene->CreateUIObject("group", canvas->transform());
    auto* group = groupGo->AddComponent<engine::ToggleGroup>();
    auto* a = MakeImage("a", canvas, {-200, 0}, {100, 100})->AddComponent<engine::Toggle>();
    auto* b = MakeImage("b", canvas, {200, 0}, {100, 100})->AddComponent<engine::Toggle>();
    a->SetGroup(group);
    b->SetGroup(group);
    // Collects the notifications of a: true when it is tapped on, and false when the group turns
    // it off because b was tapped. The extra tap on b adds nothing.
    std::vector<bool> aChanges;
    a->onValueChanged.Add(this, [&](bool on) { aChanges.push_back(on); });
    Tap({-200, 0});
    EXPECT_TRUE(a->isOn());
    Tap({200, 0});
    EXPECT_TRUE(b->isOn());
    EXPECT_FALSE(a->isOn());
    Tap({200, 0});  // the last one on stays on
    EXPECT_TRUE(b->isOn());
    EXPECT_EQ(aChanges, (std::vector<bool>{true, false}));
}

TEST_F(EventSystemTest, SliderFollowsThePointerAndClamps) {
    GameObject* go = MakeImage("slider", canvas, {0, 0}, {400, 40});
    auto* slider = go->AddComponent<engine::Slider>();
    GameObject* fillArea = scene->CreateUIObject("fillArea", go->transform());
    // The area covers the whole track, so the fill's anchors inside it can be read as fractions of
    // the track.
    fillArea->rectTransform()->StretchToParent();
    GameObject* fill = scene->CreateUIObject("fill", fillArea->transform());
    // With no size of its own the fill gets its extent from its anchors, so anchorMax.x is the
    // value's share of the range: 1 at 10 and 0 at 0.
    fill->rectTransform()->sizeDelta = {0, 0};
    slider->fillRect = fill->rectTransform();
    slider->set_minValue(0);
    slider->set_maxValue(10);
    std::vector<float> seen;
    slider->onValueChanged.Add(this, [&](float v) { seen.push_back(v); });

    Down({-100, 0});  // a quarter along the 400-unit track
    EXPECT_NEAR(slider->value(), 2.5f, 1e-3f);
    Move({-98, 0});  // sliders drag without a threshold
    // The track runs from -200 to 200, so -98 is 102 units along it: 102 / 400 * 10 = 2.55.
    EXPECT_NEAR(slider->value(), 2.55f, 1e-3f);
    // The pointer is far outside the slider, but the drag still belongs to it, so the value goes
    // to the maximum and not back.
    Move({500, 0});  // past the end
    EXPECT_FLOAT_EQ(slider->value(), 10);
    EXPECT_FLOAT_EQ(fill->rectTransform()->anchorMax.x, 1);
    Up({500, 0});

    slider->set_wholeNumbers(true);
    // With whole numbers on, the value is rounded and not cut off: 3.6 becomes 4.
    slider->set_value(3.6f);
    EXPECT_FLOAT_EQ(slider->value(), 4);
    slider->set_value(-7);
    EXPECT_FLOAT_EQ(slider->value(), 0);
    EXPECT_FLOAT_EQ(fill->rectTransform()->anchorMax.x, 0);
    slider->set_value(0);  // unchanged: no notification
    EXPECT_EQ(seen.back(), 0);
    // The five values are 2.5, 2.55, 10, 4 and 0. Neither the release, the switch to whole numbers
    // nor the repeated 0 adds another.
    EXPECT_EQ(seen.size(), 5u);
}

// Builds a masked 400 x 400 view over content 1400 units high that scrolls vertically. The
// content's anchored y is the distance scrolled, from 0 at the top to 1000 at the bottom, while
// the normalized position runs the other way, from 1 down to 0.
class ScrollRectTest : public PointerUiFixture {
protected:
    void SetUp() override {
        PointerUiFixture::SetUp();
        GameObject* viewGo = MakeImage("view", canvas, {0, 0}, {400, 400});
        viewGo->AddComponent<engine::RectMask2D>();
        scroll = viewGo->AddComponent<engine::ScrollRect>();
        GameObject* contentGo = scene->CreateUIObject("content", viewGo->transform());
        auto* rt = contentGo->rectTransform();
        // Both anchors lie on the view's top edge and span its width, and the pivot is the
        // content's own top edge. At y = 0 the two top edges meet, and a positive y moves the
        // content up, showing what lies further down.
        rt->anchorMin = {0, 1};
        rt->anchorMax = {1, 1};
        rt->pivot = {0.5f, 1};
        rt->sizeDelta = {0, 1400};  // 1000 units taller than the view, top aligned
        content = rt;
        scroll->content = rt;
        scroll->horizontal = false;
        MakeImage("row", contentGo, {0, -200}, {400, 100})->AddComponent<engine::Button>();
        Frame();
    }
    engine::ScrollRect* scroll = nullptr;
    engine::RectTransform* content = nullptr;
};

TEST_F(ScrollRectTest, DragMovesContentAndClampsAtTheEnds) {
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-4f);  // top shown
    scroll->movementType = engine::ScrollRect::MovementType::Clamped;
    // Without inertia nothing goes on moving between samples, so the positions can be compared
    // exactly.
    scroll->inertia = false;
    Down({0, 0});  // on the row button: the scroll view takes the drag over
    Move({0, 100});
    Move({0, 300});
    // The content has followed the pointer for the whole 300 units since the press, including the
    // stretch before the drag was recognised.
    EXPECT_NEAR(content->anchoredPosition.y, 300, 1e-3f);
    // 300 of 1000 units scrolled leaves 1 - 0.3 = 0.7.
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.7f, 1e-4f);
    Move({0, 5000});
    EXPECT_NEAR(content->anchoredPosition.y, 1000, 1e-3f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-4f);
    Up({0, 5000});
    Move({0, 0});
    scroll->set_verticalNormalizedPosition(0.5f);
    // Halfway is (1 - 0.5) * 1000 = 500.
    EXPECT_NEAR(content->anchoredPosition.y, 500, 1e-3f);
}

TEST_F(ScrollRectTest, InertiaCarriesOnAndDecays) {
    scroll->movementType = engine::ScrollRect::MovementType::Clamped;
    Down({0, 0});
    // An even pace gives the view a steady speed to carry on with after the release; the 200 units
    // covered leave 800 to coast through.
    for (int i = 1; i <= 10; ++i) Move({0, static_cast<float>(i * 20)});  // 20 units per frame
    Up({0, 200});
    const float atRelease = content->anchoredPosition.y;
    const float v0 = scroll->velocity().y;
    EXPECT_GT(v0, 600);  // about 1200 units/s
    // A few frames are enough to show both effects at once: the content has travelled on without a
    // pointer, and the speed has already dropped.
    Frames(5);
    EXPECT_GT(content->anchoredPosition.y, atRelease + 50);
    EXPECT_LT(scroll->velocity().y, v0);
    Frames(600);
    // Compared with exactly 0: the speed has to come to a full stop and not just become very
    // small.
    EXPECT_EQ(scroll->velocity().y, 0);
    // Coasting obeys the same limit as dragging, so the content may stop short of the bottom end
    // but not pass it.
    EXPECT_LE(content->anchoredPosition.y, 1000 + 1e-3f);
}

TEST_F(ScrollRectTest, ElasticViewSpringsBack) {
    scroll->movementType = engine::ScrollRect::MovementType::Elastic;
    Down({0, 0});
    Move({0, -100});
    // Following the pointer freely would put the content at -300. The checks accept any place
    // between there and the limit at 0, so the exact strength of the resistance is left open.
    Move({0, -300});  // pulling the top edge down past its limit: resisted
    EXPECT_LT(content->anchoredPosition.y, 0);
    EXPECT_GT(content->anchoredPosition.y, -300);
    Up({0, -300});
    // The spring works over time after the release, and the check allows half a unit for what
    // remains of its approach to 0.
    Frames(120);
    EXPECT_NEAR(content->anchoredPosition.y, 0, 0.5f);
}

}  // namespace
