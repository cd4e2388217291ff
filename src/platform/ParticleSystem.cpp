// ParticleSystem: emission by rate and bursts over looping cycles, and particle integration.
#include "platform/ParticleSystem.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Emits particles at a steady rate and in timed bursts, and moves them until their lifetimes end.
// Play resets the run, and Update feeds frame time to Simulate, which ages the living before it
// emits, so a newborn first moves in the next step. Stop ends emission but lets living particles
// finish unless told to clear them. m_emitting means new particles may still come; m_playing lasts
// until Finish has run the stop action.
void ParticleSystem::Awake() {
    m_particles.reserve(static_cast<std::size_t>(std::max(0, maxParticles)));
    if (playOnAwake) Play();
}

void ParticleSystem::Update() {
    const TimeState& t = scene().time();
    Simulate(useUnscaledTime ? t.unscaledDeltaTime : t.deltaTime);
}

float ParticleSystem::NextRandom() {
    // xorshift32: tiny, fast and identical on every platform.
    std::uint32_t x = m_rng;
    // A zero state would stay zero forever, which is why Play replaces a zero seed.
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    m_rng = x;
    return static_cast<float>(x >> 8) * (1.0f / 16777216.0f);
}

void ParticleSystem::Play() {
    // Ignored only while emitting. After a Stop, a new Play restarts the cycle and keeps the
    // particles still alive.
    if (m_emitting) return;
    m_rng = seed != 0 ? seed : 0x9E3779B9u;
    m_time = 0;
    m_delayLeft = std::max(0.0f, startDelay);
    m_emitCarry = 0;
    m_emittedTotal = 0;
    m_playing = true;
    m_emitting = true;
    m_particles.reserve(static_cast<std::size_t>(std::max(0, maxParticles)));
}

void ParticleSystem::Stop(bool clear) {
    m_emitting = false;
    if (clear) m_particles.clear();
    // With particles left, Simulate calls Finish once the last one dies.
    if (m_playing && m_particles.empty()) Finish();
}

void ParticleSystem::Clear() { m_particles.clear(); }

void ParticleSystem::Emit(int n) {
    const auto cap = static_cast<std::size_t>(std::max(0, maxParticles));
    if (m_particles.capacity() < cap) m_particles.reserve(cap);
    // Requests beyond the cap are dropped, not queued.
    for (int i = 0; i < n && m_particles.size() < cap; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
    Particle p;
    // Direction 90 with spread 30 gives 75 to 105 degrees. The order of random draws here is part
    // of what a seed reproduces.
    const float angle = (directionAngle + (NextRandom() - 0.5f) * spreadAngle) * Mathf::PI / 180;
    const float speed = startSpeed + Spread(startSpeedRandom);
    Vector2 pos;
    if (shapeRadius > 0) {
        const float a = NextRandom() * 2 * Mathf::PI;
        // The square root spreads particles evenly over the disc: a quarter of them land within
        // half the radius, which is a quarter of the area.
        const float r = shapeRadius * std::sqrt(NextRandom());
        pos = {std::cos(a) * r, std::sin(a) * r};
    }
    Vector2 vel{std::cos(angle) * speed, std::sin(angle) * speed};
    // World particles take the transform at birth and ignore its later moves. Velocity is only
    // rotated, so scale does not change speed.
    if (simulationSpace == SimulationSpace::World) {
        const Matrix2D m = transform()->localToWorldMatrix();
        pos = m.MultiplyPoint(pos);
        const float rot = transform()->eulerAngles().z * Mathf::PI / 180;
        const float c = std::cos(rot), s = std::sin(rot);
        vel = {vel.x * c - vel.y * s, vel.x * s + vel.y * c};
    }
    p.position = pos;
    p.velocity = vel;
    p.lifetime = std::max(0.001f, startLifetime + Spread(startLifetimeRandom));
    p.startSize = std::max(0.0f, startSize + Spread(startSizeRandom));
    p.size = p.startSize;
    p.color = startColor;
    p.startAlpha = startColor.a;
    p.rotation = Spread(startRotationRandom);
    m_particles.push_back(p);
    ++m_emittedTotal;
}

void ParticleSystem::Simulate(float dt) {
    // Written this way round, the test also rejects NaN.
    if (!(dt > 0)) return;
    // Age and move the living particles; the dead are compacted out in place (no allocation).
    std::size_t keep = 0;
    for (std::size_t i = 0; i < m_particles.size(); ++i) {
        Particle p = m_particles[i];
        p.age += dt;
        if (p.age >= p.lifetime) continue;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        const float life = p.age / p.lifetime;
        if (fadeOut) p.color.a = p.startAlpha * (1 - life);
        p.size = p.startSize * Mathf::LerpUnclamped(1, endSizeMultiplier, life);
        // keep never exceeds i, so no unread particle is overwritten.
        m_particles[keep++] = p;
    }
    m_particles.resize(keep);

    if (m_emitting) {
        float remaining = dt;
        if (m_delayLeft > 0) {
            // The delay uses up only its share: 0.3 left and a dt of 0.5 leave 0.2 for emission.
            const float used = std::min(m_delayLeft, remaining);
            m_delayLeft -= used;
            remaining -= used;
        }
        const float cycle = std::max(duration, 0.001f);
        for (int guard = 0; remaining > 0 && m_emitting && guard < 10000; ++guard) {
            // A long step is split at the cycle end: at 0.8 of a 1 second cycle, 0.5 runs as 0.2
            // and then 0.3 of the next.
            const float step = std::min(remaining, cycle - m_time);
            const float from = m_time, to = m_time + step;
            // The half-open range keeps a burst on the border of two steps from firing in both.
            for (const Burst& b : bursts)
                if (b.time >= from && b.time < to) Emit(b.count);
            // Fractions carry over: rate 10 with steps of 0.05 emits on every second step.
            m_emitCarry += std::max(0.0f, rateOverTime) * step;
            const int n = static_cast<int>(m_emitCarry);
            m_emitCarry -= static_cast<float>(n);
            Emit(n);
            m_time = to;
            remaining -= step;
            if (m_time >= cycle - 1e-6f) {
                if (loop) {
                    m_time = 0;
                } else {
                    m_time = cycle;
                    m_emitting = false;
                }
            }
        }
    }
    if (m_playing && !m_emitting && m_particles.empty()) Finish();
}

void ParticleSystem::Finish() {
    // Cleared before the action, so onStopped can call Play without its new state being
    // overwritten here.
    m_playing = false;
    switch (stopAction) {
        case StopAction::None:
            break;
        case StopAction::Disable:
            gameObject()->SetActive(false);
            break;
        case StopAction::Destroy:
            scene().Destroy(gameObject());
            break;
        case StopAction::Callback:
            if (onStopped) onStopped();
            break;
    }
}

}  // namespace engine
