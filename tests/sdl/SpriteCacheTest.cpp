// Sprite pixels between starts and within budgets: the disk cache of rasterised SVGs (the same
// pixels as rasterising, damaged files rebuilt), textures loaded only for the sizes drawn, and
// the texture and text caches held to their byte budgets.
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/Sprite.h"
#include "platform/Text.h"
#include "platform/sdl/Renderer.h"
#include "platform/sdl/SpriteRasterCache.h"

#include <SDL.h>
#include <fmt/format.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using engine::sdl::SpriteRasterCache;

constexpr const char* kSvg =
    "<svg xmlns='http://www.w3.org/2000/svg' width='256' height='128'>"
    "<rect x='8' y='8' width='240' height='112' rx='24' fill='#3a7bd5'/>"
    "<circle cx='64' cy='64' r='40' fill='#f5c542' fill-opacity='0.8'/>"
    "<path d='M150 100 L200 20 L240 100 Z' fill='#e0466a'/></svg>";

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

std::vector<Uint32> Pixels(const SDL_Surface* s) {
    std::vector<Uint32> out;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) +
                                                          y * s->pitch);
        out.insert(out.end(), row, row + s->w);
    }
    return out;
}

class SpriteCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("orvane_spritecache_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "content");
        WriteFile(dir / "content/picture.svg", kSvg);
        engine::Resources::SetContentRoot((dir / "content").string());
        engine::Sprite::ClearCache();
    }
    void TearDown() override {
        engine::Sprite::ClearCache();
        fs::remove_all(dir);
    }

    // Draws the picture at `scale` of its size in a fresh renderer and returns the frame's
    // pixels; `check` looks at the renderer after the frame.
    std::vector<Uint32> Draw(float scale, const std::string& cacheFolder,
                             const std::function<void(engine::sdl::Renderer&)>& check = {}) {
        SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 300, 200, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(target);
        std::vector<Uint32> pixels;
        {
            engine::sdl::Renderer renderer(sdl);
            renderer.textures().SetRasterCache(cacheFolder);
            engine::Scene scene;
            scene.screen().width = 300;
            scene.screen().height = 200;
            scene.screen().scaleFactor = 1;
            engine::GameObject* canvas = scene.CreateUIObject("Canvas");
            canvas->AddComponent<engine::Canvas>();
            engine::GameObject* go = scene.CreateUIObject("Picture", canvas->transform());
            go->rectTransform()->sizeDelta = {256 * scale, 128 * scale};
            go->AddComponent<engine::Image>()->sprite = engine::Sprite::Load("picture.svg");
            scene.Step(1.0 / 60);
            renderer.Build(scene, {0, 0, 300, 200}, {0, 0, 300, 200});
            renderer.Execute();
            pixels = Pixels(target);
            if (check) check(renderer);
        }
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(target);
        return pixels;
    }

    fs::path dir;
};

TEST_F(SpriteCacheTest, CachedRasterDrawsTheSamePixelsAsRasterising) {
    const std::string folder = (dir / "cache").string();
    for (float scale : {1.0f, 0.25f}) {
        SCOPED_TRACE(scale);
        fs::remove_all(folder);
        const auto rasterised = Draw(scale, "");
        const auto cold = Draw(scale, folder);
        ASSERT_FALSE(fs::is_empty(folder));
        int hits = 0;
        const auto warm = Draw(scale, folder, [&](engine::sdl::Renderer& r) {
            hits = static_cast<int>(r.textures().rasterCache().hits());
        });
        EXPECT_GT(hits, 0);
        EXPECT_EQ(cold, rasterised);
        EXPECT_EQ(warm, rasterised);
    }
}

// An SVG is read once: its header read gives the key of its kept rasters, so drawing it (at full
// size and as a smaller copy) takes them without reading the file again. Broken on disk after
// the sprite was loaded, it still draws the pixels of the file that was read.
TEST_F(SpriteCacheTest, AKeptRasterIsDrawnWithoutReadingTheSvgAgain) {
    const std::string folder = (dir / "cache").string();
    for (float scale : {1.0f, 0.25f}) {
        SCOPED_TRACE(scale);
        fs::remove_all(folder);
        WriteFile(dir / "content/picture.svg", kSvg);
        engine::Sprite::ClearCache();
        const auto rasterised = Draw(scale, folder);
        engine::Sprite::ClearCache();
        ASSERT_TRUE(engine::Sprite::Load("picture.svg")->exists);  // a new start's header read
        WriteFile(dir / "content/picture.svg", "<svg");
        int hits = 0;
        const auto warm = Draw(scale, folder, [&](engine::sdl::Renderer& r) {
            hits = static_cast<int>(r.textures().rasterCache().hits());
        });
        EXPECT_GT(hits, 0);
        EXPECT_EQ(warm, rasterised);
    }
}

TEST_F(SpriteCacheTest, OnlyTheSizesDrawnAreLoaded) {
    // At a quarter of its size the picture needs its quarter-size copy, never its full pixels.
    Draw(0.25f, "", [](engine::sdl::Renderer& r) {
        EXPECT_EQ(r.textures().loads(), 0u);
        EXPECT_GT(r.textures().bytes(), 0u);
        EXPECT_LT(r.textures().bytes(), 256u * 128u * 4u / 3u);  // the smaller copies only
    });
    Draw(1.0f, "", [](engine::sdl::Renderer& r) {
        EXPECT_EQ(r.textures().loads(), 1u);
        EXPECT_EQ(r.textures().bytes(), 256u * 128u * 4u);  // no smaller copies made
    });
}

// A kept raster's smaller copies are read as deep as the draw needs (a start reads no copies it
// does not draw); a copy missing from the folder is made again from the pixels above it.
TEST_F(SpriteCacheTest, KeptSmallerCopiesAreReadOnlyAsDeepAsDrawn) {
    const std::string folder = (dir / "cache").string();
    const auto rasterised = Draw(0.0625f, "");
    const struct {
        float scale;
        int read;  // the levels 128 x 64, 64 x 32, 32 x 16 and 16 x 8, from the top
    } cases[] = {{0.5f, 1}, {0.25f, 2}, {0.0625f, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scale);
        fs::remove_all(folder);
        Draw(0.0625f, folder);  // made and kept, every level
        int hits = 0;
        Draw(c.scale, folder, [&](engine::sdl::Renderer& r) {
            hits = static_cast<int>(r.textures().rasterCache().hits());
        });
        EXPECT_EQ(hits, c.read);
    }
    for (const auto& f : fs::directory_iterator(folder)) {
        const std::string name = f.path().filename().string();
        if (name.find("-3.argb") != std::string::npos || name.find("-4.argb") != std::string::npos)
            fs::remove(f.path());
    }
    EXPECT_EQ(Draw(0.0625f, folder), rasterised);
}

TEST_F(SpriteCacheTest, DamagedOrForeignCacheFilesAreIgnoredAndRebuilt) {
    const std::string source = kSvg;
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 16, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int i = 0; i < 16 * 8; ++i) static_cast<Uint32*>(picture->pixels)[i] = 0xFF000000u | i * 977;
    struct Case {
        const char* name;
        std::function<std::string(const std::string&)> damage;
    };
    const Case cases[] = {
        {"empty", [](const std::string&) { return std::string(); }},
        {"cut short", [](const std::string& f) { return f.substr(0, f.size() - 1); }},
        {"a byte too many", [](const std::string& f) { return f + "x"; }},
        {"a pixel changed", [](const std::string& f) { std::string d = f; d[d.size() - 5] ^= 0x40; return d; }},
        {"another version", [](const std::string& f) { std::string d = f; d[7] = '9'; return d; }},
        {"another picture's file", [&](const std::string&) {
             SpriteRasterCache other((dir / "other").string());
             other.Store("<svg width='16' height='8'/>", picture);
             return ReadFile(other.PathFor("<svg width='16' height='8'/>", 16, 8));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SpriteRasterCache cache((dir / "cache").string());
        cache.Store(source, picture);
        const std::string path = cache.PathFor(source, 16, 8);
        WriteFile(path, c.damage(ReadFile(path)));
        EXPECT_EQ(cache.Find(source, 16, 8), nullptr);
        EXPECT_EQ(cache.rejected(), 1u);
        cache.Store(source, picture);  // the next rasterising replaces it
        SDL_Surface* back = cache.Find(source, 16, 8);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(Pixels(back), Pixels(picture));
        SDL_FreeSurface(back);
    }
    // Other sizes and sources are other files.
    SpriteRasterCache cache((dir / "cache").string());
    EXPECT_EQ(cache.Find(source, 8, 16), nullptr);
    EXPECT_EQ(cache.Find(source + " ", 16, 8), nullptr);
    EXPECT_EQ(cache.Find(source, 16, 8, 1), nullptr);
    // A folder that cannot be made costs only the cache.
    WriteFile(dir / "blocked", "a file where the folder should be");
    SpriteRasterCache blocked((dir / "blocked/sprites").string());
    blocked.Store(source, picture);
    EXPECT_EQ(blocked.Find(source, 16, 8), nullptr);
    SDL_FreeSurface(picture);
}

// The folder stays bounded: over the budget the least recently used rasters go first, a raster
// read this session counts as just used however old its file, a stale temporary file goes, a
// fresh one (another instance writing) and files that are not the cache's stay.
TEST_F(SpriteCacheTest, TrimKeepsTheRecentlyUsedRastersWithinTheBudget) {
    const fs::path folder = dir / "cache";
    SpriteRasterCache cache(folder.string());
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 16, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    std::memset(picture->pixels, 0x7f, 16 * 8 * 4);
    const std::string readBack = "<svg width='16' height='8'><!-- shown now --></svg>";
    cache.Store(readBack, picture);
    SDL_FreeSurface(picture);
    const fs::path readBackFile = cache.PathFor(readBack, 16, 8);
    const std::uintmax_t rasterBytes = fs::file_size(readBackFile);

    const auto now = fs::file_time_type::clock::now();
    struct File {
        const char* name;
        std::chrono::hours age;
        bool kept;
    };
    const File files[] = {
        {"0000000000000001-10-16x8.argb", std::chrono::hours(1), true},     // newest after it
        {"0000000000000002-10-16x8.argb", std::chrono::hours(24), true},
        {"0000000000000003-10-16x8.argb", std::chrono::hours(48), false},   // over the budget
        {"0000000000000004-10-16x8.argb", std::chrono::hours(24 * 30), false},
        {"0000000000000005-10-16x8.argb.77.tmp", std::chrono::hours(2), false},  // stale
        {"0000000000000006-10-16x8.argb.78.tmp", std::chrono::hours(0), true},   // being written
        {"notes.txt", std::chrono::hours(24 * 30), true},  // not the cache's
    };
    for (const File& f : files) {
        WriteFile(folder / f.name, std::string(rasterBytes, 'x'));
        fs::last_write_time(folder / f.name, now - f.age);
    }
    // The raster read back is the oldest file, yet it is in use.
    fs::last_write_time(readBackFile, now - std::chrono::hours(24 * 365));
    SDL_Surface* back = cache.Find(readBack, 16, 8);
    ASSERT_NE(back, nullptr);
    SDL_FreeSurface(back);

    EXPECT_EQ(cache.Trim(3 * rasterBytes), 3);
    EXPECT_TRUE(fs::exists(readBackFile));
    for (const File& f : files) EXPECT_EQ(fs::exists(folder / f.name), f.kept) << f.name;
    EXPECT_EQ(cache.Trim(3 * rasterBytes), 0) << "a second trim finds nothing to do";
}

TEST_F(SpriteCacheTest, TexturesAndTextsStayWithinTheirBudgets) {
    for (int i = 0; i < 4; ++i) WriteFile(dir / "content" / fmt::format("p{}.svg", i), kSvg);
    ASSERT_EQ(TTF_Init(), 0);
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 300, 200, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(target);
    {
        engine::sdl::Renderer renderer(sdl);
        const std::size_t one = 256 * 128 * 4;
        renderer.textures().SetBudget(2 * one);
        renderer.texts().budget = 1;  // every text not drawn in the current frame goes
        engine::Scene scene;
        scene.screen().width = 300;
        scene.screen().height = 200;
        scene.screen().scaleFactor = 1;
        engine::GameObject* canvas = scene.CreateUIObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
        std::vector<engine::GameObject*> pictures;
        for (int i = 0; i < 4; ++i) {
            engine::GameObject* go = scene.CreateUIObject("Picture", canvas->transform());
            go->rectTransform()->sizeDelta = {256, 128};
            go->AddComponent<engine::Image>()->sprite = engine::Sprite::Load(fmt::format("p{}.svg", i));
            auto* label = scene.CreateUIObject("Label", go->transform())->AddComponent<engine::Text>();
            label->rectTransform()->sizeDelta = {200, 40};
            label->set_text(fmt::format("Picture {}", i));
            go->SetActive(false);
            pictures.push_back(go);
        }
        auto frame = [&] {
            scene.Step(1.0 / 60);
            renderer.Build(scene, {0, 0, 300, 200}, {0, 0, 300, 200});
            renderer.Execute();
            renderer.EndFrame(scene.time().frameCount);
        };
        // Three pictures on screen at once: over the budget, all kept while drawn.
        for (int i = 0; i < 3; ++i) pictures[i]->SetActive(true);
        frame();
        EXPECT_EQ(renderer.textures().size(), 3u);
        EXPECT_EQ(renderer.texts().size(), 3u);
        // One at a time: the least recently drawn go until the budget holds.
        for (int i = 0; i < 3; ++i) pictures[i]->SetActive(false);
        pictures[3]->SetActive(true);
        frame();
        EXPECT_LE(renderer.textures().bytes(), 2 * one);
        EXPECT_EQ(renderer.texts().size(), 1u);
        // Two of the first three were freed; drawn again, they are loaded again, and the one no
        // longer drawn goes.
        pictures[3]->SetActive(false);
        for (int i = 0; i < 3; ++i) pictures[i]->SetActive(true);
        frame();
        EXPECT_EQ(renderer.textures().loads(), 6u);
        EXPECT_EQ(renderer.textures().size(), 3u);
        // The circle's middle shows the yellow over the blue.
        const Uint32 p = static_cast<const Uint32*>(target->pixels)[100 * 300 + 86];
        EXPECT_GT((p >> 16) & 0xFF, 150u);
        EXPECT_LT(p & 0xFF, 130u);
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(target);
    TTF_Quit();
}

}  // namespace
