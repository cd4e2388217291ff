// Delayed calls by name and timed sequences: ordering, skipped steps, owners disabled or gone.
#include "platform/GameObject.h"
#include "platform/Routine.h"
#include "platform/Scene.h"
#include "support/SceneFixture.h"

#include <string>
#include <vector>

namespace {

using engine::NextFrame;
using engine::Routine;
using engine::WaitForSeconds;
using engine::WaitForSecondsRealtime;

// Writes calls and routine steps into one log, many stamped with the frame they ran in, so that
// one comparison checks both order and timing.
class Host : public engine::Behaviour {
public:
    std::vector<std::string> log;
    Host() {
        RegisterMethod("Ping", [this] { log.push_back("Ping@" + Stamp()); });
        RegisterMethod("Pong", [this] { log.push_back("Pong@" + Stamp()); });
    }
    std::string Stamp() const { return std::to_string(scene().time().frameCount); }

    // The text before the first wait is logged inside StartCoroutine itself; the two later entries
    // show a timed wait followed by a wait of exactly one frame.
    Routine Steps(float wait) {
        log.push_back("begin");
        co_await WaitForSeconds{wait};
        log.push_back("after-wait@" + Stamp());
        co_await NextFrame{};
        log.push_back("next-frame@" + Stamp());
    }
    Routine Inner() {
        log.push_back("inner-begin");
        co_await WaitForSeconds{0.1f};
        log.push_back("inner-end");
    }
    Routine Outer() {
        log.push_back("outer-begin");
        // Outer stays suspended until Inner has run to its end, its own 0.1 s wait included.
        co_await Inner();
        log.push_back("outer-end");
    }
    Routine Real(float s) {
        co_await WaitForSecondsRealtime{s};
        log.push_back("real@" + Stamp());
    }
    Routine Forever() {
        for (;;) {
            co_await NextFrame{};
            log.push_back("tick");
        }
    }
    Routine StopsItself() {
        log.push_back("a");
        // Stops the routine that is running this very line. The body still runs on to its next
        // co_await and is not resumed after it.
        StopAllCoroutines();
        co_await NextFrame{};
        log.push_back("never");
    }
};

class SchedulerTest : public testing_support::SceneFixture {
protected:
    Host* MakeHost() { return scene->CreateGameObject("host")->AddComponent<Host>(); }
};

TEST_F(SchedulerTest, InvokeFiresOnceAtItsTimeAndSchedulesAreNotMerged) {
    Host* h = MakeHost();
    h->Invoke("Ping", 0.49f);
    h->Invoke("Ping", 0.49f);
    EXPECT_TRUE(h->IsInvoking("Ping"));
    EXPECT_FALSE(h->IsInvoking("Pong"));
    Frames(29);  // 29/60 s < 0.49 s
    EXPECT_TRUE(h->log.empty());
    // Frame 30 stands at 0.5 s, the first past 0.49 s; the frame after it shows that neither call
    // fires again.
    Frames(2);
    EXPECT_EQ(h->log, (std::vector<std::string>{"Ping@30", "Ping@30"}));
    EXPECT_FALSE(h->IsInvoking("Ping"));
}

TEST_F(SchedulerTest, ZeroDelayMeansNextFrame) {
    Host* h = MakeHost();
    Frame();
    h->Invoke("Ping", 0);
    // Even a zero delay does not call the method from within Invoke. Frame 1 has already run, so
    // the call is stamped with frame 2.
    EXPECT_TRUE(h->log.empty());
    Frame();
    EXPECT_EQ(h->log, (std::vector<std::string>{"Ping@2"}));
}

TEST_F(SchedulerTest, SkippedStepsAllFireInDueOrder) {
    Host* h = MakeHost();
    h->Invoke("Pong", 0.3f);
    h->Invoke("Ping", 0.1f);
    h->InvokeRepeating("Ping", 0.2f, 0.25f);  // 0.2, 0.45, 0.7, 0.95
    Frame(1.0);  // one long frame jumps over all of them
    // In due order: Ping 0.1, repeat 0.2, Pong 0.3, then repeats at 0.45, 0.7 and 0.95. The next
    // repeat, at 1.2 s, lies beyond this frame.
    EXPECT_EQ(h->log, (std::vector<std::string>{"Ping@1", "Ping@1", "Pong@1", "Ping@1", "Ping@1",
                                                "Ping@1"}));
    h->CancelInvoke("Ping");
    // Both single calls have fired, so once the repeat is cancelled nothing at all is pending.
    EXPECT_FALSE(h->IsInvoking());
    Frame(1.0);
    EXPECT_EQ(h->log.size(), 6u);
}

TEST_F(SchedulerTest, CancelByNameAndAllAndFromInsideACall) {
    Host* h = MakeHost();
    h->InvokeRepeating("tick", 0, 0.1f, [h] {
        h->log.push_back("tick");
        // The call cancels itself while it is being run, so the scheduler must not queue it again
        // afterwards.
        if (h->log.size() == 3) h->CancelInvoke("tick");
    });
    h->Invoke("Pong", 5);
    Seconds(1);
    EXPECT_EQ(h->log.size(), 3u);
    EXPECT_TRUE(h->IsInvoking("Pong"));
    h->CancelInvoke();
    // Six more seconds pass Pong's due time of 5 s, so a call that outlived the cancel would show
    // up in the log.
    Seconds(6);
    EXPECT_EQ(h->log.size(), 3u);
}

TEST_F(SchedulerTest, UnknownMethodNameIsIgnored) {
    Host* h = MakeHost();
    h->Invoke("NoSuchMethod", 0.1f);
    // An unregistered name is turned away at once instead of being queued and failing when due.
    EXPECT_FALSE(h->IsInvoking("NoSuchMethod"));
    Seconds(0.5);
    EXPECT_TRUE(h->log.empty());
}

TEST_F(SchedulerTest, RoutineWaitsThenNextFrame) {
    Host* h = MakeHost();
    Frame();  // frame 1
    h->StartCoroutine(h->Steps(0.24f));
    EXPECT_EQ(h->log, (std::vector<std::string>{"begin"}));
    // 0.24 s is 14.4 frames, which counted from frame 1 gives 15.4, so the wait ends in frame 16.
    Frames(15);  // due at 1/60 + 0.24 s: frame 16
    EXPECT_EQ(h->log.back(), "after-wait@16");
    Frame();
    EXPECT_EQ(h->log.back(), "next-frame@17");
}

TEST_F(SchedulerTest, NestedRoutineRunsToItsEndFirst) {
    Host* h = MakeHost();
    h->StartCoroutine(h->Outer());
    Seconds(0.2);
    EXPECT_EQ(h->log, (std::vector<std::string>{"outer-begin", "inner-begin", "inner-end", "outer-end"}));
}

TEST_F(SchedulerTest, RealtimeWaitIgnoresTimeScale) {
    Host* h = MakeHost();
    h->Invoke("Ping", 0.11f);
    scene->time().timeScale = 0;
    h->StartCoroutine(h->Real(0.11f));
    Frames(10);
    // Real time runs on while scaled time stands still: 0.11 s is 6.6 frames, so the routine
    // resumes in frame 7 and Ping stays pending.
    EXPECT_EQ(h->log, (std::vector<std::string>{"real@7"}));
    scene->time().timeScale = 1;
    Frames(10);
    // The ten stopped frames raise the frame count but add nothing to Ping's clock, so its 6.6
    // frames end in frame 10 + 7.
    EXPECT_EQ(h->log.back(), "Ping@17");
}

// What happens to scheduled work when the owner is disabled, deactivated or destroyed.
TEST_F(SchedulerTest, OwnerStateDecidesWhatKeepsRunning) {
    struct Case {
        const char* what;
        std::function<void(engine::Scene&, Host*)> act;
        bool invokeFires;
        bool routineRuns;
    };
    const Case cases[] = {
        {"disabled", [](engine::Scene&, Host* h) { h->set_enabled(false); }, true, true},
        {"deactivated", [](engine::Scene&, Host* h) { h->gameObject()->SetActive(false); }, true, false},
        {"destroyed", [](engine::Scene& s, Host* h) { s.Destroy(h->gameObject()); }, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        Host* h = MakeHost();
        // Both callbacks refer to this local, so neither may still be pending when the iteration
        // ends; the second stepped below passes both due times.
        std::vector<std::string> seen;
        h->Invoke("late", 0.5f, [&seen] { seen.push_back("invoke"); });
        // The list is a parameter, not a capture: the closure is a temporary that is gone after
        // this statement, while the parameter lives in the coroutine's frame until it resumes.
        h->StartCoroutine([](std::vector<std::string>& out) -> Routine {
            co_await WaitForSeconds{0.5f};
            out.push_back("routine");
        }(seen));
        // One frame passes first, so both pieces of work are already waiting when the owner
        // changes state.
        Frame();
        c.act(*scene, h);
        Seconds(1);
        EXPECT_EQ(std::count(seen.begin(), seen.end(), "invoke"), c.invokeFires ? 1 : 0);
        EXPECT_EQ(std::count(seen.begin(), seen.end(), "routine"), c.routineRuns ? 1 : 0);
    }
}

TEST_F(SchedulerTest, StopCoroutineAndStoppingFromInside) {
    Host* h = MakeHost();
    auto id = h->StartCoroutine(h->Forever());
    Frames(3);
    EXPECT_TRUE(h->IsRunning(id));
    h->StopCoroutine(id);
    // The id stops counting as running at once, not at the next frame.
    EXPECT_FALSE(h->IsRunning(id));
    const auto ticks = h->log.size();
    Frames(3);
    EXPECT_EQ(h->log.size(), ticks);

    h->log.clear();
    h->StartCoroutine(h->StopsItself());
    Frames(3);
    EXPECT_EQ(h->log, (std::vector<std::string>{"a"}));
}

TEST_F(SchedulerTest, CoroutineOnInactiveObjectDoesNotStart) {
    Host* h = MakeHost();
    h->gameObject()->SetActive(false);
    // An id of 0 means that no routine was started. Forever logs only after its first wait, so it
    // takes the frames below to expose one that did start.
    EXPECT_EQ(h->StartCoroutine(h->Forever()), 0u);
    Frames(2);
    EXPECT_TRUE(h->log.empty());
}

}  // namespace
