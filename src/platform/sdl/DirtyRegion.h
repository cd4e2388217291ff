// Which parts of the output changed between two frames, from their draw lists: the software
// renderer redraws and presents only those rectangles.
#pragma once

#include "platform/sdl/Window.h"

#include <cstdint>
#include <vector>

namespace engine::sdl {

// One draw command as far as pixels go: the output pixels it may touch and a key of everything
// that decides their colour (texture id, source, destination, angle, colour, clip, vertices).
struct DrawItem {
    PixelRect bounds;
    std::uint64_t key = 0;
};

inline bool SameRect(const PixelRect& a, const PixelRect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}
inline bool Overlap(const PixelRect& a, const PixelRect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}
// Whether `inner` lies wholly inside `outer` (edges may touch).
inline bool Covers(const PixelRect& outer, const PixelRect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

// Keeps the draw list of the last frame drawn. A pixel looks the same in two frames when the
// commands over it are the same, in the same order; so commands are matched in order between
// the lists and the bounds of every command left unmatched (new, gone, changed or moved in the
// order) make up the region to draw again.
class DirtyRegion {
public:
    // Compares this frame's list with the last one and keeps it as the last one. False when the
    // whole output must be drawn (the first frame, after Invalidate, a change of output size, or
    // when the changes cover most of it); else `rects` holds the rectangles to draw (none when
    // nothing changed), disjoint and inside the output.
    bool Update(std::vector<DrawItem> items, PixelRect output, std::vector<PixelRect>& rects);
    // The next frame is drawn whole (the window was exposed or resized, a screenshot is due).
    void Invalidate() { m_valid = false; }
    // The list kept from the last Update.
    const std::vector<DrawItem>& last() const { return m_last; }
    // Whether the output still shows the last list, drawn at this output size.
    bool Shows(PixelRect output) const { return m_valid && SameRect(output, m_output); }

    // Above this share of the output, one full frame costs less than many pieces.
    static constexpr double kFullShare = 0.6;
    static constexpr int kMaxRects = 8;

private:
    std::vector<DrawItem> m_last;
    PixelRect m_output;
    bool m_valid = false;
};

// Merges overlapping or nearby rectangles until at most `maxRects` remain and none overlap.
void MergeRects(std::vector<PixelRect>& rects, int maxRects);

}  // namespace engine::sdl
