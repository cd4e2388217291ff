// Text texture cache keyed by component, invalidated by the text's version counter.
#include "platform/sdl/TextCache.h"

#include "platform/Resources.h"
#include "platform/Text.h"
#include "platform/sdl/SoftBlit.h"
#include "platform/sdl/TextRasterizer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace engine::sdl {

namespace {

// Turns a Text component into a texture once and hands the same texture back until its version or
// its size in pixels changes. Get compares the key stored in the entry with the component and, on
// a mismatch, destroys the old texture, renders a new one and gives it a new serial. Collect drops
// entries whose component is gone and then, over the budget, the longest unused ones. Both paths
// release textures through DestroyRaster, which keeps m_bytes equal to the pixels still held.
std::size_t RasterBytes(const TextCache::Raster& r) {
    return r.texture ? static_cast<std::size_t>(r.width) * static_cast<std::size_t>(r.height) * 4
                     : 0;
}

// The bytes are taken off first, because RasterBytes gives 0 once the texture is null; a second
// call therefore subtracts nothing. The min keeps the unsigned total from wrapping below zero.
void DestroyRaster(TextCache::Raster& r, std::size_t& bytes) {
    bytes -= std::min(bytes, RasterBytes(r));
    if (r.texture) SDL_DestroyTexture(r.texture);
    r.texture = nullptr;
}
}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, TextRasterizer& rasterizer)
    : m_renderer(renderer), m_rasterizer(rasterizer) {}

// Has to run while the renderer still exists: SDL_DestroyRenderer frees its textures itself.
TextCache::~TextCache() {
    for (auto& [text, e] : m_entries) DestroyRaster(e.raster, m_bytes);
}

// The reference points into m_entries and stays valid until Collect erases the entry; a later Get
// for the same text may change what it holds.
const TextCache::Raster& TextCache::Get(const Text& text, float scale, Vector2 rectSize,
                                        std::uint64_t frame) {
    const int pixelSize = std::max(1, static_cast<int>(std::lround(text.fontSize() * scale)));
    // 0 means no wrapping, so a very narrow rectangle is raised to 1 pixel rather than turning
    // wrapping off; maxHeight works the same way.
    const int wrapWidth = text.horizontalOverflow() == HorizontalWrapMode::Wrap
                              ? std::max(1, static_cast<int>(std::lround(rectSize.x * scale)))
                              : 0;
    const int maxHeight = text.verticalOverflow() == VerticalWrapMode::Truncate
                              ? std::max(1, static_cast<int>(std::lround(rectSize.y * scale)))
                              : 0;
    Entry& e = m_entries[&text];
    e.lastUsed = frame;
    // The token tells a new component at a reused address from the old one. Serials start at 1, so
    // 0 marks an entry just created, while a text that rendered to nothing still counts as cached.
    if (e.token == text.lifeToken() && e.version == text.version() && e.pixelSize == pixelSize &&
        e.wrapWidth == wrapWidth && e.maxHeight == maxHeight && e.raster.serial != 0)
        return e.raster;

    DestroyRaster(e.raster, m_bytes);
    e.token = text.lifeToken();
    e.version = text.version();
    e.pixelSize = pixelSize;
    e.wrapWidth = wrapWidth;
    e.maxHeight = maxHeight;
    e.raster = Raster{};
    e.raster.serial = ++m_serial;
    ++m_rasterizations;

    TextStyle style;
    style.pixelSize = pixelSize;
    style.bold =
        text.fontStyle() == FontStyle::Bold || text.fontStyle() == FontStyle::BoldAndItalic;
    style.italic =
        text.fontStyle() == FontStyle::Italic || text.fontStyle() == FontStyle::BoldAndItalic;
    if (!text.font().empty()) {
        if (auto path = Resources::PathOf(text.font())) style.fontFile = *path;
    }
    style.wrapWidth = wrapWidth;
    style.maxHeight = maxHeight;
    style.lineSpacing = text.lineSpacing();
    // The remainder picks the column, 0 left, 1 centre, 2 right: alignment 4 gives 1.
    style.align = static_cast<int>(text.alignment()) % 3;
    style.richText = text.richText();
    if (SDL_Surface* s = m_rasterizer.Render(text.text(), style)) {
        e.raster.texture = TextureOfSurface(m_renderer, s);
        if (e.raster.texture) {
            SDL_SetTextureBlendMode(e.raster.texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(e.raster.texture, SDL_ScaleModeLinear);
            e.raster.width = s->w;
            e.raster.height = s->h;
            // Counted only after width and height are set, since RasterBytes multiplies them.
            m_bytes += RasterBytes(e.raster);
        }
        SDL_FreeSurface(s);
    }
    return e.raster;
}

void TextCache::Collect(std::uint64_t frame) {
    // The walk over every text goes twice a second, or at once over the budget: a destroyed
    // text's raster waits a few frames at most.
    if (frame < m_nextSweep && frame + kSweepFrames >= m_nextSweep && m_bytes <= budget) return;
    m_nextSweep = frame + kSweepFrames;
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        Entry& e = it->second;
        const bool dead = !e.token || *e.token == nullptr;
        // A hidden screen's texts stay (within the budget): freed after a while, every return
        // to the screen rasterised them all again during its opening.
        if (dead) {
            DestroyRaster(e.raster, m_bytes);
            it = m_entries.erase(it);
        } else {
            ++it;
        }
    }
    if (m_bytes <= budget) return;
    std::vector<std::pair<std::uint64_t, const Text*>> old;
    // Entries without a texture free no bytes, so they are left alone.
    for (const auto& [text, e] : m_entries)
        if (e.lastUsed < frame && e.raster.texture) old.emplace_back(e.lastUsed, text);
    std::sort(old.begin(), old.end());
    for (const auto& [used, text] : old) {
        if (m_bytes <= budget) break;
        auto it = m_entries.find(text);
        DestroyRaster(it->second.raster, m_bytes);
        m_entries.erase(it);
    }
}

}  // namespace engine::sdl
