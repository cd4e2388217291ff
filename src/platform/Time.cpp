// The Time facade reads the current scene's clock.
#include "platform/Time.h"

#include "platform/Scene.h"

namespace engine {

namespace {
// The scene is looked up on every call, so readings follow a change of current scene at once. A
// reference is returned because the setters write through it; a value set while no scene exists
// lands in the fallback and is not carried over here.
TimeState& Clock() {
    static TimeState fallback;  // before any scene exists
    Scene* s = Scene::Current();
    return s ? s->time() : fallback;
}
}  // namespace

float Time::deltaTime() { return Clock().deltaTime; }
float Time::unscaledDeltaTime() { return Clock().unscaledDeltaTime; }
// Narrowing to float loses small steps as the time grows; timeAsDouble() keeps them.
float Time::time() { return static_cast<float>(Clock().time); }
double Time::timeAsDouble() { return Clock().time; }
float Time::unscaledTime() { return static_cast<float>(Clock().unscaledTime); }
float Time::realtimeSinceStartup() { return static_cast<float>(Clock().realtimeSinceStartup); }
float Time::timeScale() { return Clock().timeScale; }
void Time::SetTimeScale(float scale) { Clock().timeScale = scale < 0 ? 0 : scale; }
std::uint64_t Time::frameCount() { return Clock().frameCount; }
int Time::targetFrameRate() { return Clock().targetFrameRate; }
void Time::SetTargetFrameRate(int fps) { Clock().targetFrameRate = fps; }
const std::string& Time::activeSceneName() {
    static const std::string none;
    Scene* s = Scene::Current();
    return s ? s->name() : none;
}

}  // namespace engine
