// ParticleSystem: emitter settings and a small deterministic particle simulation that every
// backend draws from the same data.
#pragma once

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Sprite.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

struct Particle {
    Vector2 position;    // world units (World space) or the emitter's local units (Local space)
    Vector2 velocity;    // units per second
    float size = 1;      // world units (diameter)
    Color color;         // current colour (startColor faded by fadeOut)
    float age = 0;       // seconds since emission
    float lifetime = 1;  // seconds
    float rotation = 0;  // degrees
    float startSize = 1;
    float startAlpha = 1;
};

// The simulation runs in Update with Time::deltaTime (or unscaled time). Particles live in a
// vector reserved to maxParticles once, so a running system allocates nothing per frame. Random
// choices come from a generator seeded with `seed` on every Play, so a replay is identical.
class ParticleSystem : public Behaviour {
public:
    enum class SimulationSpace { Local, World };
    enum class StopAction { None, Disable, Destroy, Callback };
    struct Burst {
        float time = 0;  // seconds into each cycle
        int count = 0;
    };

    // Emitter settings (the "main" module of the engines we mimic).
    float duration = 1;  // seconds per cycle
    bool loop = true;
    bool playOnAwake = true;
    float startDelay = 0;           // seconds before the first cycle
    float startLifetime = 1;        // seconds
    float startLifetimeRandom = 0;  // +- seconds
    float startSpeed = 100;         // world units per second
    float startSpeedRandom = 0;     // +- units per second
    float startSize = 10;           // world units
    float startSizeRandom = 0;      // +- units
    Color startColor = Color::white();
    float startRotationRandom = 0;  // +- degrees
    Vector2 gravity;                // world units per second squared (y up: negative falls)
    SpriteHandle sprite;            // null: the backend draws round dots
    int maxParticles = 1000;
    SimulationSpace simulationSpace = SimulationSpace::Local;
    bool useUnscaledTime = false;
    StopAction stopAction = StopAction::None;  // run once the system has stopped and emptied
    std::function<void()> onStopped;           // with StopAction::Callback

    // Emission and shape.
    float rateOverTime = 10;  // particles per second while emitting
    std::vector<Burst> bursts;
    float directionAngle = 90;  // degrees, 90 = up, in the emitter's space
    float spreadAngle = 360;    // degrees of the emission cone centred on directionAngle
    float shapeRadius = 0;      // emission from a disc of this radius (units)

    // Over lifetime.
    bool fadeOut = true;          // alpha goes from startColor.a to 0 over each lifetime
    float endSizeMultiplier = 1;  // size at death relative to start

    std::uint32_t seed = 1;

    void Play();
    // Stops emitting; live particles finish their lifetime (clear = true removes them too).
    void Stop(bool clear = false);
    void Clear();
    // Emits n particles at once (whether playing or not), up to maxParticles.
    void Emit(int n);
    // Advances by dt seconds (Update calls it with the frame's delta).
    void Simulate(float dt);

    bool isPlaying() const { return m_playing; }  // playing, or stopped with particles alive
    bool isEmitting() const { return m_emitting; }
    bool isStopped() const { return !m_playing; }
    float time() const { return m_time; }  // seconds into the current cycle
    int particleCount() const { return static_cast<int>(m_particles.size()); }
    const std::vector<Particle>& particles() const { return m_particles; }
    // Total particles emitted since the last Play (tests, statistics).
    std::uint64_t emittedCount() const { return m_emittedTotal; }

protected:
    void Awake() override;
    void Update() override;

private:
    float NextRandom();  // uniform in [0, 1)
    float Spread(float range) { return range == 0 ? 0 : (NextRandom() * 2 - 1) * range; }
    void EmitOne();
    void Finish();

    std::vector<Particle> m_particles;
    std::uint32_t m_rng = 1;
    float m_time = 0;  // seconds into the cycle (after the start delay)
    float m_delayLeft = 0;
    float m_emitCarry = 0;  // fractional particles owed by rateOverTime
    bool m_playing = false;
    bool m_emitting = false;
    std::uint64_t m_emittedTotal = 0;
};

}  // namespace engine
