// Sprite textures (decoded by SpriteDecoder) and generated textures.
#include "platform/sdl/TextureCache.h"

#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Sprite.h"
#include "platform/SpriteHeader.h"
#include "platform/sdl/SoftBlit.h"
#include "platform/sdl/SoftwareRenderer.h"
#include "platform/sdl/SpriteDecoder.h"

#include <fmt/core.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine::sdl {

namespace {

// Loads sprite pictures into SDL textures on demand, frees them under a byte budget and makes the
// few shared textures. A draw asks Get for an entry, which usually holds only the size and key.
// The pixels follow when Base, Mips or Grayscale is called, each able to work without the other
// two. SVG pixels go through the raster cache on disk before any decoding, under a key of content
// hash and size. Every texture made for an entry is added to both the entry's and the cache's byte
// count, which Collect compares with the budget between frames.
SDL_Surface* NewArgbSurface(int w, int h) {
    return SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
}

Uint32* TexelRow(SDL_Surface* s, int y) {
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
}

// The surface stays with the caller, who frees it whether or not the upload worked. Smooth scaling
// suits pictures, while nearest keeps the flat white pixel and the hard-edged checkerboard from
// blurring.
SDL_Texture* UploadTexture(SDL_Renderer* r, SDL_Surface* s, bool smooth) {
    SDL_Texture* t = TextureOfSurface(r, s);
    if (!t) return nullptr;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    return t;
}

// Half size with a 2 x 2 box filter; colours weighted by alpha, so transparent texels do not
// darken the edges.
SDL_Surface* HalveSurface(SDL_Surface* s) {
    // Odd sizes round down and a side never falls below 1: 25 x 15 becomes 12 x 7, and the last
    // odd column and row are left out. The clamps on the source coordinates matter for a side of
    // 1, where both samples take the same texel.
    const int w = std::max(1, s->w / 2), h = std::max(1, s->h / 2);
    SDL_Surface* out = NewArgbSurface(w, h);
    if (!out) return nullptr;
    for (int y = 0; y < h; ++y) {
        const Uint32* r0 = TexelRow(s, std::min(2 * y, s->h - 1));
        const Uint32* r1 = TexelRow(s, std::min(2 * y + 1, s->h - 1));
        Uint32* dst = TexelRow(out, y);
        for (int x = 0; x < w; ++x) {
            const int x0 = std::min(2 * x, s->w - 1), x1 = std::min(2 * x + 1, s->w - 1);
            const Uint32 p[4] = {r0[x0], r0[x1], r1[x0], r1[x1]};
            // The sums fit in 32 bits: four texels of at most 255 * 255 make 260100. With one
            // opaque red texel and three clear ones, a is 255 and r is 65025, so the result is
            // full red (65025 / 255) at alpha 63 (255 / 4).
            Uint32 a = 0, r = 0, g = 0, b = 0;
            for (Uint32 v : p) {
                const Uint32 va = v >> 24;
                a += va;
                r += ((v >> 16) & 0xFF) * va;
                g += ((v >> 8) & 0xFF) * va;
                b += (v & 0xFF) * va;
            }
            // Four clear texels have no colour to weigh, and dividing by their alpha sum would
            // divide by zero.
            if (a == 0) {
                dst[x] = 0;
                continue;
            }
            dst[x] = ((a / 4) << 24) | ((r / a) << 16) | ((g / a) << 8) | (b / a);
        }
    }
    return out;
}

// Both sides must stay at 8 or more. A 100 x 60 picture gets 50 x 30 and 25 x 15, then stops
// because 15 / 2 is 7. A 1024 x 1024 one ends at 16 x 16, its sixth level.
constexpr int kSmallestMip = 8;
constexpr int kMaxMipLevels = 6;

}  // namespace

void MakeGrayscale(SDL_Surface* s) {
    for (int y = 0; y < s->h; ++y) {
        Uint32* row = TexelRow(s, y);
        for (int x = 0; x < s->w; ++x) {
            const Uint32 p = row[x];
            const Uint32 r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            // The weights add up to 256, so the shift by 8 keeps white at 255 and the result
            // cannot spill into the next channel.
            const Uint32 l = (r * 77 + g * 150 + b * 29) >> 8;
            row[x] = (p & 0xFF000000u) | (l << 16) | (l << 8) | l;
        }
    }
}

namespace {
bool AllOpaque(const void* pixels, int w, int h, int pitch, Uint32 mask) {
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(pixels) + y * pitch);
        // ANDing a row together keeps the mask whole only if each texel has all its alpha bits
        // set. Testing once per row keeps the inner loop free of branches.
        Uint32 all = mask;
        for (int x = 0; x < w; ++x) all &= row[x];
        if (all != mask) return false;  // most sprites stop at their first row's corner
    }
    return true;
}
}  // namespace

bool IsOpaque(const SDL_Surface* s) {
    if (!s || !s->format) return false;
    if (s->format->Amask == 0) return true;
    // Texels are read as 32-bit words, so other pixel sizes with alpha are reported as not opaque.
    // That answer costs only blending, whereas a wrong yes would hide what lies beneath.
    if (s->format->BytesPerPixel != 4) return false;
    return AllOpaque(s->pixels, s->w, s->h, s->pitch, s->format->Amask);
}

TextureCache::TextureCache(SDL_Renderer* renderer) : m_renderer(renderer) {
    // Decides whether ReadKeptTexture may fill textures directly; on other renderers it returns
    // null at once and pixels travel through a surface.
    m_software = IsSoftwareRenderer(renderer);
    if (SDL_Surface* s = NewArgbSurface(1, 1)) {
        *TexelRow(s, 0) = 0xFFFFFFFFu;
        m_white = UploadTexture(m_renderer, s, false);
        SDL_FreeSurface(s);
    }
    constexpr int kDot = 32;
    if (SDL_Surface* s = NewArgbSurface(kDot, kDot)) {
        for (int y = 0; y < kDot; ++y) {
            for (int x = 0; x < kDot; ++x) {
                // Distances are taken from texel centres and scaled so that the edge of the square
                // lies at 1. The dot is solid up to 0.6 and fades linearly to nothing at 1, so at
                // 0.8 it is about half opaque.
                const float dx = (x + 0.5f) / kDot * 2 - 1, dy = (y + 0.5f) / kDot * 2 - 1;
                const float d = std::sqrt(dx * dx + dy * dy);
                const float a = d >= 1 ? 0 : (d < 0.6f ? 1 : 1 - (d - 0.6f) / 0.4f);
                // The colour stays white even where alpha is 0, so linear filtering at the rim
                // blends towards white and not black.
                TexelRow(s, y)[x] = (Uint32(a * 255 + 0.5f) << 24) | 0x00FFFFFFu;
            }
        }
        m_dot = UploadTexture(m_renderer, s, true);
        SDL_FreeSurface(s);
    }
    constexpr int kChecker = 16;
    if (SDL_Surface* s = NewArgbSurface(kChecker, kChecker)) {
        for (int y = 0; y < kChecker; ++y)
            for (int x = 0; x < kChecker; ++x)
                TexelRow(s, y)[x] = ((x / 4 + y / 4) % 2) ? 0xFFFF00FFu : 0xFF202020u;
        m_placeholder.texture = UploadTexture(m_renderer, s, false);
        // The grey variant is the same texture, so neither Grayscale nor Free may treat it as a
        // second one. Failed sprites get a copy of this whole entry, and all those copies share
        // the one texture.
        m_placeholder.gray = m_placeholder.texture;
        m_placeholder.id = m_placeholder.grayId = m_nextId++;
        m_placeholder.width = m_placeholder.height = kChecker;
        m_placeholder.placeholder = true;
        m_placeholder.opaque = true;
        SDL_FreeSurface(s);
    }
}

TextureCache::~TextureCache() {
    // Entries go first; the placeholder texture they may share is destroyed once, below, because
    // Free leaves placeholders alone.
    Clear();
    if (m_white) SDL_DestroyTexture(m_white);
    if (m_dot) SDL_DestroyTexture(m_dot);
    if (m_placeholder.texture) SDL_DestroyTexture(m_placeholder.texture);
}

void TextureCache::Free(Entry& e) {
    if (e.placeholder) return;
    for (const MipLevel& m : e.mips) SDL_DestroyTexture(m.texture);
    // When no grey variant could be made, gray points at the base texture, and destroying both
    // would free it twice.
    if (e.gray && e.gray != e.texture) SDL_DestroyTexture(e.gray);
    if (e.texture) SDL_DestroyTexture(e.texture);
    // The counts are unsigned: capping the subtraction keeps the total from wrapping round to a
    // huge value, which would make Collect empty the cache.
    m_bytes -= std::min(m_bytes, e.bytes);
    e = Entry{};
}

void TextureCache::Clear() {
    for (auto& [key, e] : m_entries) Free(e);
    m_entries.clear();
    m_bytes = 0;
}

void TextureCache::Collect() {
    if (m_bytes <= m_budget) return;
    // Oldest first; entries of this frame stay (the frame's draw list points at them).
    std::vector<std::pair<std::uint64_t, std::unordered_map<std::string, Entry>::iterator>> old;
    // Placeholder entries are passed over: they own no pixels, so dropping them would gain nothing
    // and would cause the missing file to be looked up again.
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it)
        if (!it->second.placeholder && it->second.lastUsed < m_frame)
            old.emplace_back(it->second.lastUsed, it);
    std::sort(old.begin(), old.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [used, it] : old) {
        if (m_bytes <= m_budget) break;
        Free(it->second);
        // Erasing from an unordered_map invalidates only the erased iterator, so the others held
        // in the list remain usable.
        m_entries.erase(it);
    }
}

TextureCache::Entry& TextureCache::Get(const Sprite& sprite) {
    if (!sprite.path.empty()) {  // found without a copy of the path: this runs for every quad
        auto it = m_entries.find(sprite.path);
        if (it != m_entries.end()) {
            it->second.lastUsed = m_frame;
            return it->second;
        }
    }
    // Generated sprites without a path are keyed by identity.
    std::string key =
        sprite.path.empty() ? fmt::format("#{}", static_cast<const void*>(&sprite)) : sprite.path;
    auto it = m_entries.find(key);
    if (it == m_entries.end()) it = m_entries.emplace(std::move(key), Load(sprite)).first;
    // Set after Load because a fresh entry carries 0 or the placeholder's value, and Collect would
    // take it for an old one. The returned reference survives later insertions, but not a Collect
    // or Clear that removes the entry.
    it->second.lastUsed = m_frame;
    return it->second;
}

bool TextureCache::KeepsRasters(Entry& e) {
    if (!m_rasterCache.enabled() || SpriteFormatOfPath(e.file) != SpriteFormat::Svg) return false;
    // A size above 0 marks the key as known; otherwise the file is read once to compute it, and
    // later calls stop here.
    if (e.source.size > 0) return true;
    std::string bytes, error;
    if (!ReadSpriteFile(e.file, bytes, error)) return false;
    e.source = SpriteRasterCache::Source::Of(bytes);
    return true;
}

SDL_Texture* TextureCache::ReadKeptTexture(Entry& e, int width, int height, int level,
                                           bool& opaque, bool& lookedFor) {
    lookedFor = false;
    if (!m_software || !m_rasterCache.enabled() || e.source.size == 0 || width <= 0 ||
        height <= 0 || SpriteFormatOfPath(e.file) != SpriteFormat::Svg)
        return nullptr;
    SDL_Texture* t = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888,
                                       SDL_TEXTUREACCESS_STREAMING, width, height);
    if (!t) return nullptr;
    void* pixels = nullptr;
    int pitch = 0;
    bool ok = SDL_LockTexture(t, nullptr, &pixels, &pitch) == 0;
    if (ok) {
        // Read gets a bare pointer and no pitch, so it can only fill rows without padding. With a
        // padded pitch lookedFor stays false, which tells the caller to try the cache again
        // through a surface.
        lookedFor = pitch == width * 4;
        ok = lookedFor && m_rasterCache.Read(e.source, width, height, level,
                                                     static_cast<std::uint32_t*>(pixels));
        if (ok) opaque = AllOpaque(pixels, width, height, pitch, 0xFF000000u);
        SDL_UnlockTexture(t);
    }
    if (!ok) {
        SDL_DestroyTexture(t);
        return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return t;
}

SDL_Surface* TextureCache::ReadSurface(Entry& e, int width, int height, std::string& error,
                                       bool keptLookedFor) {
    if (!m_rasterCache.enabled() || SpriteFormatOfPath(e.file) != SpriteFormat::Svg)
        return DecodeSpriteFile(e.file, width, height, error);
    // The sprite's key came with its header: a raster kept by an earlier start is read without
    // reading the SVG again.
    const bool tried = e.source.size > 0 && width > 0 && height > 0;
    // Skipped when ReadKeptTexture has just missed under the same key and size, which saves a
    // second useless lookup.
    if (tried && !keptLookedFor) {
        if (SDL_Surface* cached = m_rasterCache.Find(e.source, width, height)) return cached;
    }
    std::string bytes;
    if (!ReadSpriteFile(e.file, bytes, error)) return nullptr;
    const SpriteRasterCache::Source source = SpriteRasterCache::Source::Of(bytes);
    // The key from the sprite's header may no longer match the file. The fresh key replaces it, so
    // the lookup below is repeated only if the key changed or no lookup was possible before.
    const bool changed = source.hash != e.source.hash || source.size != e.source.size;
    e.source = source;
    // The raster size as the decoder would choose it: the asked size, else the file's own.
    int w = width, h = height;
    // If the SVG states no usable size, 0 x 0 skips the lookup and leaves the choice to the
    // decoder.
    if ((w <= 0 || h <= 0) && !ReadSvgSize(bytes, w, h)) w = h = 0;
    if (w > 0 && h > 0 && (!tried || changed)) {
        if (SDL_Surface* cached = m_rasterCache.Find(e.source, w, h)) return cached;
    }
    SDL_Surface* s = DecodeSpriteBytes(bytes, e.file, width, height, error);
    // Stored under the key of the bytes just decoded, so a changed file never lands under its
    // former key.
    if (s) m_rasterCache.Store(e.source, s);
    return s;
}

TextureCache::Entry TextureCache::Load(const Sprite& sprite) {
    const auto file = Resources::PathOf(sprite.path);
    if (!file || !sprite.exists) {
        if (sprite.exists)
            Log::WarnOnce("sdl-sprite:" + sprite.path,
                          fmt::format("sprite \"{}\" cannot be drawn (file not found): showing a "
                                      "placeholder",
                                      sprite.path));
        return m_placeholder;  // else the sprite loader already said so
    }
    Entry e;
    e.id = m_nextId++;
    e.file = *file;
    if (sprite.sourceSize > 0) e.source = {sprite.sourceHash, sprite.sourceSize};
    // The header gave the size the decoder will make: the pixels wait for a draw that needs
    // them (a background drawn at half size only ever needs its half-size copy).
    if (sprite.width > 0 && sprite.height > 0 && SpriteFormatOfPath(e.file) != SpriteFormat::Unknown) {
        e.width = sprite.width;
        e.height = sprite.height;
        e.pending = true;
        return e;
    }
    // With no size from the header, the picture is loaded at once so that Base can fill in width
    // and height, which callers and the mip levels rely on.
    e.pending = true;
    Base(e);
    return e;
}

SDL_Texture* TextureCache::Base(Entry& e) {
    if (!e.pending) return e.texture;
    // Cleared before the attempt, so a broken file is tried once and not on each draw.
    e.pending = false;
    const std::string name = e.file;
    std::string error = "file not found";
    bool opaque = false, lookedFor = false;
    SDL_Texture* t = ReadKeptTexture(e, e.width, e.height, 0, opaque, lookedFor);
    if (!t) {
        SDL_Surface* s = ReadSurface(e, e.width, e.height, error, lookedFor);
        // The header's size may already have been used for drawing or for mip levels, so pixels of
        // another size count as a broken file. An unknown size (0) accepts whatever was decoded.
        if (s && e.width > 0 && (s->w != e.width || s->h != e.height)) {
            error = "its size differs from its header's";
            SDL_FreeSurface(s);
            s = nullptr;
        }
        t = s ? UploadTexture(m_renderer, s, true) : nullptr;
        if (s && !t) error = SDL_GetError();
        if (!t) {
            if (s) SDL_FreeSurface(s);
            Log::WarnOnce("sdl-sprite:" + name,
                          fmt::format("sprite \"{}\" cannot be drawn ({}): showing a placeholder",
                                      name, error));
            // Smaller copies and the grey variant may exist before the full-size texture does.
            // They must go, and their bytes with them, before the entry is overwritten by the
            // placeholder.
            for (const MipLevel& m : e.mips) SDL_DestroyTexture(m.texture);
            if (e.gray) SDL_DestroyTexture(e.gray);
            m_bytes -= std::min(m_bytes, e.bytes);
            const std::uint64_t used = e.lastUsed;
            e = m_placeholder;
            e.lastUsed = used;
            return e.texture;
        }
        e.width = s->w;
        e.height = s->h;
        opaque = IsOpaque(s);
        SDL_FreeSurface(s);
    }
    e.texture = t;
    e.opaque = opaque;
    CountTexture(e, e.width, e.height);
    ++m_loads;
    return e.texture;
}

void TextureCache::CountTexture(Entry& e, int width, int height) {
    // Widened before multiplying so large sizes do not overflow int; 1024 x 512 counts as 2097152
    // bytes.
    const std::size_t bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    e.bytes += bytes;
    m_bytes += bytes;
}

SDL_Surface* TextureCache::LevelSurface(Entry& e, int level, std::string& error) {
    SDL_Surface* s = ReadSurface(e, e.width, e.height, error);
    for (int i = 0; i < level && s; ++i) {
        // HalveSurface reads 32-bit ARGB words, so a surface in another layout ends the chain with
        // null.
        if (s->format->format != SDL_PIXELFORMAT_ARGB8888) {
            SDL_FreeSurface(s);
            return nullptr;
        }
        SDL_Surface* half = HalveSurface(s);
        SDL_FreeSurface(s);
        s = half;
    }
    return s;
}

const std::vector<TextureCache::MipLevel>& TextureCache::Mips(Entry& e, int levels) {
    // An earlier call may have stopped early with fewer levels; asking for more resumes after the
    // last one held.
    if (e.mipsBuilt || e.placeholder || static_cast<int>(e.mips.size()) >= levels) return e.mips;
    std::string error;
    // The levels of an SVG are kept on disk with its raster; a PNG's are made anew.
    const bool cached = KeepsRasters(e);
    SDL_Surface* prev = nullptr;  // the level above, once at hand
    int level = static_cast<int>(e.mips.size());
    int w = level == 0 ? e.width : e.mips.back().width;
    int h = level == 0 ? e.height : e.mips.back().height;
    bool complete = true;
    bool making = !cached;  // once a level is made from pixels, the rest follow from it
    for (++level; level <= kMaxMipLevels && w / 2 >= kSmallestMip && h / 2 >= kSmallestMip;
         ++level) {
        // For a 100 x 60 SVG with kept rasters and levels = 1, the 50 x 30 copy is read and the
        // loop stops before 25 x 15. Once a level had to be made, the loop goes on to the end,
        // because its pixels are at hand for the next.
        if (!making && level > levels) {
            complete = false;  // the rest wait for a draw that needs them
            break;
        }
        bool opaque = false, lookedFor = false;
        if (SDL_Texture* kept = ReadKeptTexture(e, w / 2, h / 2, level, opaque, lookedFor)) {
            if (prev) SDL_FreeSurface(prev);
            prev = nullptr;  // a level further down that is not kept starts again from the top
            e.mips.push_back({kept, w / 2, h / 2, m_nextId++, opaque});
            CountTexture(e, w / 2, h / 2);
            w /= 2;
            h /= 2;
            continue;
        }
        SDL_Surface* s =
            cached && !lookedFor ? m_rasterCache.Find(e.source, w / 2, h / 2, level) : nullptr;
        if (!s) {
            making = true;
            // After levels read straight into textures there is no surface to halve, so the level
            // above is rebuilt from the full-size pixels.
            if (!prev) prev = LevelSurface(e, level - 1, error);
            if (!prev || prev->format->format != SDL_PIXELFORMAT_ARGB8888) break;
            s = HalveSurface(prev);
            if (!s) break;
            if (cached) m_rasterCache.Store(e.source, s, level);
        }
        if (prev) SDL_FreeSurface(prev);
        prev = s;
        SDL_Texture* t = UploadTexture(m_renderer, s, true);
        if (!t) break;
        e.mips.push_back({t, s->w, s->h, m_nextId++, IsOpaque(s)});
        CountTexture(e, s->w, s->h);
        w = s->w;
        h = s->h;
    }
    if (prev) SDL_FreeSurface(prev);
    // Only the deliberate early stop leaves this false. A level that could not be made also ends
    // the work, and later calls return what exists.
    e.mipsBuilt = complete;
    return e.mips;
}

SDL_Texture* TextureCache::Grayscale(Entry& entry) {
    if (entry.gray) return entry.gray;
    if (entry.placeholder) return entry.texture;
    std::string error;
    const int w = entry.width, h = entry.height;
    // The pixels are read again from the file or raster cache, as they are not kept in memory
    // after an upload. A sprite drawn only in grey therefore never loads its coloured texture.
    SDL_Surface* s = ReadSurface(entry, w, h, error);
    if (!s) {
        entry.gray = Base(entry);
        // Sharing the id along with the texture lets signatures see them as one. No bytes are
        // added, since nothing new was made.
        entry.grayId = entry.id;
        return entry.gray;
    }
    MakeGrayscale(s);
    entry.gray = UploadTexture(m_renderer, s, true);
    SDL_FreeSurface(s);
    if (!entry.gray) {
        entry.gray = Base(entry);
        entry.grayId = entry.id;
        return entry.gray;
    }
    entry.grayId = m_nextId++;
    CountTexture(entry, w, h);
    return entry.gray;
}

}  // namespace engine::sdl
