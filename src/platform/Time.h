// Frame time of the current scene, read like a global clock by game code.
#pragma once

#include <cstdint>
#include <string>

namespace engine {

struct TimeState {
    double time = 0;                  // scaled seconds since the scene started
    double unscaledTime = 0;
    double realtimeSinceStartup = 0;  // real seconds, independent of the time scale
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    std::uint64_t frameCount = 0;
    int targetFrameRate = -1;  // -1: the backend's default (60 on desktop)
};

class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float time();
    static double timeAsDouble();
    static float unscaledTime();
    static float realtimeSinceStartup();
    static float timeScale();
    static void SetTimeScale(float scale);
    static std::uint64_t frameCount();
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
    static const std::string& activeSceneName();
};

}  // namespace engine
