// The software renderer leaves out what an opaque picture hides and copies opaque pictures
// without blending: the pixels must be the ones of drawing and blending everything, and only
// pictures that really cover the whole frame with opaque pixels may hide the rest.
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/RectMask2D.h"
#include "platform/RectTransform.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/Sprite.h"
#include "platform/sdl/Renderer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kW = 300, kH = 200;

// A picture with no transparent pixel, and one whose round corners and dot are see-through.
constexpr const char* kOpaqueSvg =
    "<svg xmlns='http://www.w3.org/2000/svg' width='64' height='64'>"
    "<rect width='64' height='64' fill='#2a6fd0'/><rect x='16' y='16' width='32' height='32' "
    "fill='#f0c040'/></svg>";
constexpr const char* kRoundSvg =
    "<svg xmlns='http://www.w3.org/2000/svg' width='64' height='64'>"
    "<rect width='64' height='64' rx='12' fill='#d04070'/>"
    "<circle cx='32' cy='32' r='10' fill='#ffffff' fill-opacity='0.5'/></svg>";

struct Case {
    const char* name;
    const char* topSprite;
    engine::Vector2 size, position;  // of the top picture, output pixels from the centre
    float alpha;
    bool clipped;       // the top picture lies inside a mask smaller than the frame
    bool hidesTheRest;  // every picture under it is left out
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class HiddenPicturesTest : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("orvane_hidden_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "content");
        std::ofstream(dir / "content/opaque.svg") << kOpaqueSvg;
        std::ofstream(dir / "content/round.svg") << kRoundSvg;
        engine::Resources::SetContentRoot((dir / "content").string());
        engine::Sprite::ClearCache();
    }
    void TearDown() override {
        engine::Sprite::ClearCache();
        fs::remove_all(dir);
    }

    engine::Image* Picture(engine::Scene& scene, engine::Transform* parent, const char* sprite,
                           engine::Vector2 size, engine::Vector2 position, float alpha) {
        engine::GameObject* go = scene.CreateUIObject(sprite, parent);
        go->rectTransform()->sizeDelta = size;
        go->rectTransform()->anchoredPosition = position;
        auto* image = go->AddComponent<engine::Image>();
        image->sprite = engine::Sprite::Load(sprite);
        image->color.a = alpha;
        return image;
    }

    // Draws the case's scene twice in a row (the second frame draws from the pre-scaled copies
    // the first made) and returns the last frame's pixels and hidden commands.
    std::vector<Uint32> Draw(const Case& c, bool skipHidden, std::size_t& hidden) {
        SDL_Surface* target =
            SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(target);
        std::vector<Uint32> pixels;
        {
            engine::sdl::Renderer renderer(sdl);
            renderer.skipHidden = skipHidden;
            renderer.partialRedraw = false;
            engine::Scene scene;
            scene.screen().width = kW;
            scene.screen().height = kH;
            scene.screen().scaleFactor = 1;
            engine::GameObject* canvas = scene.CreateUIObject("Canvas");
            canvas->AddComponent<engine::Canvas>();
            // Pictures under the top one, some with see-through pixels, some tinted.
            Picture(scene, canvas->transform(), "round.svg", {120, 90}, {-60, 20}, 1);
            Picture(scene, canvas->transform(), "opaque.svg", {80, 80}, {70, -30}, 0.6f);
            Picture(scene, canvas->transform(), "round.svg", {64, 64}, {10, 40}, 1);
            engine::Transform* parent = canvas->transform();
            if (c.clipped) {
                engine::GameObject* mask = scene.CreateUIObject("Mask", parent);
                mask->rectTransform()->sizeDelta = {kW - 40, kH - 40};
                mask->AddComponent<engine::RectMask2D>();
                parent = mask->transform();
            }
            Picture(scene, parent, c.topSprite, c.size, c.position, c.alpha);
            Picture(scene, canvas->transform(), "round.svg", {50, 50}, {-100, -60}, 1);
            for (int frame = 0; frame < 2; ++frame) {
                scene.Step(1.0 / 60);
                renderer.Build(scene, {0, 0, kW, kH}, {0, 0, kW, kH});
                renderer.Execute();
            }
            hidden = renderer.hiddenCommands();
            for (int y = 0; y < kH; ++y) {
                const auto* row = reinterpret_cast<const Uint32*>(
                    static_cast<const Uint8*>(target->pixels) + y * target->pitch);
                pixels.insert(pixels.end(), row, row + kW);
            }
        }
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(target);
        return pixels;
    }

    fs::path dir;
};

TEST_P(HiddenPicturesTest, SamePixelsAsDrawingEverything) {
    const Case& c = GetParam();
    std::size_t hidden = 0, hiddenWhenOff = 0;
    const std::vector<Uint32> skipped = Draw(c, true, hidden);
    const std::vector<Uint32> drawn = Draw(c, false, hiddenWhenOff);
    ASSERT_EQ(skipped.size(), drawn.size());
    std::size_t differing = 0;
    for (std::size_t i = 0; i < drawn.size(); ++i) differing += skipped[i] != drawn[i];
    EXPECT_EQ(differing, 0u);
    EXPECT_EQ(hiddenWhenOff, 0u);
    // Three pictures lie under the top one.
    EXPECT_EQ(hidden, c.hidesTheRest ? 3u : 0u);
}

// One picture file in a content folder of its own, a software renderer drawing into a surface,
// and an empty canvas to lay pictures on.
struct SoftwareCanvas {
    SoftwareCanvas(const char* tag, const char* file, const char* svg)
        : dir(fs::temp_directory_path() /
              (std::string("orvane_") + tag + "_" + std::to_string(::getpid()))) {
        fs::remove_all(dir);
        fs::create_directories(dir / "content");
        std::ofstream(dir / "content" / file) << svg;
        engine::Resources::SetContentRoot((dir / "content").string());
        engine::Sprite::ClearCache();
        target = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
        sdl = SDL_CreateSoftwareRenderer(target);
        renderer = std::make_unique<engine::sdl::Renderer>(sdl);
        renderer->softwareTarget = target;
        scene = std::make_unique<engine::Scene>();
        scene->screen().width = kW;
        scene->screen().height = kH;
        scene->screen().scaleFactor = 1;
        canvas = scene->CreateUIObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
    }
    ~SoftwareCanvas() {
        scene.reset();
        renderer.reset();
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(target);
        engine::Sprite::ClearCache();
        fs::remove_all(dir);
    }
    engine::Image* Picture(const char* file, engine::Vector2 size, engine::Vector2 at) {
        engine::GameObject* go = scene->CreateUIObject("Tile", canvas->transform());
        go->rectTransform()->sizeDelta = size;
        go->rectTransform()->anchoredPosition = at;
        auto* image = go->AddComponent<engine::Image>();
        image->sprite = engine::Sprite::Load(file);
        return image;
    }
    void Frame() {
        scene->Step(1.0 / 60);
        renderer->Build(*scene, {0, 0, kW, kH}, {0, 0, kW, kH});
        renderer->Execute();
    }
    Uint32 Pixel(int x, int y) const {
        return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(target->pixels) +
                                               y * target->pitch)[x];
    }

    fs::path dir;
    SDL_Surface* target = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<engine::sdl::Renderer> renderer;
    std::unique_ptr<engine::Scene> scene;
    engine::GameObject* canvas = nullptr;
};

// Scaled pictures that meet at a fractional edge (the patches of a sliced frame, a row of tiles)
// meet on the output too: each one's pre-scaled copy spans its rounded edges, and no row or
// column between them shows what lies under them.
TEST(ScaledPictureEdges, PicturesMeetingOffTheWholePixelsLeaveNoGap) {
    SoftwareCanvas w("edges", "opaque.svg", kOpaqueSvg);
    // A row and a column of pictures 20.4 pixels long, from an edge off the whole pixels.
    constexpr float kSide = 20.4f, kStart = -100.2f;  // no edge on a half pixel
    for (int i = 0; i < 9; ++i) {
        const float along = kStart + kSide * (i + 0.5f);
        w.Picture("opaque.svg", {kSide, 30}, {along, 60});
        w.Picture("opaque.svg", {30, kSide}, {100, along});
    }
    for (int frame = 0; frame < 2; ++frame) w.Frame();  // the second frame draws from the copies
    const Uint32 under = w.Pixel(0, 0);
    // Up is +y in the layout: the row's middle is 60 above the centre, the column's at 100
    // right of it.
    const int rowY = kH / 2 - 60, columnX = kW / 2 + 100;
    const int first = static_cast<int>(kW / 2 + kStart) + 2;
    const int last = static_cast<int>(kW / 2 + kStart + 9 * kSide) - 2;
    for (int x = first; x <= last; ++x) EXPECT_NE(w.Pixel(x, rowY), under) << "column " << x;
    const int top = static_cast<int>(kH / 2 - kStart - 9 * kSide) + 2;
    const int bottom = static_cast<int>(kH / 2 - kStart) - 2;
    for (int y = top; y <= bottom; ++y) EXPECT_NE(w.Pixel(columnX, y), under) << "row " << y;
}

// A whole frame with more tinted pictures than copies may be made for the next frames keeps
// them all at once (it makes every one of them anyway), and the next frame, drawn from the kept
// copies, has the same pixels.
TEST(ScaledPictureEdges, AWholeFrameKeepsTheCopiesItMakes) {
    SoftwareCanvas w("kept", "round.svg", kRoundSvg);
    constexpr int kTiles = 100;  // each its own tint, so each its own copy
    for (int i = 0; i < kTiles; ++i)
        w.Picture("round.svg", {23.5f, 23.5f}, {-125.0f + 25 * (i % 10), -90.0f + 18 * (i / 10)})
            ->color = {0.2f + 0.008f * i, 1.0f - 0.007f * i, 0.5f, 1};
    std::vector<std::vector<Uint32>> frames;
    std::vector<std::size_t> kept;
    w.renderer->partialRedraw = false;  // both frames whole
    for (int frame = 0; frame < 2; ++frame) {
        w.Frame();
        kept.push_back(w.renderer->scaledCopies());
        const auto* p = static_cast<const Uint32*>(w.target->pixels);
        frames.emplace_back(p, p + w.target->pitch / 4 * kH);
    }
    EXPECT_EQ(kept[0], static_cast<std::size_t>(kTiles));
    EXPECT_EQ(kept[1], static_cast<std::size_t>(kTiles));
    EXPECT_TRUE(frames[0] == frames[1]);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HiddenPicturesTest,
    ::testing::Values(
        Case{"OpaqueOverTheWholeFrame", "opaque.svg", {kW, kH}, {0, 0}, 1, false, true},
        // Off the whole pixels and a few short of the frame's size: its edges show what lies
        // under it.
        Case{"OpaqueOffTheWholePixels",
             "opaque.svg",
             {kW - 3.5f, kH - 2.5f},
             {-1.25f, 0.75f},
             1,
             false,
             false},
        Case{"OpaqueLargerThanTheFrame",
             "opaque.svg",
             {kW + 7.5f, kH + 3.3f},
             {0.4f, -0.7f},
             1,
             false,
             true},
        Case{"OpaqueButFaded", "opaque.svg", {kW, kH}, {0, 0}, 0.8f, false, false},
        Case{"SeeThroughCorners", "round.svg", {kW, kH}, {0, 0}, 1, false, false},
        Case{"OpaqueInsideASmallerMask", "opaque.svg", {kW, kH}, {0, 0}, 1, true, false}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
