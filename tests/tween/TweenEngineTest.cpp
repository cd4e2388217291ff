// The frame step of node tweens: start step, delays, loops, time scale, pause, hidden nodes,
// kills and destroyed targets.
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "tween/OVTweenExtentions.h"
#include "tween/OVTweenManager.h"
#include "TweenFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace Orvane::UITween;
using engine::Vector3;
using tween_test::TweenFixture;

// Steps node tweens by hand and checks the node's properties, the callbacks and the tweener's own
// state. The usual order is to create a tween, run CreationFrame, which starts it without moving
// the node, and then call Frame, which advances it by scaled time; Frame(1.0) is thus one whole
// pass of a one-second tween. Tweens are components of their node, so finishing or killing one
// shows as a removed component. Callback tallies collect in the fixture's completed and loops.
class TweenEngine : public TweenFixture {};

TEST_F(TweenEngine, NodeIsUntouchedUntilTheFirstStepWhichIsAlreadyPartWay) {
    engine::Transform* t = Node();
    t->set_localPosition({5, 0, 0});
    FloatTweener* tween = OVTweenManager::LocalPositionX(t, 0, 100, 1);  // default ease: EaseIn
    EXPECT_FALSE(tween->isPlaying);
    CreationFrame();
    EXPECT_TRUE(tween->isPlaying);
    EXPECT_EQ(t->localPosition().x, 5);  // the start value given is never written at once
    Frame(0.5);
    // EaseIn cubes the progress: 0.5 gives 0.125, and 0.125 of 100 is 12.5. The step counts from
    // the given start 0, not from the 5 the node held.
    EXPECT_FLOAT_EQ(t->localPosition().x, 12.5f);
    // Completes the pass and removes the component, so tween must not be dereferenced after this
    // frame.
    Frame(0.5);
    EXPECT_EQ(t->localPosition().x, 100);
    EXPECT_TRUE(t->gameObject()->GetComponents<FloatTweener>().empty());  // removed at frame end
    EXPECT_EQ(t->localPosition().x, 100);                                 // the values stay
}

TEST_F(TweenEngine, ZeroDurationWritesTheEndAndCompletesInTheFirstStep) {
    engine::Transform* t = Node();
    OVTweenExtentions::LocalScale(t, {2, 3, 4}, 0)->OnComplete([this] { ++completed; });
    CreationFrame();
    // Completing inside the factory or the start step would be too early: the callback is attached
    // only after the factory has returned.
    EXPECT_EQ(completed, 0);
    Frame();
    EXPECT_EQ(t->localScale(), (Vector3{2, 3, 4}));
    EXPECT_EQ(completed, 1);
    // More frames would expose a finished tween that still steps and calls back again.
    Frames(3);
    EXPECT_EQ(completed, 1);
}

// Each frame lasts exactly one pass, so the frames stepped count the legs.
TEST_F(TweenEngine, LoopTypesCountPassesAndReportLoops) {
    // The three kinds are tested apart because vector3 tweens count PingPong passes differently
    // from the other two.
    enum Kind { Float, Vec2, Vec3 };
    struct Case {
        const char* name;
        Kind kind;
        int count;
        LoopType type;
        int legs;
        std::vector<int> loopCalls;
        // False where PingPong runs an even number of legs and so finishes back at the start
        // value.
        bool endsAtEnd;
    };
    // For Float and Vec2 a PingPong count means single legs: 3 is there, back, there, with loop 1
    // reported after the second leg. For Vec3 it means round trips, so 3 takes six legs. The loop
    // that ends the tween is not reported, only completed: Loop 3 gives {1, 2}, and PingPong 2 on
    // a float gives none.
    const Case cases[] = {
        {"float once (0)", Float, 0, LoopType::Loop, 1, {}, true},
        {"float once (1)", Float, 1, LoopType::PingPong, 1, {}, true},
        {"float Loop 2", Float, 2, LoopType::Loop, 2, {1}, true},
        {"float Loop 3", Float, 3, LoopType::Loop, 3, {1, 2}, true},
        {"float PingPong 2: there and back", Float, 2, LoopType::PingPong, 2, {}, false},
        {"float PingPong 3: there, back, there", Float, 3, LoopType::PingPong, 3, {1}, true},
        {"vector2 PingPong 2: not doubled", Vec2, 2, LoopType::PingPong, 2, {}, false},
        {"vector2 PingPong 4", Vec2, 4, LoopType::PingPong, 4, {1}, false},
        {"vector3 once (1)", Vec3, 1, LoopType::PingPong, 1, {}, true},
        {"vector3 Loop 3 (not doubled)", Vec3, 3, LoopType::Loop, 3, {1, 2}, true},
        {"vector3 PingPong 2: two trips", Vec3, 2, LoopType::PingPong, 4, {1}, false},
        {"vector3 PingPong 3: three trips", Vec3, 3, LoopType::PingPong, 6, {1, 2}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // The tallies are cleared by hand so that an earlier case's callbacks do not count towards
        // this one.
        completed = 0;
        loops.clear();
        engine::RectTransform* r = UINode();  // a root: local x is anchored x
        auto onLoop = [this](int n) { loops.push_back(n); };
        auto onDone = [this] { ++completed; };
        if (c.kind == Vec3)
            OVTweenManager::LocalPosition(r, {0, 0, 0}, {10, 10, 10}, 1)
                ->SetLoop(c.count, c.type)
                ->OnLoopComplete(onLoop)
                ->OnComplete(onDone);
        else if (c.kind == Vec2)
            OVTweenManager::AnchoredPosition(r, {0, 0}, {10, 10}, 1)
                ->SetLoop(c.count, c.type)
                ->OnLoopComplete(onLoop)
                ->OnComplete(onDone);
        else
            OVTweenManager::LocalPositionX(r, 0, 10, 1)
                ->SetLoop(c.count, c.type)
                ->OnLoopComplete(onLoop)
                ->OnComplete(onDone);
        CreationFrame();
        int legs = 0;
        // The cap lies well above the longest case, six legs, and keeps a tween that does not
        // complete from hanging the test.
        while (completed == 0 && legs < 20) {
            Frame(1.0);
            ++legs;
        }
        EXPECT_EQ(legs, c.legs);
        EXPECT_EQ(loops, c.loopCalls);
        EXPECT_EQ(r->localPosition().x, c.endsAtEnd ? 10 : 0);
        // Steps on past the end to catch a second completion or a late loop report.
        Frames(3, 1.0);
        EXPECT_EQ(completed, 1);
        EXPECT_EQ(loops, c.loopCalls);
    }
}

TEST_F(TweenEngine, EndlessLoopsNeverComplete) {
    engine::Transform* t = Node();
    std::vector<int> pingPong;
    // A count of -1 means no end, so each pass is reported; there is no last loop to hold back.
    OVTweenManager::LocalPositionX(t, 0, 10, 1)
        ->SetLoop(-1, LoopType::Loop)
        ->OnLoopComplete([this](int n) { loops.push_back(n); })
        ->OnComplete([this] { ++completed; });
    OVTweenManager::LocalPositionY(t, 0, 10, 1)
        ->SetLoop(-1, LoopType::PingPong)
        ->OnLoopComplete([&pingPong](int n) { pingPong.push_back(n); });
    CreationFrame();
    // Six one-second frames are six passes for Loop but only three round trips for PingPong.
    Frames(6, 1.0);
    EXPECT_EQ(loops, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(pingPong, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(completed, 0);
    // Half way, EaseIn gives 0.125, and 0.125 of 10 is 1.25.
    Frame(0.5);  // a Loop pass restarts from the start value; EaseIn at half way
    EXPECT_FLOAT_EQ(t->localPosition().x, 1.25f);
}

TEST_F(TweenEngine, OvershootIsDroppedAtTheEndOfAPass) {
    engine::Transform* t = Node();
    FloatTweener* tween = OVTweenManager::LocalPositionX(t, 0, 10, 1);
    tween->SetLoop(2, LoopType::Loop)->SetEase(Ease::Linear);
    CreationFrame();
    Frame(1.5);  // the half second past the first pass is not carried over
    EXPECT_EQ(t->localPosition().x, 10);
    // Elapsed time restarts at zero, so the next 0.25 seconds reach 2.5. Carrying the surplus over
    // would have given 7.5.
    EXPECT_EQ(tween->elapsedTime, 0);
    Frame(0.25);
    EXPECT_FLOAT_EQ(t->localPosition().x, 2.5f);
}

TEST_F(TweenEngine, DelayWaitsInScaledTimeThroughPlayAfterDelay) {
    engine::Transform* t = Node();
    FloatTweener* tween = OVTweenExtentions::LocalRotationToZ(t, 90, 1)->SetDelay(0.5f);
    tween->SetEase(Ease::Linear);
    CreationFrame();
    EXPECT_FALSE(tween->isPlaying);
    // The delay is a call scheduled by name, so this string has to match the method's name
    // exactly.
    EXPECT_TRUE(tween->IsInvoking("PlayAfterDelay"));
    scene->time().timeScale = 0.5f;
    Frame(0.5);  // only 0.25 scaled seconds
    EXPECT_FALSE(tween->isPlaying);
    // Adds 0.3 scaled seconds to the 0.25 already waited, which passes the 0.5 delay. The angle is
    // still 0 because this frame's Update ran before the call.
    Frame(0.6);  // the delayed call fires after this frame's Update
    EXPECT_TRUE(tween->isPlaying);
    EXPECT_EQ(t->localEulerAngles().z, 0);
    Frame(1.0);  // 0.5 scaled seconds
    // 0.5 of 90 degrees. The 0.05 seconds by which the delay was overrun are not credited to the
    // tween.
    EXPECT_FLOAT_EQ(t->localEulerAngles().z, 45);
}

TEST_F(TweenEngine, ScaledTimeDrivesTheFrameStep) {
    struct Case {
        float timeScale;
        double realSeconds;
        float expected;
    };
    // The first three cases all come to 0.5 scaled seconds, half of the way to 10; at scale 0 even
    // three real seconds move nothing.
    const Case cases[] = {{1, 0.5, 5}, {2, 0.25, 5}, {0.5, 1.0, 5}, {0, 3.0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.timeScale);
        SetUp();
        engine::RectTransform* ui = UINode();
        OVTweenExtentions::AnchorX(ui, 10, 1)->SetEase(Ease::Linear);
        CreationFrame();
        // Changed after the creation frame, so the start step itself is not run under the tested
        // scale.
        scene->time().timeScale = c.timeScale;
        Frame(c.realSeconds);
        EXPECT_FLOAT_EQ(ui->anchoredPosition.x, c.expected);
    }
}

TEST_F(TweenEngine, PauseKeepsProgressAndBlocksOnlyFrameSteps) {
    engine::Transform* t = Node();
    FloatTweener* tween = OVTweenExtentions::LocalScaleX(t, 3, 1)->SetEase(Ease::Linear);
    // Pausing holds back progress, not the start, so isPlaying and isPaused can both be true.
    tween->Pause();  // before the start step: still becomes playing, but does not advance
    CreationFrame();
    EXPECT_TRUE(tween->isPlaying);
    Frames(5, 0.1);
    EXPECT_EQ(t->localScale().x, 1);
    tween->Resume();
    Frame(0.5);
    EXPECT_FLOAT_EQ(t->localScale().x, 2);
    tween->Pause();
    Frames(5, 0.1);
    // Another half second spent paused would have finished the tween had it been counted.
    EXPECT_FLOAT_EQ(tween->elapsedTime, 0.5f);
    tween->Resume();
    Frame(0.25);
    // 0.75 of the way from 1 to 3 is 2.5, so the tween goes on from where it stood.
    EXPECT_FLOAT_EQ(t->localScale().x, 2.5f);
}

TEST_F(TweenEngine, HiddenNodesHoldTheirTweensAndContinueWhenShown) {
    engine::Transform* t = Node();
    OVTweenExtentions::LocalPositionY(t, 10, 1)->SetEase(Ease::Linear);
    CreationFrame();
    Frame(0.25);
    t->gameObject()->SetActive(false);
    // A full second while hidden: counted, it would have carried the node to 10.
    Frames(4, 0.25);
    EXPECT_FLOAT_EQ(t->localPosition().y, 2.5f);
    t->gameObject()->SetActive(true);
    Frame(0.25);
    // 0.25 seconds before hiding and 0.25 after showing make half the way, 5.
    EXPECT_FLOAT_EQ(t->localPosition().y, 5);

    // Requested while hidden: it waits for the node to be shown, then starts as usual.
    engine::Transform* hidden = Node("hidden");
    hidden->gameObject()->SetActive(false);
    FloatTweener* late = OVTweenExtentions::LocalPositionX(hidden, 10, 1)->SetEase(Ease::Linear);
    // Frames that pass while the node is hidden do not use up the start step; that comes in the
    // first frame after it is shown.
    Frames(3);
    EXPECT_FALSE(late->isPlaying);
    hidden->gameObject()->SetActive(true);
    CreationFrame();
    EXPECT_TRUE(late->isPlaying);
    Frame(0.5);
    EXPECT_FLOAT_EQ(hidden->localPosition().x, 5);
}

TEST_F(TweenEngine, EachFactoryWritesItsPropertyAndKeepsTheOtherComponents) {
    struct Case {
        const char* name;
        std::function<void(engine::RectTransform*)> start;
        std::function<Vector3(engine::RectTransform*)> read;
        // Single-axis cases change one component to 7, or 70 for angles, and expect the other two
        // to keep the values set before the start.
        Vector3 expected;
    };
    namespace E = OVTweenExtentions;
    const Case cases[] = {
        {"AnchorX",
         [](auto* r) { E::AnchorX(r, 7, 1); },
         [](auto* r) { return r->anchoredPosition3D(); },
         {7, 2, 3}},
        {"AnchorY",
         [](auto* r) { E::AnchorY(r, 7, 1); },
         [](auto* r) { return r->anchoredPosition3D(); },
         {1, 7, 3}},
        {"AnchorZ",
         [](auto* r) { E::AnchorZ(r, 7, 1); },
         [](auto* r) { return r->anchoredPosition3D(); },
         {1, 2, 7}},
        {"AnchoredPosition",
         [](auto* r) {
             E::AnchoredPosition(r, {7, 8}, 1);
         },
         [](auto* r) { return r->anchoredPosition3D(); },
         {7, 8, 3}},
        {"AnchoredPosition3D",
         [](auto* r) {
             E::AnchoredPosition3D(r, {7, 8, 9}, 1);
         },
         [](auto* r) { return r->anchoredPosition3D(); },
         {7, 8, 9}},
        {"PositionX",
         [](auto* r) { E::PositionX(r, 7, 1); },
         [](auto* r) { return r->position(); },
         {7, 2, 3}},
        {"PositionY",
         [](auto* r) { E::PositionY(r, 7, 1); },
         [](auto* r) { return r->position(); },
         {1, 7, 3}},
        {"PositionZ",
         [](auto* r) { E::PositionZ(r, 7, 1); },
         [](auto* r) { return r->position(); },
         {1, 2, 7}},
        {"Position",
         [](auto* r) {
             E::Position(r, {7, 8, 9}, 1);
         },
         [](auto* r) { return r->position(); },
         {7, 8, 9}},
        {"LocalPositionX",
         [](auto* r) { E::LocalPositionX(r, 7, 1); },
         [](auto* r) { return r->localPosition(); },
         {7, 2, 3}},
        {"LocalPositionY",
         [](auto* r) { E::LocalPositionY(r, 7, 1); },
         [](auto* r) { return r->localPosition(); },
         {1, 7, 3}},
        {"LocalPositionZ",
         [](auto* r) { E::LocalPositionZ(r, 7, 1); },
         [](auto* r) { return r->localPosition(); },
         {1, 2, 7}},
        {"LocalPosition",
         [](auto* r) {
             E::LocalPosition(r, {7, 8, 9}, 1);
         },
         [](auto* r) { return r->localPosition(); },
         {7, 8, 9}},
        {"LocalRotationToX",
         [](auto* r) { E::LocalRotationToX(r, 70, 1); },
         [](auto* r) { return r->localEulerAngles(); },
         {70, 20, 30}},
        {"LocalRotationToY",
         [](auto* r) { E::LocalRotationToY(r, 70, 1); },
         [](auto* r) { return r->localEulerAngles(); },
         {10, 70, 30}},
        {"LocalRotationToZ",
         [](auto* r) { E::LocalRotationToZ(r, 70, 1); },
         [](auto* r) { return r->localEulerAngles(); },
         {10, 20, 70}},
        {"LocalRotationTo",
         [](auto* r) {
             E::LocalRotationTo(r, {70, 80, 90}, 1);
         },
         [](auto* r) { return r->localEulerAngles(); },
         {70, 80, 90}},
        {"LocalScaleX",
         [](auto* r) { E::LocalScaleX(r, 7, 1); },
         [](auto* r) { return r->localScale(); },
         {7, 2, 3}},
        {"LocalScaleY",
         [](auto* r) { E::LocalScaleY(r, 7, 1); },
         [](auto* r) { return r->localScale(); },
         {1, 7, 3}},
        {"LocalScaleZ",
         [](auto* r) { E::LocalScaleZ(r, 7, 1); },
         [](auto* r) { return r->localScale(); },
         {1, 2, 7}},
        {"LocalScale",
         [](auto* r) {
             E::LocalScale(r, {7, 8, 9}, 1);
         },
         [](auto* r) { return r->localScale(); },
         {7, 8, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Sets the fixture up again, so a case does not begin with nodes or tweens from the one
        // before.
        SetUp();
        engine::RectTransform* r = UINode();  // a root: local and world agree
        // Position, angles and scale get different numbers on each axis, so a write to the wrong
        // axis or the wrong property is noticed.
        r->set_anchoredPosition3D({1, 2, 3});
        r->set_localEulerAngles({10, 20, 30});
        r->set_localScale({1, 2, 3});
        c.start(r);
        CreationFrame();
        // One second is the whole duration, so the values read below are end values whatever the
        // ease.
        Frame(1.0);
        const Vector3 got = c.read(r);
        // A small tolerance, since angles and world positions may pass through conversions on the
        // way back.
        EXPECT_NEAR(got.x, c.expected.x, 1e-4f);
        EXPECT_NEAR(got.y, c.expected.y, 1e-4f);
        EXPECT_NEAR(got.z, c.expected.z, 1e-4f);
    }
}

TEST_F(TweenEngine, TweensOnOtherComponentsOfOnePropertyRunSideBySide) {
    engine::RectTransform* ui = UINode();
    OVTweenExtentions::AnchorX(ui, 10, 1)->SetEase(Ease::Linear);
    OVTweenExtentions::AnchorY(ui, -10, 2)->SetEase(Ease::Linear);
    engine::Transform* t = Node();
    OVTweenExtentions::LocalRotationToX(t, 40, 1)->SetEase(Ease::Linear);
    OVTweenExtentions::LocalRotationToZ(t, 80, 1)->SetEase(Ease::Linear);
    CreationFrame();
    Frame(0.5);
    // X is half way to 10 and Y a quarter of the way to -10. A tween that wrote back a whole
    // vector remembered from its start would undo its neighbour's step.
    EXPECT_EQ(ui->anchoredPosition, (engine::Vector2{5, -2.5f}));
    EXPECT_EQ(t->localEulerAngles(), (Vector3{20, 0, 40}));
}

TEST_F(TweenEngine, ASecondTweenOnTheSamePropertyDoesNotStopTheFirstAndWritesLast) {
    engine::Transform* t = Node();
    int firstDone = 0;
    OVTweenExtentions::LocalPositionX(t, 10, 1)->SetEase(Ease::Linear)->OnComplete([&] {
        ++firstDone;
    });
    // Both tweens start from x = 0, before either has moved the node.
    OVTweenExtentions::LocalPositionX(t, -10, 2)->SetEase(Ease::Linear);
    CreationFrame();
    Frame(1.0);
    EXPECT_EQ(firstDone, 1);
    // Half of the way from 0 to -10. The first tween also wrote its end value 10 in this frame,
    // but the second steps after it.
    EXPECT_FLOAT_EQ(t->localPosition().x, -5);  // the later writer wins the frame
}

TEST_F(TweenEngine, CustomCurveMovesPastTheEndValue) {
    engine::Transform* t = Node();
    OVTweenExtentions::LocalPositionX(t, 10, 1)->SetAnimation(
        engine::AnimationCurve{{0, 0, 0, 0}, {0.5f, 1.2f, 0, 0}, {1, 1, 0, 0}});
    CreationFrame();
    Frame(0.5);
    // The curve's peak of 1.2 is applied unclamped: 1.2 * 10 = 12.
    EXPECT_FLOAT_EQ(t->localPosition().x, 12);
    Frame(0.5);
    EXPECT_EQ(t->localPosition().x, 10);
}

TEST_F(TweenEngine, DestroyedNodeMidTweenGetsNoMoreStepsOrCallbacks) {
    engine::Transform* a = Node("a");
    engine::Transform* b = Node("b");
    // Tells whether the object still exists; the plain pointer b cannot be used for that once the
    // node is gone.
    engine::Ref<engine::GameObject> bRef(b->gameObject());
    int bCalls = 0;
    // a's completion destroys b in the same frame, before b's own step.
    OVTweenExtentions::LocalScaleX(a, 2, 0.5f)->OnComplete([&] {
        ++completed;
        scene->Destroy(b->gameObject());
    });
    OVTweenExtentions::LocalScaleX(b, 2, 0.5f)
        ->OnComplete([&] { ++bCalls; })
        ->OnLoopComplete([&](int) { ++bCalls; });
    engine::Transform* c = Node("c");
    // Runs for a full second, so it is still under way when c is destroyed. Its callback shares
    // bCalls, which thus covers both destroyed nodes.
    OVTweenExtentions::LocalScaleX(c, 2, 1)->OnComplete([&] { ++bCalls; });
    CreationFrame();
    Frame(0.25);
    scene->Destroy(c->gameObject());  // mid-tween, from outside
    // Brings a and b to their half second in the same frame. As a was created first it steps
    // first, and b is destroyed just before it would have completed.
    Frame(0.25);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(bRef);
    Frames(60);
    EXPECT_EQ(bCalls, 0);
}

TEST_F(TweenEngine, KilledTweenLeavesItsValueAndNeverCallsBack) {
    engine::Transform* t = Node();
    FloatTweener* tween = OVTweenExtentions::LocalPositionX(t, 10, 1)->SetEase(Ease::Linear);
    tween->OnComplete([this] { ++completed; });
    CreationFrame();
    Frame(0.5);
    scene->Destroy(tween);  // the way to stop a tween: remove its component
    // Long enough to outlast the half second the tween had left.
    Frames(90);
    EXPECT_EQ(completed, 0);
    // The value stays at the half-way point instead of jumping to either end.
    EXPECT_FLOAT_EQ(t->localPosition().x, 5);
    // Asks for the base type, so a leftover tween of another kind would be found too.
    EXPECT_TRUE(t->gameObject()->GetComponents<OVTweenBehaviour>().empty());
}

TEST_F(TweenEngine, CallbacksMayKillRestartOrDestroyDuringTheFrameStep) {
    engine::Transform* t = Node();
    engine::Transform* other = Node("other");
    // Lasts a full second, so it is still running when the other tween kills it at half a second.
    FloatTweener* victim = OVTweenExtentions::LocalPositionY(other, 10, 1);
    victim->OnComplete([this] { ++completed; });
    // The first tween, on its end: kills another tween, and restarts itself as a new tween.
    OVTweenExtentions::LocalPositionX(t, 10, 0.5f)->SetEase(Ease::Linear)->OnComplete([&] {
        scene->Destroy(victim);
        // Created while the old tween is still inside its completion callback, so the node's
        // components change in the middle of the frame step.
        OVTweenExtentions::LocalPositionX(t, 0, 0.5f)->SetEase(Ease::Linear)->OnComplete([&] {
            // The last one destroys its own node at once, inside its callback.
            scene->DestroyImmediate(t->gameObject());
        });
    });
    CreationFrame();
    Frame(0.5);
    // The replacement has not written anything yet in the frame that created it.
    EXPECT_EQ(t->localPosition().x, 10);
    // The new tween was requested inside that frame, so it is already playing.
    Frame(0.25);
    // Half of the way from 10 back to 0, reached without a creation frame in between.
    EXPECT_FLOAT_EQ(t->localPosition().x, 5);
    Frame(0.25);  // completes and destroys its node inside the callback: no crash
    // Looked up by name, because t points to a destroyed node by now.
    EXPECT_EQ(scene->Find("node"), nullptr);
    Frames(60);
    // Only the victim's callback raises this count, so zero shows the kill took effect before its
    // end.
    EXPECT_EQ(completed, 0);
}

TEST_F(TweenEngine, LoopCallbackMayReplaceItselfOrPause) {
    engine::Transform* t = Node();
    std::vector<std::string> log;
    // Endless, so the component stays alive and the pointer captured by the callbacks remains
    // valid.
    FloatTweener* tween = OVTweenManager::LocalPositionX(t, 0, 10, 1)->SetLoop(-1, LoopType::Loop);
    tween->OnLoopComplete([&](int n) {
        log.push_back("first " + std::to_string(n));
        // Replaces the callback that is running at this moment; the new one takes over from the
        // next pass.
        tween->OnLoopComplete([&](int m) {
            log.push_back("second " + std::to_string(m));
            tween->Pause();
        });
    });
    CreationFrame();
    // Four passes' worth of time, but the pause at the end of the second leaves no third report.
    Frames(4, 1.0);
    EXPECT_EQ(log, (std::vector<std::string>{"first 1", "second 2"}));
    EXPECT_TRUE(tween->isPaused);
}

TEST_F(TweenEngine, MissingTargetGivesASafeDetachedTween) {
    FloatTweener* tween = OVTweenExtentions::LocalScaleX(nullptr, 2, 1);
    ASSERT_NE(tween, nullptr);
    // The setters must work without a node, so that callers can chain them without testing the
    // target first.
    tween->SetDelay(1)->SetEase(Ease::EaseOut)->OnComplete([this] { ++completed; });
    Vector3Tweener* vector = OVTweenManager::Position(nullptr, {}, {1, 1, 1}, 1);
    vector->SetLoop(2, LoopType::PingPong);
    // No node means no component to step, so neither tween moves on however many frames pass.
    Frames(120);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(tween->gameObject(), nullptr);
}

}  // namespace
