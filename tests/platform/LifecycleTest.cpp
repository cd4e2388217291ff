// Lifecycle order of behaviours, including objects created, deactivated or destroyed mid-frame.
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "support/SceneFixture.h"

#include <string>
#include <vector>

namespace {

// Kept outside the probes because it has to outlive them: OnDestroy entries are read after the
// object, or even the whole scene, is gone.
std::vector<std::string> g_log;

class Probe : public engine::Behaviour {
public:
    explicit Probe(std::string id) : m_id(std::move(id)) {}
    // Optional hooks, run after the probe has logged its own callback, so whatever a hook causes
    // appears behind that entry.
    std::function<void()> onUpdate, onStart, onAwake;

protected:
    void Awake() override {
        g_log.push_back(m_id + ".Awake");
        if (onAwake) onAwake();
    }
    void OnEnable() override { g_log.push_back(m_id + ".OnEnable"); }
    void Start() override {
        g_log.push_back(m_id + ".Start");
        if (onStart) onStart();
    }
    void Update() override {
        g_log.push_back(m_id + ".Update");
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override { g_log.push_back(m_id + ".LateUpdate"); }
    void OnDisable() override { g_log.push_back(m_id + ".OnDisable"); }
    void OnDestroy() override { g_log.push_back(m_id + ".OnDestroy"); }

private:
    std::string m_id;
};

class LifecycleTest : public testing_support::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        g_log.clear();
    }
    // Hands over the log and leaves it empty, so each expectation sees just the events since the
    // previous call.
    std::vector<std::string> TakeLog() { return std::exchange(g_log, {}); }
};

using V = std::vector<std::string>;

TEST_F(LifecycleTest, FullOrderOverTwoFramesAndDestroy) {
    auto* go = scene->CreateGameObject("a");
    go->AddComponent<Probe>("a");
    EXPECT_EQ(TakeLog(), (V{"a.Awake", "a.OnEnable"}));
    Frame();
    // Start waits for the first frame after Awake and runs once; the second frame has no Start.
    EXPECT_EQ(TakeLog(), (V{"a.Start", "a.Update", "a.LateUpdate"}));
    Frame();
    EXPECT_EQ(TakeLog(), (V{"a.Update", "a.LateUpdate"}));
    scene->Destroy(go);
    EXPECT_TRUE(TakeLog().empty()) << "destruction waits for the end of the frame";
    Frame();
    EXPECT_EQ(TakeLog(), (V{"a.OnDisable", "a.OnDestroy"}));
    EXPECT_EQ(scene->objectCount(), 0u);
}

TEST_F(LifecycleTest, InactiveObjectAwakesOnFirstActivation) {
    auto* go = scene->CreateGameObject("a");
    // Deactivated before the probe is added, because on an active object AddComponent would run
    // Awake at once.
    go->SetActive(false);
    auto* p = go->AddComponent<Probe>("a");
    Frame();
    EXPECT_TRUE(TakeLog().empty());
    go->SetActive(true);
    EXPECT_EQ(TakeLog(), (V{"a.Awake", "a.OnEnable"}));
    Frame();
    EXPECT_EQ(TakeLog(), (V{"a.Start", "a.Update", "a.LateUpdate"}));
    p->set_enabled(false);
    EXPECT_EQ(TakeLog(), (V{"a.OnDisable"}));
    Frame();
    EXPECT_TRUE(TakeLog().empty());
    p->set_enabled(true);
    go->SetActive(false);
    // Both callbacks run inside the calls themselves, without waiting for a frame.
    EXPECT_EQ(TakeLog(), (V{"a.OnEnable", "a.OnDisable"}));
}

TEST_F(LifecycleTest, ObjectCreatedDuringUpdateStartsNextFrame) {
    auto* a = scene->CreateGameObject("a")->AddComponent<Probe>("a");
    Frame();
    TakeLog();
    bool once = true;
    a->onUpdate = [&] {
        // exchange returns true on the first call only, so a single "b" is made although the hook
        // runs in each frame.
        if (!std::exchange(once, false)) return;
        scene->CreateGameObject("b")->AddComponent<Probe>("b");
    };
    Frame();
    // The new object wakes inside a's Update but gets neither Update nor LateUpdate in this frame.
    // In the next one its Start comes before a's Update.
    EXPECT_EQ(TakeLog(), (V{"a.Update", "b.Awake", "b.OnEnable", "a.LateUpdate"}));
    Frame();
    EXPECT_EQ(TakeLog(), (V{"b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyedDuringUpdateGetsNoFurtherCallbacks) {
    auto* a = scene->CreateGameObject("a")->AddComponent<Probe>("a");
    auto* bObj = scene->CreateGameObject("b");
    bObj->AddComponent<Probe>("b");
    Frame();
    TakeLog();
    engine::Ref<engine::GameObject> bRef(bObj);
    // Since a was created first, its Update runs before b's turn. The pending destruction already
    // keeps b from its Update and LateUpdate, while its last two callbacks wait for the end of the
    // frame.
    a->onUpdate = [&] { scene->Destroy(bObj); };
    Frame();
    EXPECT_EQ(TakeLog(), (V{"a.Update", "a.LateUpdate", "b.OnDisable", "b.OnDestroy"}));
    EXPECT_FALSE(bRef) << "a Ref turns null once the object is gone";
}

TEST_F(LifecycleTest, DeactivatingParentDisablesChildrenAndDestroyTakesChildren) {
    auto* parent = scene->CreateGameObject("p");
    parent->AddComponent<Probe>("p");
    auto* child = scene->CreateGameObject("c", parent->transform());
    child->AddComponent<Probe>("c");
    TakeLog();
    parent->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    // Deactivating the parent changes the child's effective state but not its own flag, which is
    // why the child comes back when the parent is activated again.
    EXPECT_TRUE(child->activeSelf());
    EXPECT_EQ(TakeLog(), (V{"p.OnDisable", "c.OnDisable"}));
    parent->SetActive(true);
    EXPECT_EQ(TakeLog(), (V{"p.OnEnable", "c.OnEnable"}));
    scene->Destroy(parent);
    Frame();
    auto log = TakeLog();
    // The child goes with its parent, and its OnDestroy must run exactly once.
    EXPECT_EQ(std::count(log.begin(), log.end(), "c.OnDestroy"), 1);
    EXPECT_EQ(scene->objectCount(), 0u);
}

TEST_F(LifecycleTest, BuildScopeAwakesAfterTheWholeTreeExists) {
    scene->RegisterTemplate("pair", [](engine::Scene& s, engine::Transform* parent) {
        auto* root = s.CreateGameObject("root", parent);
        auto* p = root->AddComponent<Probe>("root");
        // The hook is set after AddComponent and still runs, because Instantiate holds back Awake
        // until the builder has returned. Outside such a build, Awake would already have run by
        // now, before there was a hook or a child.
        p->onAwake = [root] {
            // A sibling component added after this one is already there.
            g_log.push_back(root->transform()->childCount() == 1 ? "child-present" : "child-missing");
        };
        s.CreateGameObject("child", root->transform())->AddComponent<Probe>("child");
        return root;
    });
    auto* made = scene->Instantiate("pair");
    ASSERT_NE(made, nullptr);
    // Waking goes object by object, parent first: the root gets Awake and OnEnable before the
    // child gets its Awake.
    EXPECT_EQ(TakeLog(), (V{"root.Awake", "child-present", "root.OnEnable", "child.Awake", "child.OnEnable"}));
    EXPECT_EQ(scene->Instantiate("missing"), nullptr);
}

TEST_F(LifecycleTest, DelayedDestroyAndSceneTeardown) {
    auto* go = scene->CreateGameObject("a");
    go->AddComponent<Probe>("a");
    scene->Destroy(go, 0.5f);
    // 0.45 s is just short of the 0.5 s delay; the next 0.1 s brings the total to 0.55 s and
    // passes it.
    Seconds(0.45);
    EXPECT_EQ(scene->objectCount(), 1u);
    Seconds(0.1);
    EXPECT_EQ(scene->objectCount(), 0u);
    scene->CreateGameObject("b")->AddComponent<Probe>("b");
    TakeLog();
    // Destroying the scene still gives live objects their closing callbacks, without another
    // frame.
    scene.reset();
    EXPECT_EQ(TakeLog(), (V{"b.OnDisable", "b.OnDestroy"}));
}

TEST_F(LifecycleTest, FindAndHierarchyQueries) {
    auto* root = scene->CreateGameObject("root");
    auto* a = scene->CreateGameObject("a", root->transform());
    auto* b = scene->CreateGameObject("b", a->transform());
    b->AddComponent<Probe>("b");
    // The path is relative to the transform that is searched and leaves out its own name.
    EXPECT_EQ(root->transform()->Find("a/b"), b->transform());
    EXPECT_EQ(root->GetComponentInChildren<Probe>(), b->GetComponent<Probe>());
    // The search upwards starts at the object itself, so b finds its own transform and not a's.
    EXPECT_EQ(b->GetComponentInParent<engine::Transform>(), b->transform());
    // Deactivating a also hides b, whose own flag is untouched: the plain lookups skip it, and
    // those told to include inactive objects still find it.
    a->SetActive(false);
    EXPECT_EQ(scene->Find("b"), nullptr);
    EXPECT_EQ(scene->FindIncludingInactive("b"), b);
    EXPECT_EQ(root->GetComponentInChildren<Probe>(), nullptr);
    EXPECT_NE(root->GetComponentInChildren<Probe>(true), nullptr);
}

}  // namespace
