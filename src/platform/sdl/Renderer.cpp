// Drawing the walk's quads through SDL_RenderCopy(Ex), and its fills, particles and lines as
// geometry.
#include "platform/sdl/Renderer.h"

#include "platform/Scene.h"
#include "platform/Sprite.h"
#include "platform/Text.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine::sdl {

namespace {

constexpr float kRadToDeg = 57.29577951f;

Uint8 ToByte(float v) { return static_cast<Uint8>(std::lround(Mathf::Clamp01(v) * 255.0f)); }

SDL_Color ToSdlColor(Color c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

// FNV-1a over raw values.
struct SignatureHash {
    std::uint64_t h = 1469598103934665603ull;
    void Bytes(const void* p, std::size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (std::size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    }
    template <class T>
    void Add(const T& v) {
        Bytes(&v, sizeof v);
    }
};

constexpr std::uint64_t kScaledKeepExecutions = 90;
constexpr int kMaxScaledPixels = 512 * 512;
constexpr std::size_t kMaxScaledCopies = 4096;
constexpr int kMaxCopiesPerFrame = 48;
}  // namespace

Renderer::Renderer(SDL_Renderer* renderer)
    : m_renderer(renderer), m_textures(renderer), m_texts(renderer, m_rasterizer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) == 0)
        m_software = (info.flags & SDL_RENDERER_SOFTWARE) != 0 ||
                     (info.name && std::strcmp(info.name, "software") == 0);
}

Renderer::~Renderer() {
    for (auto& [key, e] : m_scaled) SDL_DestroyTexture(e.texture);
}

SDL_Texture* Renderer::ScaledCopy(const Cmd& c, int w, int h, int quarterDegrees, int& outW,
                                  int& outH) {
    const std::uint32_t rgba =
        (std::uint32_t(c.r) << 24) | (std::uint32_t(c.g) << 16) | (std::uint32_t(c.b) << 8) | c.a;
    const ScaledKey key{c.textureId, c.sx, c.sy, c.sw, c.sh, w, h, quarterDegrees, rgba};
    auto it = m_scaled.find(key);
    if (it != m_scaled.end()) {
        it->second.lastUsed = m_executions;
        outW = it->second.width;
        outH = it->second.height;
        return it->second.texture;
    }
    // A budget per frame: a fade or a zoom makes a new key every frame, drawn directly instead.
    if (m_scaled.size() >= kMaxScaledCopies || ++m_copiesThisFrame > kMaxCopiesPerFrame)
        return nullptr;
    if (m_scaledBytes + static_cast<std::size_t>(w) * h * 4 > scaledBudget) {
        CollectScaled(true);
        if (m_scaledBytes + static_cast<std::size_t>(w) * h * 4 > scaledBudget) return nullptr;
    }
    const double angle = quarterDegrees / 4.0;
    const double rad = angle / kRadToDeg;
    outW = w;
    outH = h;
    if (quarterDegrees != 0) {
        outW = static_cast<int>(
                   std::ceil(std::fabs(w * std::cos(rad)) + std::fabs(h * std::sin(rad)))) +
               2;
        outH = static_cast<int>(
                   std::ceil(std::fabs(w * std::sin(rad)) + std::fabs(h * std::cos(rad)))) +
               2;
    }
    SDL_Texture* t = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888,
                                       SDL_TEXTUREACCESS_TARGET, outW, outH);
    if (!t) return nullptr;
    SDL_SetRenderTarget(m_renderer, t);
    m_targetSwitched = true;
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 0);
    SDL_RenderClear(m_renderer);
    SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(c.texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(c.texture, c.a);
    const SDL_Rect src{c.sx, c.sy, c.sw, c.sh};
    if (quarterDegrees == 0) {
        SDL_RenderCopy(m_renderer, c.texture, &src, nullptr);
    } else {
        const SDL_Rect dst{(outW - w) / 2, (outH - h) / 2, w, h};
        SDL_RenderCopyEx(m_renderer, c.texture, &src, &dst, angle, nullptr, SDL_FLIP_NONE);
    }
    SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
    SDL_SetRenderTarget(m_renderer, nullptr);
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    m_scaled.emplace(key, ScaledEntry{t, outW, outH, m_executions});
    m_scaledBytes += static_cast<std::size_t>(outW) * outH * 4;
    return t;
}

void Renderer::CollectScaled(bool overBudget) {
    for (auto it = m_scaled.begin(); it != m_scaled.end();) {
        // Over the budget, every copy not drawn in this frame goes.
        const std::uint64_t keep = overBudget ? 0 : kScaledKeepExecutions;
        if (it->second.lastUsed + keep < m_executions) {
            SDL_DestroyTexture(it->second.texture);
            m_scaledBytes -= std::min(
                m_scaledBytes, static_cast<std::size_t>(it->second.width) * it->second.height * 4);
            it = m_scaled.erase(it);
        } else {
            ++it;
        }
    }
}

DrawTexture Renderer::SpriteTexture(const Sprite* sprite, bool gray) {
    DrawTexture t;
    if (!sprite) {
        t.handle = reinterpret_cast<std::uintptr_t>(m_textures.white());
        t.id = 1;
        return t;
    }
    TextureCache::Entry& e = m_textures.Get(*sprite);
    if (gray) {
        SDL_Texture* g = m_textures.Grayscale(e);
        t.handle = reinterpret_cast<std::uintptr_t>(g);
        t.id = e.grayId;
    } else {
        // The entry's texture may still be null: it is loaded on the first draw that needs it.
        t.handle = reinterpret_cast<std::uintptr_t>(e.texture);
        t.id = e.id;
        t.detail = &e;
    }
    t.width = float(e.width);
    t.height = float(e.height);
    t.placeholder = e.placeholder;
    return t;
}

DrawTexture Renderer::DotTexture() {
    DrawTexture t;
    t.handle = reinterpret_cast<std::uintptr_t>(m_textures.dot());
    t.id = t.handle;
    t.width = t.height = 32;
    return t;
}

DrawTexture Renderer::TextTexture(const Text& text, Rect rect) {
    const TextCache::Raster& raster = m_texts.Get(text, m_walk.scale(), rect.size(), m_walk.frame());
    DrawTexture t;
    if (!raster.texture) {
        t.width = t.height = 0;
        return t;
    }
    t.handle = reinterpret_cast<std::uintptr_t>(raster.texture);
    t.id = raster.serial | (1ull << 63);
    t.width = float(raster.width);
    t.height = float(raster.height);
    return t;
}

std::uint64_t Renderer::Build(Scene& scene, PixelRect viewport, PixelRect output) {
    m_cmds.clear();
    m_vertices.clear();
    m_indices.clear();
    m_viewport = viewport;
    m_output = output;
    m_textures.BeginFrame(scene.time().frameCount);
    m_walk.Run(scene, viewport, *this);
    return Signature();
}

void Renderer::Quad(const DrawQuad& q) {
    auto* texture = reinterpret_cast<SDL_Texture*>(q.texture.handle);
    auto* entry = static_cast<TextureCache::Entry*>(const_cast<void*>(q.texture.detail));
    if (!texture && !entry) return;
    const Matrix2D& m = q.matrix;
    const Rect& local = q.local;
    Rect src = q.src;
    const bool flipX = q.flipX, flipY = q.flipY;
    const float sx = std::sqrt(m.a * m.a + m.b * m.b);
    const float sy = std::sqrt(m.c * m.c + m.d * m.d);
    if (sx <= 1e-6f || sy <= 1e-6f) return;
    const PixelRect& cr = m_walk.clip(q.clip);
    const SDL_Color col = ToSdlColor(q.color);
    const float texW = q.texture.width, texH = q.texture.height;
    if (flipX) src.x = texW - src.x - src.width;
    if (flipY) src.y = texH - src.y - src.height;

    const float det = m.a * m.d - m.b * m.c;
    const float skew = std::fabs(m.a * m.c + m.b * m.d) / (sx * sy);
    if (skew > 1e-3f) {
        // Sheared by a parent's non-uniform scale under rotation: draw the exact quad.
        if (!texture) texture = m_textures.Base(*entry);
        if (!texture) return;
        const int first = static_cast<int>(m_vertices.size());
        const float u0 = src.x / texW, u1 = (src.x + src.width) / texW;
        const float v0 = src.y / texH, v1 = (src.y + src.height) / texH;
        const Vector2 corners[4] = {{local.x, local.y + local.height},
                                    {local.x + local.width, local.y + local.height},
                                    {local.x + local.width, local.y},
                                    {local.x, local.y}};
        const float us[4] = {flipX ? u1 : u0, flipX ? u0 : u1, flipX ? u0 : u1, flipX ? u1 : u0};
        const float vs[4] = {flipY ? v1 : v0, flipY ? v1 : v0, flipY ? v0 : v1, flipY ? v0 : v1};
        for (int i = 0; i < 4; ++i) {
            const Vector2 p = m_walk.ToScreen(m.MultiplyPoint(corners[i]));
            m_vertices.push_back({{p.x, p.y}, col, {us[i], vs[i]}});
        }
        const int firstIndex = static_cast<int>(m_indices.size());
        for (int i : {0, 1, 2, 0, 2, 3}) m_indices.push_back(i);
        PushGeometry(texture, entry ? entry->id : q.texture.id, first, firstIndex, q.clip);
        return;
    }

    const float k = m_walk.scale();
    const Vector2 centre = m_walk.ToScreen(m.MultiplyPoint(local.center()));
    const float w = local.width * sx * k, h = local.height * sy * k;
    const float radius = 0.5f * (w + h);
    if (centre.x + radius < cr.x || centre.x - radius > cr.x + cr.w || centre.y + radius < cr.y ||
        centre.y - radius > cr.y + cr.h)
        return;  // off screen or clipped away
    Cmd cmd;
    cmd.texture = texture;
    cmd.textureId = q.texture.id;
    // Shrunk to under half: sample the box-filtered level at most twice the drawn size, so the
    // edges stay smooth instead of stair-stepped. Patches from different levels would not meet
    // at their seams: slices keep level 0.
    if (entry && !q.slicePatch && w > 0 && h > 0 &&
        std::min(src.width / w, src.height / h) >= 2) {
        const auto& mips = m_textures.Mips(*entry);
        const float shrink = std::min(src.width / w, src.height / h);
        int level = 0;
        while (level < static_cast<int>(mips.size()) && shrink >= float(2 << level)) ++level;
        if (level > 0) {
            const TextureCache::MipLevel& mip = mips[static_cast<std::size_t>(level - 1)];
            const float kx = float(mip.width) / texW;
            const float ky = float(mip.height) / texH;
            src = {src.x * kx, src.y * ky, src.width * kx, src.height * ky};
            cmd.texture = mip.texture;
            cmd.textureId = mip.id;
        }
    }
    if (!cmd.texture) {
        cmd.texture = m_textures.Base(*entry);
        cmd.textureId = entry->id;  // an entry that failed to load is the placeholder now
        if (!cmd.texture) return;
    }
    cmd.sx = static_cast<int>(std::lround(src.x));
    cmd.sy = static_cast<int>(std::lround(src.y));
    cmd.sw = std::max(1, static_cast<int>(std::lround(src.x + src.width)) - cmd.sx);
    cmd.sh = std::max(1, static_cast<int>(std::lround(src.y + src.height)) - cmd.sy);
    cmd.dw = w;
    cmd.dh = h;
    cmd.dx = centre.x - w * 0.5f;
    cmd.dy = centre.y - h * 0.5f;
    float angle = -std::atan2(m.b, m.a) * kRadToDeg;
    if (std::fabs(angle) < 0.01f) angle = 0;
    int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    if (det < 0) flip ^= SDL_FLIP_VERTICAL;  // a mirroring transform, expressed as a y flip
    if (std::fabs(std::fabs(angle) - 180) < 0.01f &&
        flip == (SDL_FLIP_HORIZONTAL | SDL_FLIP_VERTICAL)) {
        angle = 0;
        flip = 0;
    }
    cmd.angle = angle;
    cmd.flip = static_cast<std::uint8_t>(flip);
    cmd.r = col.r;
    cmd.g = col.g;
    cmd.b = col.b;
    cmd.a = col.a;
    cmd.clip = q.clip;
    m_cmds.push_back(cmd);
}

void Renderer::Triangles(const DrawTexture* texture, const DrawVertex* vertices, int vertexCount,
                         const int* indices, int indexCount, int clip) {
    const int first = static_cast<int>(m_vertices.size());
    const int firstIndex = static_cast<int>(m_indices.size());
    for (int i = 0; i < vertexCount; ++i) {
        const DrawVertex& v = vertices[i];
        m_vertices.push_back({{v.x, v.y}, {v.r, v.g, v.b, v.a}, {v.u, v.v}});
    }
    m_indices.insert(m_indices.end(), indices, indices + indexCount);
    SDL_Texture* t = nullptr;
    std::uint64_t id = 0;
    if (texture) {
        t = reinterpret_cast<SDL_Texture*>(texture->handle);
        id = texture->id;
        if (auto* entry = static_cast<TextureCache::Entry*>(const_cast<void*>(texture->detail))) {
            if (!t) t = m_textures.Base(*entry);
            id = entry->id;
        }
    }
    PushGeometry(t, id, first, firstIndex, clip);
}

void Renderer::PushGeometry(SDL_Texture* texture, std::uint64_t textureId, int firstVertex,
                            int firstIndex, int clip) {
    Cmd cmd;
    cmd.texture = texture;
    cmd.textureId = textureId;
    cmd.clip = clip;
    cmd.firstVertex = firstVertex;
    cmd.vertexCount = static_cast<int>(m_vertices.size()) - firstVertex;
    cmd.firstIndex = firstIndex;
    cmd.indexCount = static_cast<int>(m_indices.size()) - firstIndex;
    if (cmd.vertexCount > 0 && cmd.indexCount > 0) m_cmds.push_back(cmd);
}

std::uint64_t Renderer::Signature() const {
    SignatureHash h;
    h.Add(m_viewport);
    h.Add(m_output);
    for (const Cmd& c : m_cmds) {
        h.Add(c.textureId);
        h.Add(c.sx);
        h.Add(c.sy);
        h.Add(c.sw);
        h.Add(c.sh);
        h.Add(c.dx);
        h.Add(c.dy);
        h.Add(c.dw);
        h.Add(c.dh);
        h.Add(c.angle);
        h.Add(c.flip);
        h.Add(c.r);
        h.Add(c.g);
        h.Add(c.b);
        h.Add(c.a);
        const PixelRect& cr = m_walk.clip(c.clip);
        h.Add(cr);
        h.Add(c.vertexCount);
        for (int i = 0; i < c.vertexCount; ++i)
            h.Add(m_vertices[static_cast<std::size_t>(c.firstVertex + i)]);
    }
    h.Add(background);
    return h.h;
}

void Renderer::Execute() {
    SDL_RenderSetClipRect(m_renderer, nullptr);
    const SDL_Color bg = ToSdlColor(background);
    const SDL_Rect vp{m_viewport.x, m_viewport.y, m_viewport.w, m_viewport.h};
    if (vp.x > 0 || vp.y > 0 || vp.w < m_output.w || vp.h < m_output.h) {
        SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);  // the bars
        SDL_RenderClear(m_renderer);
        SDL_SetRenderDrawColor(m_renderer, bg.r, bg.g, bg.b, 255);
        SDL_RenderFillRect(m_renderer, &vp);
    } else {
        SDL_SetRenderDrawColor(m_renderer, bg.r, bg.g, bg.b, 255);
        SDL_RenderClear(m_renderer);
    }
    int currentClip = -1;
    m_copiesThisFrame = 0;
    for (const Cmd& c : m_cmds) {
        if (c.clip != currentClip) {
            const PixelRect& cr = m_walk.clip(c.clip);
            const SDL_Rect r{cr.x, cr.y, cr.w, cr.h};
            SDL_RenderSetClipRect(m_renderer, &r);
            currentClip = c.clip;
        }
        if (m_walk.clip(c.clip).w <= 0) continue;
        if (c.vertexCount > 0) {
            if (c.texture) {
                SDL_SetTextureColorMod(c.texture, 255, 255, 255);
                SDL_SetTextureAlphaMod(c.texture, 255);
            }
            SDL_RenderGeometry(m_renderer, c.texture, m_vertices.data() + c.firstVertex,
                               c.vertexCount, m_indices.data() + c.firstIndex, c.indexCount);
            continue;
        }
        const SDL_Rect src{c.sx, c.sy, c.sw, c.sh};
        const SDL_FRect dst{c.dx, c.dy, c.dw, c.dh};
        if (m_software && c.texture == m_textures.white() && c.flip == 0 &&
            std::fabs(c.angle) < 0.001f) {
            // Software: a plain colour (an image without a sprite, e.g. a popup's dimming) is a
            // blended fill; scaling the 1 x 1 white texture over the screen took milliseconds.
            SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(m_renderer, c.r, c.g, c.b, c.a);
            const SDL_FRect fill{c.dx, c.dy, c.dw, c.dh};
            SDL_RenderFillRectF(m_renderer, &fill);
            continue;
        }
        if (m_software && c.flip == 0) {
            // Software: draw a cached copy already scaled, rotated and tinted, with a plain blit.
            const int w = static_cast<int>(std::lround(c.dw)),
                      h = static_cast<int>(std::lround(c.dh));
            if (w <= 0 || h <= 0) continue;
            const bool plain = c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255;
            const int quarter = static_cast<int>(std::lround(c.angle * 4)) % 1440;
            if ((w != c.sw || h != c.sh || !plain || quarter != 0) && w * h <= kMaxScaledPixels) {
                int cw = 0, ch = 0;
                if (SDL_Texture* copy = ScaledCopy(c, w, h, quarter, cw, ch)) {
                    if (m_targetSwitched) {  // making the copy switched targets: clip again
                        const PixelRect& cr = m_walk.clip(c.clip);
                        const SDL_Rect clipRect{cr.x, cr.y, cr.w, cr.h};
                        SDL_RenderSetClipRect(m_renderer, &clipRect);
                        m_targetSwitched = false;
                    }
                    SDL_SetTextureColorMod(copy, 255, 255, 255);
                    SDL_SetTextureAlphaMod(copy, 255);
                    const float cx = c.dx + c.dw * 0.5f, cy = c.dy + c.dh * 0.5f;
                    const SDL_Rect to{static_cast<int>(std::lround(cx - cw * 0.5f)),
                                      static_cast<int>(std::lround(cy - ch * 0.5f)), cw, ch};
                    SDL_RenderCopy(m_renderer, copy, nullptr, &to);
                    continue;
                }
            }
        }
        SDL_SetTextureColorMod(c.texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(c.texture, c.a);
        if (c.angle == 0 && c.flip == 0) {
            SDL_RenderCopyF(m_renderer, c.texture, &src, &dst);
        } else {
            SDL_RenderCopyExF(m_renderer, c.texture, &src, &dst, c.angle, nullptr,
                              static_cast<SDL_RendererFlip>(c.flip));
        }
    }
    SDL_RenderSetClipRect(m_renderer, nullptr);
    ++m_executions;
    if (m_executions % 30 == 0) CollectScaled();
}

}  // namespace engine::sdl
