// Drawable data: image fill and native size, text versions, group alpha, material floats,
// sprite loading and the line effect.
#include "platform/CanvasGroup.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/LineEffect.h"
#include "platform/RectTransform.h"
#include "platform/Resources.h"
#include "platform/Sprite.h"
#include "platform/SpriteRenderer.h"
#include "platform/Text.h"
#include "support/SceneFixture.h"
#include "support/TempDir.h"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>

namespace {

using engine::Vector2;
using DrawablesTest = testing_support::SceneFixture;

// Checks the values behind drawables rather than their pixels: fill, sizes, version counters,
// inherited alpha, material floats and line points. These tests build objects in the fixture's
// scene, change a property and read back what the component computes. Sprite loading has a fixture
// of its own, which writes small files to a temporary folder and makes that folder the content
// root.
TEST_F(DrawablesTest, FillAmountIsClamped) {
    auto* image = scene->CreateUIObject("bar")->AddComponent<engine::Image>();
    struct Case {
        float in, out;
    };
    const Case cases[] = {{0.25f, 0.25f},
                          {-1, 0},
                          {1.5f, 1},
                          {0, 0},
                          {1, 1},
                          {std::numeric_limits<float>::quiet_NaN(), 0},
                          {std::numeric_limits<float>::infinity(), 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        // NaN has to come out as 0, since it would slip through a clamp made of plain comparisons
        // and would not equal anything in the check below. Infinity is clamped like any other
        // value above 1.
        image->set_fillAmount(c.in);
        EXPECT_EQ(image->fillAmount(), c.out);
    }
}

TEST_F(DrawablesTest, NativeSizeUsesSpritePixelsAndDensity) {
    auto* go = scene->CreateUIObject("icon");
    auto* image = go->AddComponent<engine::Image>();
    go->rectTransform()->sizeDelta = {7, 7};
    image->SetNativeSize();  // no sprite: unchanged
    EXPECT_EQ(go->rectTransform()->sizeDelta, (Vector2{7, 7}));
    engine::Sprite s;
    s.path = "test/icon.png";
    s.width = 64;
    s.height = 32;
    s.pixelsPerUnit = 200;  // a double-density sprite draws at half its pixel size
    image->sprite = engine::Sprite::Create(s);
    image->SetNativeSize();
    // The 64 x 32 pixels become 32 x 16 units, replacing the 7 x 7 set by hand.
    EXPECT_EQ(go->rectTransform()->size(), (Vector2{32, 16}));
}

TEST_F(DrawablesTest, TextVersionChangesOnlyWithContentOrStyle) {
    auto* text = scene->CreateUIObject("label")->AddComponent<engine::Text>();
    const auto v0 = text->version();
    text->set_text("Score");
    text->set_text("Score");
    // The second set_text passes the same string, so the two calls count as one change.
    EXPECT_EQ(text->version(), v0 + 1);
    text->set_fontSize(48);
    text->set_alignment(engine::TextAnchor::MiddleCenter);
    text->set_horizontalOverflow(engine::HorizontalWrapMode::Overflow);
    // Each of the three style setters adds one step to the one made by the text: 1 + 3 = 4.
    EXPECT_EQ(text->version(), v0 + 4);
    text->color = {1, 0, 0, 1};  // a colour change needs no new glyphs
    EXPECT_EQ(text->version(), v0 + 4);
}

TEST_F(DrawablesTest, GroupAlphaMultipliesUpToAnIgnoringGroup) {
    auto* root = scene->CreateUIObject("root");
    root->AddComponent<engine::CanvasGroup>()->alpha = 0.5f;
    auto* mid = scene->CreateUIObject("mid", root->transform());
    auto* midGroup = mid->AddComponent<engine::CanvasGroup>();
    midGroup->alpha = 0.5f;
    auto* leaf = scene->CreateUIObject("leaf", mid->transform());
    auto* image = leaf->AddComponent<engine::Image>();
    image->color = {1, 1, 1, 0.8f};
    EXPECT_NEAR(image->GetInheritedAlpha(), 0.25f, 1e-6f);
    // The groups give 0.5 * 0.5 = 0.25, and the image's own alpha brings that to 0.25 * 0.8 = 0.2.
    EXPECT_NEAR(image->effectiveColor().a, 0.2f, 1e-6f);
    midGroup->ignoreParentGroups = true;
    // The chain now stops at mid, so its 0.5 counts and the root's does not.
    EXPECT_NEAR(image->GetInheritedAlpha(), 0.5f, 1e-6f);
    midGroup->set_enabled(false);  // a disabled group does not count
    // Same number, other source: with mid's group disabled, its alpha and its ignoreParentGroups
    // both drop out, and the 0.5 is the root's.
    EXPECT_NEAR(image->GetInheritedAlpha(), 0.5f, 1e-6f);
}

TEST_F(DrawablesTest, MaterialFloatsArePerDrawable) {
    auto* a = scene->CreateUIObject("a")->AddComponent<engine::Image>();
    auto* b = scene->CreateUIObject("b")->AddComponent<engine::Image>();
    EXPECT_EQ(a->GetFloat("_GrayscaleAmount", 0), 0);
    const auto v = a->material.version();
    a->SetFloat("_GrayscaleAmount", 1);
    a->SetFloat("_GrayscaleAmount", 1);
    EXPECT_EQ(a->GetFloat("_GrayscaleAmount"), 1);
    // Setting the same value twice moves the version by one step, not two.
    EXPECT_EQ(a->material.version(), v + 1);
    EXPECT_FALSE(b->material.HasFloat("_GrayscaleAmount"));
}

// The content root and the sprite cache outlive a test, so both are put back in order here. The
// cache is cleared on the way in and out because a sprite cached under one root could otherwise be
// returned for the same relative path under another.
class SpriteLoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_oldRoot = engine::Resources::ContentRoot();
        m_dir = testing_support::MakeTempDir("orvane_sprites_");
        ASSERT_FALSE(m_dir.empty());
        engine::Resources::SetContentRoot(m_dir.string());
        engine::Sprite::ClearCache();
    }
    void TearDown() override {
        engine::Sprite::ClearCache();
        engine::Resources::SetContentRoot(m_oldRoot);
        std::filesystem::remove_all(m_dir);
    }
    void Write(const std::string& name, const std::string& bytes) {
        // Binary mode keeps the line breaks in the PNG signature from being rewritten on platforms
        // that translate them. The temporary stream closes at the end of the statement, so the
        // file is complete when Write returns.
        std::ofstream(m_dir / name, std::ios::binary) << bytes;
    }
    std::filesystem::path m_dir;
    std::string m_oldRoot;
};

// The PNG literal is passed with its length, 24, because it contains zero bytes, at which a string
// built from the bare literal would end. Its width bytes 01 2c are 256 + 44 = 300.
TEST_F(SpriteLoadTest, SizesFromHeadersAndPlaceholdersForMissingFiles) {
    // The PNG signature and an IHDR chunk header: 300 x 2 pixels.
    Write("bar.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\x01\x2c\0\0\0\x02", 24));
    Write("cell.svg",
          "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"120px\" "
          "height=\"80\"/>");
    Write("box.svg", "<svg viewBox=\"0 0 64 48\"></svg>");
    Write("junk.png", "not a png");
    struct Case {
        const char* path;
        bool exists;
        int width, height;
    };
    // An SVG takes its size from width and height, with or without px, and from the viewBox when
    // they are absent. A file that cannot be parsed still exists but has size zero.
    const Case cases[] = {
        {"bar.png", true, 300, 2}, {"cell.svg", true, 120, 80},  {"box.svg", true, 64, 48},
        {"junk.png", true, 0, 0},  {"missing.png", false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        engine::SpriteHandle s = engine::Sprite::Load(c.path);
        // A missing file also yields a handle, marked by exists being false, so callers have to
        // look at that flag and not at null.
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->path, c.path);
        EXPECT_EQ(s->exists, c.exists);
        EXPECT_EQ(s->width, c.width);
        EXPECT_EQ(s->height, c.height);
        EXPECT_EQ(engine::Sprite::Load(c.path), s);  // cached
    }
}

TEST_F(DrawablesTest, SpriteRendererSizeDefaultsToTheSprite) {
    auto* sr = scene->CreateGameObject("piece")->AddComponent<engine::SpriteRenderer>();
    EXPECT_EQ(sr->drawSize(), (Vector2{0, 0}));
    engine::Sprite s;
    s.width = 90;
    s.height = 60;
    sr->sprite = engine::Sprite::Create(s);
    EXPECT_EQ(sr->drawSize(), (Vector2{90, 60}));
    sr->size = {45, 45};
    // The explicit size wins over the sprite's 90 x 60, and the bounds are centred on the object:
    // half of 45 is 22.5 to each side.
    EXPECT_EQ(sr->localBounds(), (engine::Rect{-22.5f, -22.5f, 45, 45}));
}

TEST_F(DrawablesTest, LineEffectRunsBetweenItsTargetsAndRepeatsPerSeed) {
    auto* a = scene->CreateGameObject("a")->transform();
    auto* b = scene->CreateGameObject("b")->transform();
    a->set_localPosition({-100, 0});
    b->set_localPosition({100, 0});
    auto makeLine = [&](std::uint32_t seed) {
        auto* line = scene->CreateGameObject("bolt")->AddComponent<engine::LineEffect>();
        line->start = a;
        line->end = b;
        line->segments = 6;
        line->jitter = 15;
        line->seed = seed;
        return line;
    };
    auto* one = makeLine(3);
    auto* two = makeLine(3);
    auto* other = makeLine(4);
    Frame();
    const auto& pts = one->points();
    // Six segments have seven points, including both ends.
    ASSERT_EQ(pts.size(), 7u);
    EXPECT_EQ(pts.front(), (Vector2{-100, 0}));
    EXPECT_EQ(pts.back(), (Vector2{100, 0}));
    // A straight line would also pass the bounds below, so this records that at least one inner
    // point really leaves the axis.
    bool bent = false;
    for (std::size_t i = 1; i + 1 < pts.size(); ++i) {
        // Jitter moves these points sideways only: along the line they stay evenly spaced, with
        // point 3 of 6 at x = 0.
        EXPECT_NEAR(pts[i].x, -100 + 200.0f * static_cast<float>(i) / 6, 1e-3f);
        EXPECT_LE(std::fabs(pts[i].y), 15);
        bent = bent || std::fabs(pts[i].y) > 0.01f;
    }
    EXPECT_TRUE(bent);
    EXPECT_EQ(one->points(), two->points());
    EXPECT_NE(one->points(), other->points());
    // Taken by value, so the next frame cannot change it under the comparison.
    const auto before = one->points();
    Frame();
    EXPECT_NE(one->points(), before);  // a new bolt every frame
    EXPECT_EQ(one->points(), two->points());

    one->refreshInterval = 10;  // keep the shape, follow the targets
    Frame();
    const auto kept = one->points();
    b->set_localPosition({100, 50});
    Frame();
    EXPECT_EQ(one->points().back(), (Vector2{100, 50}));
    // Raising one end by 50 lifts point 3, the middle of the line, by 25; the tolerance leaves
    // room for the jitter.
    EXPECT_NEAR(one->points()[3].y, kept[3].y + 25, 20);
    scene->Destroy(b->gameObject());
    Frame();
    // A second frame gives the line an update that surely runs after its target is gone.
    Frame();
    EXPECT_TRUE(one->points().empty());
}

}  // namespace
