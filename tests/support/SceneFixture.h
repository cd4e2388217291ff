// A small world for engine and game tests: a fresh scene stepped by hand at 60 Hz.
#pragma once

#include "platform/Scene.h"

#include <gtest/gtest.h>

#include <memory>

namespace testing_support {

class SceneFixture : public ::testing::Test {
protected:
    static constexpr double kStep = 1.0 / 60.0;

    void SetUp() override { scene = std::make_unique<engine::Scene>("LimitedMoves"); }
    void TearDown() override { scene.reset(); }

    void Frame(double dt = kStep) { scene->Step(dt); }
    void Frames(int n, double dt = kStep) {
        for (int i = 0; i < n; ++i) Frame(dt);
    }
    // Steps whole frames until `seconds` of scaled time have passed.
    void Seconds(double seconds) {
        const double end = scene->time().time + seconds - 1e-9;
        while (scene->time().time < end) Frame();
    }

    std::unique_ptr<engine::Scene> scene;
};

}  // namespace testing_support
