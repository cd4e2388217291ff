// Sprite textures (decoded by SpriteDecoder) and generated textures.
#include "platform/sdl/TextureCache.h"

#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Sprite.h"
#include "platform/sdl/SpriteDecoder.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine::sdl {

namespace {

SDL_Surface* NewArgbSurface(int w, int h) {
    return SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
}

Uint32* TexelRow(SDL_Surface* s, int y) {
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
}

SDL_Texture* UploadTexture(SDL_Renderer* r, SDL_Surface* s, bool smooth) {
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
    if (!t) return nullptr;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    return t;
}

// Half size with a 2 x 2 box filter; colours weighted by alpha, so transparent texels do not
// darken the edges.
SDL_Surface* HalveSurface(SDL_Surface* s) {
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
            Uint32 a = 0, r = 0, g = 0, b = 0;
            for (Uint32 v : p) {
                const Uint32 va = v >> 24;
                a += va;
                r += ((v >> 16) & 0xFF) * va;
                g += ((v >> 8) & 0xFF) * va;
                b += (v & 0xFF) * va;
            }
            if (a == 0) {
                dst[x] = 0;
                continue;
            }
            dst[x] = ((a / 4) << 24) | ((r / a) << 16) | ((g / a) << 8) | (b / a);
        }
    }
    return out;
}

constexpr int kSmallestMip = 8;
constexpr int kMaxMipLevels = 6;

}  // namespace

void MakeGrayscale(SDL_Surface* s) {
    for (int y = 0; y < s->h; ++y) {
        Uint32* row = TexelRow(s, y);
        for (int x = 0; x < s->w; ++x) {
            const Uint32 p = row[x];
            const Uint32 r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            const Uint32 l = (r * 77 + g * 150 + b * 29) >> 8;
            row[x] = (p & 0xFF000000u) | (l << 16) | (l << 8) | l;
        }
    }
}

TextureCache::TextureCache(SDL_Renderer* renderer) : m_renderer(renderer) {
    if (SDL_Surface* s = NewArgbSurface(1, 1)) {
        *TexelRow(s, 0) = 0xFFFFFFFFu;
        m_white = UploadTexture(m_renderer, s, false);
        SDL_FreeSurface(s);
    }
    constexpr int kDot = 32;
    if (SDL_Surface* s = NewArgbSurface(kDot, kDot)) {
        for (int y = 0; y < kDot; ++y) {
            for (int x = 0; x < kDot; ++x) {
                const float dx = (x + 0.5f) / kDot * 2 - 1, dy = (y + 0.5f) / kDot * 2 - 1;
                const float d = std::sqrt(dx * dx + dy * dy);
                const float a = d >= 1 ? 0 : (d < 0.6f ? 1 : 1 - (d - 0.6f) / 0.4f);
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
        m_placeholder.gray = m_placeholder.texture;
        m_placeholder.width = m_placeholder.height = kChecker;
        m_placeholder.placeholder = true;
        SDL_FreeSurface(s);
    }
}

TextureCache::~TextureCache() {
    Clear();
    if (m_white) SDL_DestroyTexture(m_white);
    if (m_dot) SDL_DestroyTexture(m_dot);
    if (m_placeholder.texture) SDL_DestroyTexture(m_placeholder.texture);
}

void TextureCache::Clear() {
    for (auto& [key, e] : m_entries) {
        if (e.placeholder) continue;
        for (const MipLevel& m : e.mips) SDL_DestroyTexture(m.texture);
        if (e.gray && e.gray != e.texture) SDL_DestroyTexture(e.gray);
        if (e.texture) SDL_DestroyTexture(e.texture);
    }
    m_entries.clear();
}

TextureCache::Entry& TextureCache::Get(const Sprite& sprite) {
    // Generated sprites without a path are keyed by identity.
    std::string key =
        sprite.path.empty() ? fmt::format("#{}", static_cast<const void*>(&sprite)) : sprite.path;
    auto it = m_entries.find(key);
    if (it != m_entries.end()) return it->second;
    return m_entries.emplace(std::move(key), Load(sprite)).first->second;
}

SDL_Surface* TextureCache::ReadSurface(const std::string& file, int width, int height,
                                       std::string& error) {
    return DecodeSpriteFile(file, width, height, error);
}

TextureCache::Entry TextureCache::Load(const Sprite& sprite) {
    const auto file = Resources::PathOf(sprite.path);
    std::string error = "file not found";
    SDL_Surface* s = nullptr;
    if (file && sprite.exists) s = ReadSurface(*file, sprite.width, sprite.height, error);
    if (!s) {
        if (!sprite.exists) return m_placeholder;  // the sprite loader already said so
        Log::WarnOnce("sdl-sprite:" + sprite.path,
                      fmt::format("sprite \"{}\" cannot be drawn ({}): showing a placeholder",
                                  sprite.path, error));
        return m_placeholder;
    }
    Entry e;
    e.texture = UploadTexture(m_renderer, s, true);
    e.width = s->w;
    e.height = s->h;
    e.file = *file;
    SDL_Surface* level = s;
    while (e.texture && level->format->format == SDL_PIXELFORMAT_ARGB8888 &&
           level->w / 2 >= kSmallestMip && level->h / 2 >= kSmallestMip &&
           static_cast<int>(e.mips.size()) < kMaxMipLevels) {
        SDL_Surface* half = HalveSurface(level);
        if (level != s) SDL_FreeSurface(level);
        level = half;
        if (!half) break;
        SDL_Texture* t = UploadTexture(m_renderer, half, true);
        if (!t) break;
        e.mips.push_back({t, half->w, half->h});
    }
    if (level && level != s) SDL_FreeSurface(level);
    SDL_FreeSurface(s);
    if (!e.texture) {
        Log::WarnOnce("sdl-sprite:" + sprite.path,
                      fmt::format("sprite \"{}\" cannot be uploaded ({}): showing a placeholder",
                                  sprite.path, SDL_GetError()));
        return m_placeholder;
    }
    return e;
}

SDL_Texture* TextureCache::Grayscale(Entry& entry) {
    if (entry.gray) return entry.gray;
    std::string error;
    int w = 0, h = 0;
    SDL_QueryTexture(entry.texture, nullptr, nullptr, &w, &h);
    SDL_Surface* s = ReadSurface(entry.file, w, h, error);
    if (!s) {
        entry.gray = entry.texture;
        return entry.gray;
    }
    MakeGrayscale(s);
    entry.gray = UploadTexture(m_renderer, s, true);
    SDL_FreeSurface(s);
    if (!entry.gray) entry.gray = entry.texture;
    return entry.gray;
}

}  // namespace engine::sdl
