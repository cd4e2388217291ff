// Runs a scene without a window, on the scene's tick clock, as fast as the machine allows.
#pragma once

#include "platform/Scene.h"

#include <functional>

namespace engine::headless {

inline constexpr int kTickRate = 60;
inline constexpr double kFixedStep = 1.0 / kTickRate;

// Switches the scene to the 60 Hz tick clock (idempotent).
void UseFixedClock(Scene& scene);

// Advances the scene by `frames` frames of one tick each. Both loops stop early once a quit is
// requested (Application::quitRequested).
void RunFrames(Scene& scene, long frames);

// Advances `seconds` of real time (whole ticks, at least one). While `busy` is absent or returns
// false and no routine waits for a frame, idle stretches are crossed in one long frame that ends
// just before the next due delayed call or wait, so everything fires at the same tick and in the
// same order as with one frame per tick. Returns the number of frames run.
long Advance(Scene& scene, double seconds, const std::function<bool()>& busy = {},
             bool skipIdle = true);

}  // namespace engine::headless
