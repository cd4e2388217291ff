// Fixed-step frame loop for the headless backend; nothing is drawn.
#include "platform/headless/HeadlessLoop.h"

namespace engine::headless {

void RunFrames(Scene& scene, long frames, double step) {
    for (long i = 0; i < frames; ++i) scene.Step(step);
}

long RunSeconds(Scene& scene, double seconds, double step) {
    const double end = scene.time().time + seconds - 1e-9;
    long frames = 0;
    while (scene.time().time < end) {
        scene.Step(step);
        ++frames;
        if (scene.time().timeScale <= 0) break;  // a paused clock would never get there
    }
    return frames;
}

}  // namespace engine::headless
