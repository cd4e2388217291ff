// Live counts: every kind rises while its things exist and falls back when they are released,
// whichever way they go (run out, cancelled, stopped, destroyed with their owner, scene gone).
#include "platform/Event.h"
#include "platform/LiveCounts.h"
#include "platform/Routine.h"
#include "support/SceneFixture.h"

#include <functional>
#include <string>

namespace {

using engine::LiveCounts;
using engine::LiveKind;

// Component the cases use as owner of routines, delayed calls and event subscriptions. Outer
// awaits Nested, so just after StartCoroutine two routines are alive but a single wait is pending;
// the routine cases below count on those two numbers.
class Worker : public engine::Behaviour {
public:
    engine::Routine Nested() { co_await engine::WaitForSeconds{1}; }
    engine::Routine Outer() {
        co_await Nested();
        co_await engine::NextFrame{};
    }
};

// Signed change of one kind since the snapshot, using the enumerator's value as the index.
// Measuring against a snapshot instead of zero leaves out whatever the fixture already holds.
std::int64_t Delta(const LiveCounts::Snapshot& before, LiveKind kind) {
    return LiveCounts::Of(kind) - before[static_cast<std::size_t>(kind)];
}

class LiveCountsTest : public testing_support::SceneFixture {};

TEST_F(LiveCountsTest, EachKindRisesWhileAliveAndFallsBackWhenReleased) {
    struct Case {
        std::string name;
        LiveKind kind;
        std::int64_t alive;  // how many the setup makes
        std::function<void(engine::Scene&, Worker&)> make;
        std::function<void(engine::Scene&, Worker&)> release;
    };
    // Static so that the captureless lambdas in the table can name it. Both subscription cases
    // share it, so the first must leave it empty for the second to start level.
    static engine::Event<int> event;
    // The alive numbers count side effects too: one AddComponent on a new object gives two
    // components, because the object already brings one of its own.
    const Case cases[] = {
        {"objects destroyed", LiveKind::Objects, 2,
         [](engine::Scene& s, Worker&) {
             // Only the parent is destroyed in the release step, so the child has to go with it
             // for the count to fall by two.
             auto* parent = s.CreateGameObject("parent");
             s.CreateGameObject("child", parent->transform());
         },
         [](engine::Scene& s, Worker&) { s.Destroy(s.FindIncludingInactive("parent")); }},
        {"components with their object", LiveKind::Components, 2,
         [](engine::Scene& s, Worker&) { s.CreateGameObject("holder")->AddComponent<Worker>(); },
         [](engine::Scene& s, Worker&) { s.Destroy(s.FindIncludingInactive("holder")); }},
        {"delayed calls run out", LiveKind::DelayedCalls, 2,
         [](engine::Scene&, Worker& w) {
             w.Invoke("A", 0.5f, [] {});
             w.Invoke("B", 0.5f, [] {});
         },
         [](engine::Scene&, Worker&) {}},
        {"delayed calls cancelled", LiveKind::DelayedCalls, 1,
         [](engine::Scene&, Worker& w) { w.InvokeRepeating("R", 0.1f, 0.1f, [] {}); },
         [](engine::Scene&, Worker& w) { w.CancelInvoke("R"); }},
        {"routines and their waits run out", LiveKind::Routines, 2,
         [](engine::Scene&, Worker& w) { w.StartCoroutine(w.Outer()); }, [](engine::Scene&, Worker&) {}},
        {"routines stopped", LiveKind::Waits, 1,
         [](engine::Scene&, Worker& w) { w.StartCoroutine(w.Outer()); },
         [](engine::Scene&, Worker& w) { w.StopAllCoroutines(); }},
        {"delayed destruction", LiveKind::Waits, 1,
         [](engine::Scene& s, Worker&) { s.Destroy(s.CreateGameObject("later"), 0.5f); },
         [](engine::Scene&, Worker&) {}},
        {"subscriptions removed", LiveKind::Subscriptions, 2,
         [](engine::Scene&, Worker& w) {
             // Two handlers under one owner: a single Remove(&w) must drop both.
             event.Add(&w, [](int) {});
             event.Add(&w, [](int) {});
         },
         [](engine::Scene&, Worker& w) { event.Remove(&w); }},
        {"subscriptions removed by their own handler", LiveKind::Subscriptions, 1,
         [](engine::Scene&, Worker& w) { event.Add(&w, [&w](int) { event.Remove(&w); }); },
         [](engine::Scene&, Worker&) { event.Raise(1); }},
    };
    // Made before the loop, so the worker's own object and components are part of every snapshot
    // and never look like a leak.
    Worker* worker = scene->CreateGameObject("worker")->AddComponent<Worker>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LiveCounts::Snapshot before = LiveCounts::Now();
        c.make(*scene, *worker);
        EXPECT_EQ(Delta(before, c.kind), c.alive) << LiveCounts::Describe(LiveCounts::Now());
        c.release(*scene, *worker);
        // Long enough for the 0.5 s calls, the 0.5 s delayed destruction and Outer's one-second
        // wait plus a frame to finish, so cases with an empty release end by themselves.
        Seconds(2);
        // Compares the whole snapshot, not just the kind under test. The delayed destruction case,
        // for example, checks a wait above, but its object must be gone here as well.
        EXPECT_EQ(LiveCounts::Now(), before) << LiveCounts::Describe(LiveCounts::Now());
    }
}

TEST_F(LiveCountsTest, AClosedSceneReleasesWhatItStillHeld) {
    const LiveCounts::Snapshot before = LiveCounts::Now();
    {
        engine::Scene other;
        Worker* w = other.CreateGameObject("busy")->AddComponent<Worker>();
        // The 10 s call, the 5 s destruction and the one-second wait all outlast the single step
        // below, so they are still pending when the scene is destroyed at the closing brace.
        w->Invoke("Later", 10, [] {});
        w->StartCoroutine(w->Outer());
        other.Destroy(other.CreateGameObject("doomed"), 5);
        other.Step(1.0 / 60);
        // Shows that something really was alive; without it the final comparison would also pass
        // if nothing had been counted.
        EXPECT_NE(LiveCounts::Now(), before);
    }
    EXPECT_EQ(LiveCounts::Now(), before) << LiveCounts::Describe(LiveCounts::Now());
}

}  // namespace
