// Runs a scene without a window: a fixed clock stepped as fast as the machine allows.
#pragma once

#include "platform/Scene.h"

namespace engine::headless {

inline constexpr double kFixedStep = 1.0 / 60.0;

// Advances the scene by `frames` frames of `step` seconds each.
void RunFrames(Scene& scene, long frames, double step = kFixedStep);
// Advances the scene by whole frames until at least `seconds` of scaled time have passed.
long RunSeconds(Scene& scene, double seconds, double step = kFixedStep);

}  // namespace engine::headless
