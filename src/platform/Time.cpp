// The Time facade reads the current scene's clock.
#include "platform/Time.h"

#include "platform/Scene.h"

namespace engine {

namespace {
TimeState& State() {
    static TimeState fallback;  // before any scene exists
    Scene* s = Scene::Current();
    return s ? s->time() : fallback;
}
}  // namespace

float Time::deltaTime() { return State().deltaTime; }
float Time::unscaledDeltaTime() { return State().unscaledDeltaTime; }
float Time::time() { return static_cast<float>(State().time); }
double Time::timeAsDouble() { return State().time; }
float Time::unscaledTime() { return static_cast<float>(State().unscaledTime); }
float Time::realtimeSinceStartup() { return static_cast<float>(State().realtimeSinceStartup); }
float Time::timeScale() { return State().timeScale; }
void Time::SetTimeScale(float scale) { State().timeScale = scale < 0 ? 0 : scale; }
std::uint64_t Time::frameCount() { return State().frameCount; }
int Time::targetFrameRate() { return State().targetFrameRate; }
void Time::SetTargetFrameRate(int fps) { State().targetFrameRate = fps; }
const std::string& Time::activeSceneName() {
    static const std::string none;
    Scene* s = Scene::Current();
    return s ? s->name() : none;
}

}  // namespace engine
