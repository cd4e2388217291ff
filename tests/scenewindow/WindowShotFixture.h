// The window screenshot tests' common ground: an offscreen SDL window, the repository's content,
// an in-memory store, a fixed seed, and the scene stepped at 60 Hz.
#pragma once

#include "data/SharedSettings.h"
#include "platform/Application.h"
#include "platform/KeyValueStore.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/sdl/App.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace scenewindow_test {

template <class Param, unsigned Seed = 5>
class WindowShotFixture : public ::testing::TestWithParam<Param> {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        const char* content = std::getenv("ORVANE_CONTENT");
        engine::Resources::SetContentRoot(content ? content : "content");
        engine::KeyValueStore::SetCurrent(&store);
        engine::Random::SetSeed(Seed);
        engine::Application::ClearQuitRequest();
        Orvane::SharedSettings::Reset();
        ASSERT_TRUE(Orvane::SharedSettings::LoadAll().empty());
        std::filesystem::create_directories(ORVANE_SCREENSHOT_DIR);
    }
    void TearDown() override {
        CloseWindow();
        engine::KeyValueStore::SetCurrent(nullptr);
        Orvane::SharedSettings::Reset();
        engine::Random::SeedFromClock();
    }
    // A hidden window on the software renderer that writes `shot` after `frames` frames, and the
    // game's scene sized to it (its safe area inside the top and bottom insets).
    struct WindowShape {
        int width = 540, height = 960, safeTop = 0, safeBottom = 0;
    };
    void OpenWindow(const std::string& shot, int frames, WindowShape shape = {}) {
        CloseWindow();
        std::filesystem::remove(shot);
        engine::sdl::AppConfig config;
        config.window.width = shape.width;
        config.window.height = shape.height;
        config.window.safeTop = shape.safeTop;
        config.window.safeBottom = shape.safeBottom;
        config.window.hidden = true;
        config.window.software = true;
        config.audio = false;
        config.frames = frames;
        config.screenshotPath = shot;
        std::string error;
        app = engine::sdl::App::Create(config, error);
        ASSERT_TRUE(app) << error;
        scene = std::make_unique<engine::Scene>("LimitedMoves");
        scene->screen().width = shape.width;
        scene->screen().height = shape.height;
        scene->screen().safeArea = {0, static_cast<float>(shape.safeTop), static_cast<float>(shape.width),
                                    static_cast<float>(shape.height - shape.safeTop - shape.safeBottom)};
    }
    // The scene goes before the window it draws into.
    void CloseWindow() {
        scene.reset();
        app.reset();
    }
    void Step(double seconds) {
        const double end = scene->time().time + seconds - 1e-9;
        while (scene->time().time < end) scene->Step(1.0 / 60.0);
    }

    engine::MemoryStore store;
    std::unique_ptr<engine::sdl::App> app;
    std::unique_ptr<engine::Scene> scene;  // destroyed before the app
};

}  // namespace scenewindow_test
