// Partial frames draw the same pixels as whole ones: a scripted game (drags, line clears, score
// tweens, popups, screen transitions, a theme change) is drawn every frame by three software
// renderers, one redrawing only what changed, one redrawing everything and one redrawing
// everything without leaving out what opaque pictures hide (and blending every picture), and
// every frame's pixels must agree (the third one blends plain colours with SDL's own fill, the
// others by hand). A frame that does not is kept as PNGs in the build tree. Window sizes whose
// scale is not a whole fraction of the layout's matter: SDL's scaled blit samples a picture from
// where a clip cuts it, so such pictures left pieces of old frames around popup buttons.
#include "automation/GameDriver.h"
#include "automation/ScenarioRunner.h"
#include "automation/Script.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/sdl/ImageLibrary.h"
#include "platform/sdl/Renderer.h"
#include "scene/GameScene.h"

#include "WindowShotFixture.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstring>
#include <iostream>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>

namespace {

// Draws the scene at the end of every frame with both renderers and compares the results.
class TwoWayDrawing : public engine::Behaviour {
public:
    int width = 540, height = 960;
    struct Side {
        SDL_Surface* target = nullptr;
        SDL_Renderer* sdl = nullptr;
        std::unique_ptr<engine::sdl::Renderer> renderer;
        std::uint64_t signature = 0;
    };

    void Open() {
        for (Side* s : {&full, &partial, &plain}) {
            s->target = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
            s->sdl = SDL_CreateSoftwareRenderer(s->target);
            s->renderer = std::make_unique<engine::sdl::Renderer>(s->sdl);
            s->renderer->softwareTarget = s->target;
        }
        full.renderer->partialRedraw = false;
        plain.renderer->partialRedraw = false;
        plain.renderer->skipHidden = false;
    }
    void Close() {
        for (Side* s : {&full, &partial, &plain}) {
            s->renderer.reset();
            if (s->sdl) SDL_DestroyRenderer(s->sdl);
            if (s->target) SDL_FreeSurface(s->target);
        }
    }

protected:
    void LateUpdate() override {
        engine::Scene& scene = gameObject()->scene();
        bool drawn = false;
        for (Side* s : {&full, &partial, &plain}) {
            const std::uint64_t sig = s->renderer->Build(scene, {0, 0, width, height}, {0, 0, width, height});
            if (sig == s->signature && frames > 0) continue;
            s->signature = sig;
            s->renderer->Execute();
            s->renderer->EndFrame(scene.time().frameCount);
            if (s == &full) hidden += s->renderer->hiddenCommands();
            drawn = true;
        }
        if (!drawn) return;
        ++frames;
        if (partial.renderer->lastFramePartial()) {
            ++partialFrames;
            long long area = 0;
            for (const auto& r : partial.renderer->drawnRects()) area += 1LL * r.w * r.h;
            drawnShare += static_cast<double>(area) / (width * height);
        }
        if (std::memcmp(full.target->pixels, partial.target->pixels,
                        static_cast<std::size_t>(full.target->pitch) * height) != 0) {
            if (mismatches++ == 0) {
                firstMismatch = frames;
                const std::string dir = ORVANE_SCREENSHOT_DIR;
                engine::sdl::ImageLibrary::SavePng(full.target, dir + "/partial-full.png");
                engine::sdl::ImageLibrary::SavePng(partial.target, dir + "/partial-partial.png");
            }
        }
        if (std::memcmp(full.target->pixels, plain.target->pixels,
                        static_cast<std::size_t>(full.target->pitch) * height) != 0) {
            if (hiddenMismatches++ == 0) {
                firstHiddenMismatch = frames;
                const std::string dir = ORVANE_SCREENSHOT_DIR;
                engine::sdl::ImageLibrary::SavePng(full.target, dir + "/hidden-skipped.png");
                engine::sdl::ImageLibrary::SavePng(plain.target, dir + "/hidden-drawn.png");
            }
        }
    }

public:
    Side full, partial, plain;
    int frames = 0, partialFrames = 0, mismatches = 0, firstMismatch = -1;
    int hiddenMismatches = 0, firstHiddenMismatch = -1;
    std::size_t hidden = 0;  // commands the whole redraws left out under opaque pictures
    double drawnShare = 0;  // sum over partial frames of the share of the output drawn
};

struct Trip {
    const char* name;
    int width, height;
    bool wholeTrip;  // the long trip with its share checks, else `script`
    const char* script;
};
void PrintTo(const Trip& trip, std::ostream* os) { *os << trip.name; }

// A Classic game whose drops clear lines (seed 1), leaving it by the play bar's question, then
// the theme list with a change of theme, the mode list, the level map, a level's goals closing
// over its opening game (the map closing under it) and back to the map and home.
constexpr const char* kWholeTrip = R"(start Classic
wait 0.2
drag 0 1 1
wait 0.3
drag 2 0 2
wait 0.3
drag 1 2 1
wait 0.3
drag 0 7 0
wait 0.3
drag 2 7 2
wait 0.3
drag 1 4 1
wait 0.3
drag 1 0 7
wait 0.3
drag 2 0 4
wait 1
back
wait 0.5
back
wait 0.5
back
wait 0.5
tap btnQuitYes
wait 1
tap btnOptionTheme
wait 0.5
tap Light
wait 1
tap btnThemeClose
wait 0.5
tap btnOtherModes
wait 0.5
back
wait 0.5
tap btnLevels
wait 1
tap Level 1
wait 0.6
tap btnGoalPlay
wait 1
tap btnBack
wait 1
tap btnLevelMapBack
wait 1
)";

// The pause popup popping in and out, then a first game over filled by careless drops, left by
// its Try the levels button.
constexpr const char* kPopups = R"(start Classic
wait 0.5
tap PauseButton
wait 1
tap btnResume
wait 1
drag 1 1 3
wait 0.3
drag 2 5 4
wait 0.3
drag 0 2 7
wait 0.3
drag 2 5 6
wait 0.3
drag 1 2 1
wait 0.3
drag 0 7 1
wait 0.3
drag 1 6 0
wait 0.3
drag 0 3 3
wait 4
expect gameOver GRID_FILLED
expect screens ["GamePlay","GameOver"]
tap btnTryLevels
wait 1
)";

const Trip kTrips[] = {
    {"WholeTrip", 540, 960, true, kWholeTrip},
    {"WholeTripAt600x1000", 600, 1000, true, kWholeTrip},
    {"PopupsAt720x1280", 720, 1280, false, kPopups},
};

class PartialRedraw : public scenewindow_test::WindowShotFixture<Trip, 1> {};

TEST_P(PartialRedraw, EveryFrameEqualsAWholeRedraw) {
    const Trip& trip = GetParam();
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0);
    ASSERT_EQ(TTF_Init(), 0);
    scene = std::make_unique<engine::Scene>("LimitedMoves");
    scene->screen().width = trip.width;
    scene->screen().height = trip.height;
    scene->screen().safeArea = {0, 0, float(trip.width), float(trip.height)};
    Orvane::Scene::StoreFirstStartDone(store);
    const Orvane::Scene::GameSceneRefs refs = Orvane::Scene::BuildGameScene(*scene);
    auto* drawing = scene->CreateGameObject("TwoWayDrawing")->AddComponent<TwoWayDrawing>();
    drawing->width = trip.width;
    drawing->height = trip.height;
    drawing->Open();
    Orvane::Automation::GameDriver driver(*scene, refs, false);
    auto parsed = Orvane::Automation::ParseScript(trip.script);
    auto* commands = std::get_if<std::vector<Orvane::Automation::Command>>(&parsed);
    ASSERT_NE(commands, nullptr);
    std::ostringstream out, err;
    EXPECT_EQ(Orvane::Automation::RunScript(driver, *commands, out, err),
              Orvane::Automation::kScriptOk)
        << err.str();
    std::cout << drawing->frames << " frames drawn, " << drawing->partialFrames
              << " partial, drawing " << 100 * drawing->drawnShare / std::max(1, drawing->partialFrames)
              << "% of the screen on average\n" << out.str();
    EXPECT_EQ(drawing->mismatches, 0) << "first at drawn frame " << drawing->firstMismatch
                                      << " of " << drawing->frames;
    EXPECT_EQ(drawing->hiddenMismatches, 0)
        << "leaving out hidden pictures changed drawn frame " << drawing->firstHiddenMismatch;
    EXPECT_GT(drawing->partialFrames, drawing->frames / 2);
    if (trip.wholeTrip) {
        EXPECT_GT(drawing->hidden, 0u) << "no frame hid a picture under an opaque screen";
        // Most frames were partial, and drew a small part of the screen on average.
        EXPECT_GT(drawing->frames, 200);
        EXPECT_LT(drawing->drawnShare / std::max(1, drawing->partialFrames), 0.35);
    }
    drawing->Close();
    scene.reset();
    TTF_Quit();
}

INSTANTIATE_TEST_SUITE_P(Game, PartialRedraw, ::testing::ValuesIn(kTrips),
                         [](const ::testing::TestParamInfo<Trip>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
