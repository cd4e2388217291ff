// Window backend tests: the demo rendered offscreen and probed at known places, input, idle,
// letterbox.
#include "platform/Application.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "platform/sdl/App.h"
#include "platform/sdl/DemoScene.h"
#include "platform/sdl/Renderer.h"

#include "support/ShotPixels.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

namespace {

using engine::Vector2;
namespace demo = engine::sdl::demo;

using testing_support::Rgb;

// A screenshot with canvas-unit lookups for a viewport of the demo's reference.
class Shot : public testing_support::ShotPixels {
public:
    using ShotPixels::ShotPixels;
    // Canvas point (1080 x 1920 reference on a viewport of vw x vh at vx) to a pixel.
    Rgb Canvas(Vector2 c, int vx = 0, int vw = 540, int vh = 960) const {
        // Canvas units per pixel follow the width alone: at the default 540 the factor is 0.5, so
        // one pixel spans two canvas units.
        const float k = vw / 1080.0f;
        // The canvas origin is the middle with y pointing up, while image rows count down, hence
        // the minus on y. Canvas point (-150, 60) lands at x = 270 - 75 = 195 and y = 480 - 30 =
        // 450. A viewport that does not start at the left edge of the image passes its offset as
        // `vx`.
        return At(vx + int(vw / 2 + c.x * k), int(vh / 2 - c.y * k));
    }
};

// Runs a real App on a Scene without a display. RunDemo fills `app`, `scene` and `demoScene`, and
// the tests then inspect those members or the screenshot written to `shotPath`.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // No display needed: SDL's offscreen video with the software renderer, silent audio.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        // Both driver variables have to be set before App::Create, because SDL picks its drivers
        // when the subsystems start. The final 1 overwrites values already in the environment.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (const char* content = std::getenv("ORVANE_CONTENT"))
            engine::Resources::SetContentRoot(content);
        // The process id in the name keeps test processes running side by side from overwriting
        // each other's screenshot.
        shotPath = (std::filesystem::temp_directory_path() /
                    ("orvane_sdl_" + std::to_string(::getpid()) + ".png"))
                       .string();
        // The quit request is static, so one left by an earlier test in the same process would
        // carry over into this test's run.
        engine::Application::ClearQuitRequest();
    }
    // Removing a file that does not exist is no error, so tests that take no screenshot can share
    // this.
    void TearDown() override { std::filesystem::remove(shotPath); }

    // Runs the demo for `frames` frames in a window of w x h and keeps the screenshot.
    int RunDemo(int frames, int w = 540, int h = 960, const std::function<void()>& beforeRun = {}) {
        engine::sdl::AppConfig config;
        config.window.width = w;
        config.window.height = h;
        config.window.hidden = true;
        config.frames = frames;
        config.screenshotPath = shotPath;
        std::string error;
        app = engine::sdl::App::Create(config, error);
        // The -1 makes the callers' ASSERT_EQ against 0 stop the test before it touches a scene
        // that was never built; the reason is reported here.
        if (!app) {
            ADD_FAILURE() << error;
            return -1;
        }
        scene = std::make_unique<engine::Scene>("Demo");
        engine::sdl::BuildDemoScene(*scene, demoScene);
        // This has to come after App::Create, since SDL must be running to accept pushed events,
        // and before Run, so that the events are already queued when the first frame starts.
        if (beforeRun) beforeRun();
        return app->Run(*scene);
    }

    std::string shotPath;
    engine::sdl::DemoScene demoScene;
    std::unique_ptr<engine::sdl::App> app;
    std::unique_ptr<engine::Scene> scene;  // destroyed before the app (declared after it)
};

// Each channel within `tolerance`.
bool ChannelsNear(Rgb a, Rgb b, int tolerance) {
    // A tolerance of 0 asks for the exact colour, as the check of the black side bars does.
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

const Rgb kBackground{31, 36, 51};  // the demo's background image colour

TEST_F(WindowTest, DemoScreenshotShowsEveryDrawingAtItsPlace) {
    ASSERT_EQ(RunDemo(3), 0);
    Shot shot(shotPath);
    ASSERT_TRUE(shot.ok());
    // Shot::Canvas assumes a 540 x 960 viewport by default, so another size would move the probes
    // off their drawings.
    ASSERT_EQ(shot.width(), 540);
    ASSERT_EQ(shot.height(), 960);

    struct Probe {
        const char* what;
        Vector2 at;
        std::function<bool(Rgb)> expect;
    };
    // Offsets are in canvas units with y up, so {0, -60} looks 30 pixels below the named point.
    // Each probe reads a single pixel, which has to stay clear of edges when a drawing moves.
    const Probe probes[] = {
        {"tinted PNG block is red", demo::kRedBlock,
         [](Rgb c) { return c.r > 150 && c.g < 90 && c.b < 90; }},
        {"tinted PNG block is green", demo::kGreenBlock,
         [](Rgb c) { return c.g > c.r + 60 && c.g > c.b + 60; }},
        {"grayscale material drops the orange tint", demo::kGrayBlock,
         [](Rgb c) { return c.r > 60 && std::abs(c.r - c.g) < 10 && std::abs(c.g - c.b) < 10; }},
        {"SVG star is yellow", demo::kStar,
         [](Rgb c) { return c.r > 200 && c.g > 160 && c.b < 120; }},
        {"sliced panel centre is light", demo::kSlicedPanel + Vector2{-150, 60},
         [](Rgb c) { return c.r > 190 && c.b > 220; }},
        {"half-opacity group blends with the background", demo::kFadedPanel + Vector2{-150, 60},
         [](Rgb c) { return c.r > 90 && c.r < 160 && c.b > 120 && c.b < 190; }},
        {"horizontal fill shows its left part", demo::kHorizontalBar + Vector2{-120, 0},
         [](Rgb c) { return c.g > 180 && c.r < 120; }},
        {"horizontal fill hides its right part", demo::kHorizontalBar + Vector2{170, 0},
         [](Rgb c) {
             // The empty part of a bar has its own colour, 46 above kBackground in each channel.
             // With a tolerance of 12, bare background fails, so a bar that is missing altogether
             // does not pass as a hidden part.
             return ChannelsNear(c, {77, 82, 97}, 12);
         }},
        {"vertical fill shows its bottom", demo::kVerticalBar + Vector2{0, -60},
         [](Rgb c) { return c.r > 150 && c.g > 100 && c.b < 100; }},
        {"vertical fill hides its top", demo::kVerticalBar + Vector2{0, 70},
         [](Rgb c) {
             return ChannelsNear(c, {77, 82, 97}, 12);
         }},
        {"radial fill covers the upper left", demo::kRadial360 + Vector2{-42, 42},
         [](Rgb c) { return c.b > 200 && c.r < 120; }},
        {"radial fill leaves the lower right", demo::kRadial360 + Vector2{42, -42},
         [](Rgb c) { return ChannelsNear(c, kBackground, 12); }},
        {"quarter fill covers the steep half", demo::kRadial90 + Vector2{-40, 40},
         [](Rgb c) { return c.b > 150 && c.r < 130; }},
        {"quarter fill leaves the flat half", demo::kRadial90 + Vector2{50, -20},
         [](Rgb c) { return ChannelsNear(c, kBackground, 12); }},
        {"button is blue", demo::kButton + Vector2{-170, 0}, [](Rgb c) { return c.b > c.r + 80; }},
        {"first scroll row shows its red block", demo::kScrollView + Vector2{-400, 80},
         [](Rgb c) { return c.r > 150 && c.g < 90; }},
        {"rows outside the viewport are clipped", demo::kScrollView + Vector2{-400, -135},
         [](Rgb c) { return ChannelsNear(c, kBackground, 12); }},
    };
    // EXPECT rather than ASSERT lets one run report every probe that fails, each under its own
    // name.
    for (const Probe& p : probes) {
        SCOPED_TRACE(p.what);
        const Rgb c = shot.Canvas(p.at);
        EXPECT_TRUE(p.expect(c)) << "pixel " << c.r << "," << c.g << "," << c.b;
    }

    // The missing sprite is a magenta and dark checkerboard.
    const int mx = 270 + int(demo::kMissing.x / 2), my = 480 - int(demo::kMissing.y / 2);
    // The square is 48 pixels wide, about 2300 pixels in all, so 400 is less than a fifth of it.
    // Both colours must pass that mark: a plain magenta square fails the dark count below.
    EXPECT_GT(shot.Count(mx - 24, my - 24, mx + 24, my + 24,
                         [](Rgb c) {
                             return ChannelsNear(c, {255, 0, 255}, 4);
                         }),
              400);
    EXPECT_GT(shot.Count(mx - 24, my - 24, mx + 24, my + 24,
                         [](Rgb c) {
                             return ChannelsNear(c, {32, 32, 32}, 4);
                         }),
              400);

    // Every script line has ink; the Arabic one sits at the right.
    auto ink = [](Rgb c) { return c.r > 170 && c.g > 170 && c.b > 170; };
    for (std::size_t i = 0; i < engine::sdl::kScriptSamples.size(); ++i) {
        SCOPED_TRACE(engine::sdl::kScriptSamples[i]);
        // The middle of line i lies i + 0.5 line heights below kScriptTop. Halving turns canvas
        // units into pixels, and subtracting from 480 flips y. The strip around it is 32 pixels
        // high and split at the centre column, 270.
        const int cy = 480 - int((demo::kScriptTop - demo::kScriptLine * (i + 0.5f)) / 2);
        const int left = shot.Count(30, cy - 16, 270, cy + 16, ink);
        const int right = shot.Count(270, cy - 16, 510, cy + 16, ink);
        EXPECT_GT(left + right, 250);
        // Index 3 is the right-to-left sample, so reordering kScriptSamples means changing this
        // number. The other lines only need more ink on the left than on the right, which leaves
        // room for text running past the middle.
        if (i == 3)
            EXPECT_GT(right, left * 3);
        else
            EXPECT_GT(left, right);
    }
}

TEST_F(WindowTest, ClickOnTheButtonReachesItAndRedrawsItsLabel) {
    // Press and release are both queued before the first frame; the six frames leave time for the
    // click to be handled and for the label and sparks to be drawn.
    const int rc = RunDemo(6, 540, 960, [] {
        // A mouse click at the button, in window pixels.
        const int x = 270 + int(demo::kButton.x / 2), y = 480 - int(demo::kButton.y / 2);
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
        // SDL_PushEvent copies the event, so the same struct can be reused; the release keeps the
        // button and position of the press.
        e.type = SDL_MOUSEBUTTONUP;
        SDL_PushEvent(&e);
    });
    ASSERT_EQ(rc, 0);
    EXPECT_EQ(demoScene.clicks, 1);
    ASSERT_TRUE(demoScene.buttonLabel);
    EXPECT_EQ(demoScene.buttonLabel->text(), "Clicked 1 time");
    Shot shot(shotPath);
    ASSERT_TRUE(shot.ok());
    // The same point the first test expects to be blue, 85 pixels left of the button's centre.
    const Rgb c = shot.Canvas(demo::kButton + Vector2{-170, 0});
    EXPECT_TRUE(c.r > 200 && c.b < 90) << c.r << "," << c.g << "," << c.b;  // now orange
    // The sparks fly out of the button.
    const int bx = 270, by = 480 - int(demo::kButton.y / 2);
    // Sparks are counted over a 300 x 200 pixel area instead of probed at one point, so their
    // exact positions do not matter.
    EXPECT_GT(shot.Count(bx - 150, by - 100, bx + 150, by + 100,
                         [](Rgb p) { return p.r > 200 && p.g > 150 && p.b < 140; }),
              20);
}

TEST_F(WindowTest, WideWindowIsPillarboxedAndKeepsTheLayout) {
    ASSERT_EQ(RunDemo(3, 1080, 960), 0);
    // The scene sees the viewport, not the window: 960 high at the 1080 x 1920 reference shape
    // gives 540 wide, leaving (1080 - 540) / 2 = 270 pixels on each side.
    EXPECT_EQ(scene->screen().width, 540);
    EXPECT_EQ(scene->screen().height, 960);
    Shot shot(shotPath);
    ASSERT_TRUE(shot.ok());
    ASSERT_EQ(shot.width(), 1080);
    // Columns 100 and 980 lie inside the bars, which cover 0 to 269 and 810 to 1079. Exact black
    // is required, since the demo's background would read 31, 36, 51.
    EXPECT_TRUE(ChannelsNear(shot.At(100, 480), {0, 0, 0}, 0));
    EXPECT_TRUE(ChannelsNear(shot.At(980, 480), {0, 0, 0}, 0));
    const Rgb red = shot.Canvas(demo::kRedBlock, 270);
    EXPECT_TRUE(red.r > 150 && red.g < 90) << red.r << "," << red.g << "," << red.b;
}

TEST_F(WindowTest, StillScreenWaitsForEventsInsteadOfDrawing) {
    // RunDemo is not used because it sets a frame count and a screenshot; here the timer below
    // ends the run.
    engine::sdl::AppConfig config;
    config.window.hidden = true;
    std::string error;
    app = engine::sdl::App::Create(config, error);
    ASSERT_TRUE(app) << error;
    scene = std::make_unique<engine::Scene>("Demo");
    engine::sdl::BuildDemoScene(*scene, demoScene);
    engine::GameObject* host = scene->CreateGameObject("Quitter");
    auto* quitter = host->AddComponent<engine::Behaviour>();
    quitter->Invoke("Quit", 1.0f, [] { engine::Application::Quit(); });
    ASSERT_EQ(app->Run(*scene), 0);
    engine::Application::ClearQuitRequest();
    // About a second of a still screen: drawn once or twice, a handful of heartbeat frames.
    EXPECT_LE(app->stats().drawn, 3u);
    // A loop drawing at 60 frames a second would reach about 60 in this time, so fewer than 20
    // shows that it waited.
    EXPECT_LT(app->stats().frames, 20u);
    EXPECT_GT(app->stats().idleWaits, 0u);
    // Scene time must keep up while the loop waits, otherwise the one-second timer would come
    // late.
    EXPECT_GE(scene->time().time, 1.0);
}

}  // namespace
