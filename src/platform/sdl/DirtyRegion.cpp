// Order-keeping match of two draw lists, then a few disjoint rectangles over what is left.
#include "platform/sdl/DirtyRegion.h"

#include <algorithm>
#include <cstddef>
#include <unordered_map>

namespace engine::sdl {

namespace {

long long Area(const PixelRect& r) { return static_cast<long long>(r.w) * r.h; }

PixelRect Union(const PixelRect& a, const PixelRect& b) {
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

PixelRect Clip(const PixelRect& r, const PixelRect& to) {
    const int x0 = std::max(r.x, to.x), y0 = std::max(r.y, to.y);
    const int x1 = std::min(r.x + r.w, to.x + to.w), y1 = std::min(r.y + r.h, to.y + to.h);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// Two pieces this close are drawn as one: each piece repeats the walk over the commands.
constexpr long long kMergeSlack = 64 * 64;
// Matching skips at most this many commands of the last frame to find a command again, unless
// the commands after it match too (a block that disappeared, e.g. a closed popup).
constexpr std::size_t kShortSkip = 8;
constexpr std::size_t kRunCheck = 3;

}  // namespace

void MergeRects(std::vector<PixelRect>& rects, int maxRects) {
    std::erase_if(rects, [](const PixelRect& r) { return r.w <= 0 || r.h <= 0; });
    if (rects.size() > 64) {  // many scattered changes: one box is cheaper to work out
        PixelRect all = rects.front();
        for (const PixelRect& r : rects) all = Union(all, r);
        rects.assign(1, all);
        return;
    }
    for (;;) {
        // The pair whose union adds the least area; overlapping pairs always merge.
        long long best = -1;
        std::size_t bi = 0, bj = 0;
        for (std::size_t i = 0; i < rects.size(); ++i) {
            for (std::size_t j = i + 1; j < rects.size(); ++j) {
                const long long growth =
                    Area(Union(rects[i], rects[j])) - Area(rects[i]) - Area(rects[j]);
                const bool must = Overlap(rects[i], rects[j]) || growth <= kMergeSlack;
                if (!must && static_cast<int>(rects.size()) <= maxRects) continue;
                const long long cost = must ? growth - (1LL << 40) : growth;
                if (best == -1 || cost < best) {
                    best = cost;
                    bi = i;
                    bj = j;
                }
            }
        }
        if (best == -1) return;
        rects[bi] = Union(rects[bi], rects[bj]);
        rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(bj));
    }
}

bool DirtyRegion::Update(std::vector<DrawItem> items, PixelRect output,
                         std::vector<PixelRect>& rects) {
    rects.clear();
    const bool comparable = Shows(output);
    if (comparable) {
        // Where each key occurs in the last list, in order.
        std::unordered_map<std::uint64_t, std::vector<std::size_t>> where;
        where.reserve(m_last.size());
        for (std::size_t k = 0; k < m_last.size(); ++k) where[m_last[k].key].push_back(k);
        std::vector<bool> matched(m_last.size(), false);
        std::size_t next = 0;  // the last list is matched from here on
        for (std::size_t i = 0; i < items.size(); ++i) {
            auto it = where.find(items[i].key);
            std::size_t found = m_last.size();
            if (it != where.end()) {
                const auto& at = it->second;
                const auto pos = std::lower_bound(at.begin(), at.end(), next);
                if (pos != at.end()) found = *pos;
            }
            bool take = found < m_last.size();
            if (take && found - next > kShortSkip) {
                // A long skip only when a run of the following commands agrees with it.
                for (std::size_t r = 1; r <= kRunCheck && take; ++r)
                    take = i + r < items.size() && found + r < m_last.size() &&
                           items[i + r].key == m_last[found + r].key;
            }
            if (take) {
                matched[found] = true;
                next = found + 1;
            } else {
                rects.push_back(items[i].bounds);  // new, changed or moved in the order
            }
        }
        for (std::size_t k = 0; k < m_last.size(); ++k)
            if (!matched[k]) rects.push_back(m_last[k].bounds);  // gone, or overtaken
        for (PixelRect& r : rects) r = Clip(r, output);
        MergeRects(rects, kMaxRects);
        long long area = 0;
        for (const PixelRect& r : rects) area += Area(r);
        if (static_cast<double>(area) > kFullShare * static_cast<double>(Area(output))) {
            rects.clear();
            m_valid = false;
        }
    }
    const bool partial = comparable && m_valid;
    m_last = std::move(items);
    m_output = output;
    m_valid = true;
    return partial;
}

}  // namespace engine::sdl
