// Idle skipping on the tick clock fires everything at the same times, in the same order.
#include "platform/GameObject.h"
#include "platform/Routine.h"
#include "platform/headless/HeadlessLoop.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class Recorder : public engine::Behaviour {
public:
    std::vector<std::string> log;
    void Note(const std::string& what) {
        // The entry holds both clocks, so a callback fired in the right order but on the wrong
        // tick still makes the two logs differ.
        log.push_back(what + "@" + std::to_string(scene().time().time) + "/" +
                      std::to_string(scene().time().realtimeSinceStartup));
    }
    // Logs "wait" after 0.7 s of scaled time and "real" 0.35 s of real time later, about 1.05 s
    // in. "late" is then due near scaled time 2.05, beyond the pause at 1.2, so it fires in the
    // second stretch of the run.
    engine::Routine Chain() {
        co_await engine::WaitForSeconds{0.7f};
        Note("wait");
        co_await engine::WaitForSecondsRealtime{0.35f};
        Note("real");
        Invoke("late", 1.0f, [this] { Note("late"); });
    }
};

std::vector<std::string> RunTimeline(bool skip, long* framesOut) {
    engine::Scene scene;
    engine::headless::UseFixedClock(scene);
    auto* r = scene.CreateGameObject("r")->AddComponent<Recorder>();
    r->Invoke("a", 0.5f, [r] { r->Note("a"); });
    r->InvokeRepeating("tick", 0.25f, 0.4f, [r] { r->Note("tick"); });
    r->Invoke("pause", 1.2f, [r, &scene] {
        r->Note("pause");
        scene.time().timeScale = 0;  // scaled waits stop; real ones go on
        // Due at scaled time 1.3 while the clock stands at 1.2, so it cannot fire until the time
        // scale is back at 1.
        r->Invoke("never", 0.1f, [r] { r->Note("never"); });
    });
    r->StartCoroutine(r->Chain());
    long frames = engine::headless::Advance(scene, 2.0, {}, skip);
    scene.time().timeScale = 1;
    frames += engine::headless::Advance(scene, 1.5, {}, skip);
    r->CancelInvoke("tick");
    *framesOut = frames;
    return r->log;
}

TEST(HeadlessLoopTest, SkippingIdleFramesGivesTheSameTimeline) {
    long stepped = 0, skipped = 0;
    const auto reference = RunTimeline(false, &stepped);
    const auto fast = RunTimeline(true, &skipped);
    EXPECT_EQ(fast, reference);
    // 2.0 s and 1.5 s of ticks at 60 a second make 210 frames; the skipping run must need fewer
    // than 70.
    EXPECT_EQ(stepped, 210);
    EXPECT_LT(skipped, stepped / 3) << "idle stretches should be crossed in few frames";
    EXPECT_GE(reference.size(), 8u);
}

TEST(HeadlessLoopTest, BusySceneStepsEveryTick) {
    engine::Scene scene;
    // A callback that keeps returning true reports the scene as busy, so one second takes all its
    // 60 ticks.
    const long frames = engine::headless::Advance(scene, 1.0, [] { return true; });
    EXPECT_EQ(frames, 60);
    EXPECT_DOUBLE_EQ(scene.time().time, 1.0);
}

}  // namespace
