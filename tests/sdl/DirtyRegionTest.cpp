// The region to draw again between two draw lists: what moved, changed, appeared, went or
// changed places in the order, and nothing else.
#include "platform/sdl/DirtyRegion.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using engine::sdl::DirtyRegion;
using engine::sdl::DrawItem;
using engine::sdl::PixelRect;

constexpr PixelRect kOutput{0, 0, 540, 960};

// A board of 64 cells and a few pieces (the second one over the first): small items in drawing
// order.
std::vector<DrawItem> Scene() {
    std::vector<DrawItem> items{{{0, 0, 540, 960}, 1}};  // the background
    for (int i = 0; i < 64; ++i)
        items.push_back({{40 + (i % 8) * 58, 200 + (i / 8) * 58, 56, 56}, 100u + i});
    for (int i = 0; i < 3; ++i) items.push_back({{60 + i * 160, 800, 100, 100}, 500u + i});
    return items;
}

bool Covers(const std::vector<PixelRect>& rects, const PixelRect& want) {
    // Every pixel of `want` lies in one of the rectangles.
    for (int y = want.y; y < want.y + want.h; ++y)
        for (int x = want.x; x < want.x + want.w; ++x) {
            bool in = false;
            for (const PixelRect& r : rects)
                in = in || (x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h);
            if (!in) return false;
        }
    return true;
}

long long AreaOf(const std::vector<PixelRect>& rects) {
    long long a = 0;
    for (const PixelRect& r : rects) a += static_cast<long long>(r.w) * r.h;
    return a;
}

TEST(DirtyRegion, OnlyWhatChangedIsDrawnAgain) {
    struct Case {
        const char* name;
        std::function<void(std::vector<DrawItem>&)> change;
        std::vector<PixelRect> mustCover;
        long long maxArea;
    };
    const Case cases[] = {
        {"nothing", [](auto&) {}, {}, 0},
        {"a piece moves",
         [](auto& s) { s[65].bounds = {70, 700, 100, 100}; s[65].key = 900; },
         {{60, 800, 100, 100}, {70, 700, 100, 100}}, 2 * 100 * 110 + 64 * 64},
        {"a cell changes colour", [](auto& s) { s[10].key = 901; }, {{40 + 1 * 58, 200 + 1 * 58, 56, 56}}, 56 * 56},
        {"two overlapping pieces change places in the order",
         [](auto& s) {
             std::swap(s[65], s[66]);  // the second piece (over the first) goes under it
         },
         {{120, 820, 40, 80}}, 2 * 100 * 120},
        {"a row of cells goes",
         [](auto& s) { s.erase(s.begin() + 9, s.begin() + 17); }, {{40, 258, 7 * 58 + 56, 56}},
         (7 * 58 + 56) * 56},
        {"a popup opens over the board",
         [](auto& s) {
             std::vector<DrawItem> popup;
             for (int i = 0; i < 12; ++i) popup.push_back({{100, 300 + i * 10, 340, 40}, 700u + i});
             s.insert(s.end(), popup.begin(), popup.end());
         },
         {{100, 300, 340, 150}}, 340 * 150},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DirtyRegion region;
        std::vector<PixelRect> rects;
        auto before = Scene();
        before[66].bounds = {120, 820, 100, 100};
        EXPECT_FALSE(region.Update(before, kOutput, rects));  // the first frame is whole
        auto next = before;
        c.change(next);
        ASSERT_TRUE(region.Update(next, kOutput, rects));
        for (const PixelRect& want : c.mustCover) EXPECT_TRUE(Covers(rects, want));
        EXPECT_LE(AreaOf(rects), c.maxArea);
        EXPECT_LE(static_cast<int>(rects.size()), DirtyRegion::kMaxRects);
        for (std::size_t i = 0; i < rects.size(); ++i)
            for (std::size_t j = i + 1; j < rects.size(); ++j)
                EXPECT_FALSE(rects[i].x < rects[j].x + rects[j].w &&
                             rects[j].x < rects[i].x + rects[i].w &&
                             rects[i].y < rects[j].y + rects[j].h &&
                             rects[j].y < rects[i].y + rects[i].h);
    }
}

TEST(DirtyRegion, WholeFramesWhenPiecesWouldNotPay) {
    DirtyRegion region;
    std::vector<PixelRect> rects;
    region.Update(Scene(), kOutput, rects);
    EXPECT_FALSE(region.Update(Scene(), {0, 0, 600, 960}, rects));  // the output changed
    auto moved = Scene();
    moved[0].key = 2;  // the background changes: everything
    EXPECT_FALSE(region.Update(moved, {0, 0, 600, 960}, rects));
    region.Invalidate();  // an exposed window
    EXPECT_FALSE(region.Update(moved, {0, 0, 600, 960}, rects));
    EXPECT_TRUE(region.Update(moved, {0, 0, 600, 960}, rects));
    EXPECT_TRUE(rects.empty());
}

}  // namespace
