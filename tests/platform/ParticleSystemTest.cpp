// Particle emission counts, lifetimes, looping, caps, stop actions and determinism under stepped
// time.
#include "platform/GameObject.h"
#include "platform/ParticleSystem.h"
#include "support/SceneFixture.h"

namespace {

using engine::ParticleSystem;

// Each test gets a stopped system from Make, sets its fields, then starts it with Play or Emit and
// steps the scene. A step is 1/60 s, so the expected ages and counts can be worked out from the
// number of frames.
class ParticleSystemTest : public testing_support::SceneFixture {
protected:
    // A system that does not start by itself, so each test sets it up first.
    ParticleSystem* Make() {
        auto* ps = scene->CreateGameObject("fx")->AddComponent<ParticleSystem>();
        // Passing true also removes particles that already exist, so counts start from nothing.
        ps->Stop(true);
        ps->playOnAwake = false;
        return ps;
    }
};

TEST_F(ParticleSystemTest, EmissionCountsOverACycle) {
    struct Case {
        const char* name;
        float rate;
        std::vector<ParticleSystem::Burst> bursts;
        bool loop;
        double seconds;
        std::uint64_t emitted;
    };
    // With a cycle of 1 s, a rate of 30 gives 30 in one cycle and 60 in two looping ones, and
    // stays at 30 without looping. The two bursts add 5 + 7 = 12 per cycle, so 24 over two.
    const Case cases[] = {
        {"rate over one cycle", 30, {}, false, 1.0, 30},
        {"rate stops after a non-looping cycle", 30, {}, false, 2.0, 30},
        {"rate keeps going when looping", 30, {}, true, 2.0, 60},
        {"bursts fire once per cycle", 0, {{0, 5}, {0.5f, 7}}, true, 2.0, 24},
        {"burst at time zero fires on the first frame", 0, {{0, 4}}, false, 1.0 / 60, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ParticleSystem* ps = Make();
        ps->duration = 1;
        ps->loop = c.loop;
        ps->rateOverTime = c.rate;
        ps->bursts = c.bursts;
        // Longer than the longest run of 2 s, so nothing dies and the live count must equal the
        // emitted count.
        ps->startLifetime = 10;
        ps->Play();
        Seconds(c.seconds);
        EXPECT_EQ(ps->emittedCount(), c.emitted);
        EXPECT_EQ(ps->particleCount(), static_cast<int>(c.emitted));
        // Removed at once rather than at the end of a frame, so a looping system does not keep
        // running under the next case.
        scene->DestroyImmediate(ps->gameObject());
    }
}

TEST_F(ParticleSystemTest, ParticlesDieAfterTheirLifetimeAndTheSystemStops) {
    ParticleSystem* ps = Make();
    ps->loop = false;
    ps->rateOverTime = 0;
    ps->bursts = {{0, 10}};
    ps->startLifetime = 0.5f;
    ps->startColor = {1, 1, 1, 1};
    int stopped = 0;
    ps->stopAction = ParticleSystem::StopAction::Callback;
    ps->onStopped = [&] { ++stopped; };
    ps->Play();
    Frames(15);  // 0.25 s: halfway through their life, alpha fading
    ASSERT_EQ(ps->particleCount(), 10);
    EXPECT_NEAR(ps->particles()[0].age, 14.0f / 60, 1e-4f);  // emitted on the first frame, age 0
    // Alpha falls in a line from 1 to 0 over the lifetime: an age of 0.233 s out of 0.5 s leaves
    // about 0.533.
    EXPECT_NEAR(ps->particles()[0].color.a, 1 - (14.0f / 60) / 0.5f, 1e-3f);
    EXPECT_TRUE(ps->isPlaying());
    // Frame 31 in total. A burst particle has age 0 on frame 1, so it reaches 30/60 = 0.5 s, its
    // full lifetime, exactly here.
    Frames(16);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_EQ(stopped, 0);  // the cycle (1 s) is still running
    // Carries the run to about 1.5 s, past the end of the cycle. The stop callback needs both the
    // cycle over and no particles left, and must then run once, not on every later frame.
    Seconds(1);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_EQ(stopped, 1);
}

TEST_F(ParticleSystemTest, GravityAndSpeedMoveParticles) {
    ParticleSystem* ps = Make();
    ps->startSpeed = 100;
    ps->directionAngle = 0;  // +x
    ps->spreadAngle = 0;
    ps->gravity = {0, -200};
    ps->startLifetime = 5;
    // Emits directly without Play, so the rate adds nothing and the one particle can be followed.
    // It still has to move although the system was never started.
    ps->Emit(1);
    Frames(60);
    ASSERT_EQ(ps->particleCount(), 1);
    const auto& p = ps->particles()[0];
    EXPECT_NEAR(p.position.x, 100, 0.5f);
    EXPECT_NEAR(p.velocity.y, -200, 0.5f);
    // The exact fall is 200 / 2 = 100. Updating velocity before position adds half a step of
    // speed, 200 / 60 / 2 = 1.67, giving about -101.67, which the tolerance of 2 allows.
    EXPECT_NEAR(p.position.y, -100, 2.0f);  // semi-implicit Euler at 60 Hz: within a step
}

TEST_F(ParticleSystemTest, CapAndNoReallocationOnceWarm) {
    ParticleSystem* ps = Make();
    ps->maxParticles = 50;
    // At this rate and a 0.2 s lifetime about 200 particles would be alive, four times the cap, so
    // the limit is really reached.
    ps->rateOverTime = 1000;
    ps->startLifetime = 0.2f;
    ps->Play();
    Frame();
    // Taken after one frame, when only about 16 of the 50 particles exist. The pointer staying the
    // same later means the storage had room for the cap from the start.
    const auto* data = ps->particles().data();
    for (int i = 0; i < 120; ++i) {
        Frame();
        EXPECT_LE(ps->particleCount(), 50);
    }
    EXPECT_EQ(ps->particles().data(), data);
    // A direct Emit obeys the same cap as the rate.
    ps->Emit(500);
    EXPECT_EQ(ps->particleCount(), 50);
}

TEST_F(ParticleSystemTest, SameSeedSameParticles) {
    // Runs a fresh system for half a second and flattens position and size into one list. The
    // spread and random ranges give the seed something to change; the comparison below is exact,
    // with no tolerance.
    auto run = [&](std::uint32_t seed) {
        ParticleSystem* ps = Make();
        ps->seed = seed;
        ps->spreadAngle = 360;
        ps->startSpeedRandom = 50;
        ps->startSizeRandom = 3;
        ps->shapeRadius = 20;
        ps->Play();
        Frames(30);
        std::vector<float> out;
        for (const auto& p : ps->particles()) {
            out.push_back(p.position.x);
            out.push_back(p.position.y);
            out.push_back(p.size);
        }
        scene->DestroyImmediate(ps->gameObject());
        return out;
    };
    const auto a = run(7), b = run(7), c = run(8);
    // Two empty lists would also be equal, so the runs must first be shown to emit.
    EXPECT_FALSE(a.empty());
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

TEST_F(ParticleSystemTest, StopLetsParticlesFinishAndStopClearRemovesThem) {
    ParticleSystem* ps = Make();
    // After 30 frames the oldest particle is about half a second old, so the extra frame after
    // Stop cannot kill any and the count has to stay exactly the same.
    ps->startLifetime = 1;
    ps->Play();
    Frames(30);
    const int alive = ps->particleCount();
    ASSERT_GT(alive, 0);
    ps->Stop();
    EXPECT_FALSE(ps->isEmitting());
    Frame();
    EXPECT_EQ(ps->particleCount(), alive);  // nothing new, nothing died yet
    ps->Stop(true);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
}

TEST_F(ParticleSystemTest, DestroyStopActionRemovesTheObject) {
    ParticleSystem* ps = Make();
    ps->loop = false;
    ps->duration = 0.1f;
    ps->startLifetime = 0.1f;
    ps->stopAction = ParticleSystem::StopAction::Destroy;
    // A Ref tests false once its object is destroyed, whereas the raw pointer would dangle.
    // Neither ps nor its object may be touched after the run below.
    engine::Ref<engine::GameObject> go(ps->gameObject());
    ps->Play();
    // Emission ends at 0.1 s and the last particle dies by about 0.2 s, which leaves ample time
    // for the object to be removed.
    Seconds(0.5);
    EXPECT_FALSE(go);
}

}  // namespace
