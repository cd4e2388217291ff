// Fixed-step frame loop for the headless backend; nothing is drawn.
#include "platform/headless/HeadlessLoop.h"

#include "platform/Application.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::headless {

void UseFixedClock(Scene& scene) {
    if (scene.fixedTickRate() != kTickRate) scene.UseFixedTickRate(kTickRate);
}

void RunFrames(Scene& scene, long frames) {
    UseFixedClock(scene);
    for (long i = 0; i < frames && !Application::quitRequested(); ++i) scene.Step(kFixedStep);
}

namespace {
// Ticks until the clock reaches `due`, minus one so a jump never lands on a due entry itself.
double TicksBefore(double due, double ticksNow, double ticksPerTick) {
    if (!std::isfinite(due) || ticksPerTick <= 0) return std::numeric_limits<double>::infinity();
    return std::floor((due * kTickRate - ticksNow) / ticksPerTick) - 1;
}
}  // namespace

long Advance(Scene& scene, double seconds, const std::function<bool()>& busy, bool skipIdle) {
    UseFixedClock(scene);
    const std::int64_t total = std::max<std::int64_t>(1, std::llround(seconds * kTickRate));
    const std::int64_t end = scene.realTicks() + total;
    long frames = 0;
    while (scene.realTicks() < end && !Application::quitRequested()) {
        std::int64_t n = 1;
        // A Start may schedule work inside the stretch a long frame would cross, so behaviours
        // still to start get a single tick first.
        if (skipIdle && !(busy && busy()) && !scene.scheduler().HasFrameWaiters() &&
            !scene.HasPendingStarts()) {
            const double scale = scene.time().timeScale;
            const double toScaled = TicksBefore(scene.scheduler().NextDue(Scheduler::Clock::Scaled),
                                                scene.scaledTicks(), scale);
            const double toReal = TicksBefore(scene.scheduler().NextDue(Scheduler::Clock::Realtime),
                                              static_cast<double>(scene.realTicks()), 1.0);
            const double room = static_cast<double>(end - scene.realTicks());
            const double jump = std::min({toScaled, toReal, room});
            if (jump > 1) n = static_cast<std::int64_t>(jump);
        }
        scene.Step(static_cast<double>(n) / kTickRate);
        ++frames;
    }
    return frames;
}

}  // namespace engine::headless
