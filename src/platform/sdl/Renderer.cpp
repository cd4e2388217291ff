// Drawing the walk's quads through SDL_RenderCopy(Ex), and its fills, particles and lines as
// geometry.
#include "platform/sdl/Renderer.h"

#include "platform/Fnv1a.h"
#include "platform/Scene.h"
#include "platform/Sprite.h"
#include "platform/Text.h"
#include "platform/sdl/SoftBlit.h"
#include "platform/sdl/SoftwareRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine::sdl {

namespace {

constexpr float kRadToDeg = 57.29577951f;

// std::lround's result (halves away from zero) without the library call, which showed in the
// draw list's profile: truncation and the fraction left are exact below 2^23.
int Round(float v) {
    if (!(std::fabs(v) < 8388608.0f)) return static_cast<int>(std::lround(v));
    int r = static_cast<int>(v);
    const float rest = v - static_cast<float>(r);
    if (rest >= 0.5f) ++r;
    if (rest <= -0.5f) --r;
    return r;
}

Uint8 ToByte(float v) { return static_cast<Uint8>(Round(Mathf::Clamp01(v) * 255.0f)); }

SDL_Color ToSdlColor(Color c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

// FNV-1a over raw values.
struct SignatureHash {
    std::uint64_t h = kFnv1a64Basis;
    template <class T>
    void Add(const T& v) {
        h = Fnv1a64(&v, sizeof v, h);
    }
};

// A copy drawn in a few frames only (a size a tween passes through) goes after 90 drawn frames
// without use; one drawn in many (a screen at rest) stays until the budget needs its room, so
// a screen shown again does not make its copies again during its opening.
constexpr std::uint64_t kScaledKeepExecutions = 90;
constexpr std::uint32_t kRestingUses = 10;
constexpr std::size_t kMaxScaledCopies = 4096;
constexpr int kMaxCopiesPerFrame = 48;

// An upright copy spans its destination's edges rounded, so pictures that meet (the patches of
// a sliced frame) meet on whole pixels too; a copy sized from the rounded width and placed by
// its rounded centre left a row or column open at some scales. A rotated one is centred.
bool UprightCopy(float angle) { return Round(angle * 4) % 1440 == 0; }
void CopyPlace(float dx, float dy, float dw, float dh, float angle, int copyW, int copyH, int& x,
               int& y) {
    if (UprightCopy(angle)) {
        x = Round(dx);
        y = Round(dy);
        return;
    }
    x = Round(dx + dw * 0.5f - copyW * 0.5f);
    y = Round(dy + dh * 0.5f - copyH * 0.5f);
}
}  // namespace

Renderer::Renderer(SDL_Renderer* renderer)
    : m_renderer(renderer), m_textures(renderer), m_texts(renderer, m_rasterizer) {
    m_software = IsSoftwareRenderer(renderer);
}

Renderer::~Renderer() {
    for (auto& [key, e] : m_scaled) FreeScaled(e);
    FreeFrameCopies();
}

Renderer::Copy Renderer::CopySize(std::size_t i) const {
    if (m_copies[i] || !m_wanted[i].frameOnly) return m_copies[i];
    // A copy made later in the frame: its drawn size (only upright ones count as covers).
    Copy size;
    size.width = m_wanted[i].w;
    size.height = m_wanted[i].h;
    return size;
}

Renderer::Copy Renderer::CopyOf(ScaledEntry& e) {
    Copy copy{nullptr, nullptr, e.width, e.height};
    if (m_fillTarget && e.pixels) {
        copy.pixels = e.pixels;
        return copy;
    }
    if (!e.texture && e.pixels) {
        e.texture = SDL_CreateTextureFromSurface(m_renderer, e.pixels);
        if (!e.texture) return {};
        SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
        m_scaledBytes += static_cast<std::size_t>(e.width) * e.height * 4;
    }
    copy.texture = e.texture;
    return copy;
}

void Renderer::FreeScaled(ScaledEntry& e) {
    const std::size_t bytes = static_cast<std::size_t>(e.width) * e.height * 4;
    for (bool held : {e.texture != nullptr, e.pixels != nullptr})
        if (held) m_scaledBytes -= std::min(m_scaledBytes, bytes);
    if (e.texture) SDL_DestroyTexture(e.texture);
    if (e.pixels) SDL_FreeSurface(e.pixels);
    e.texture = nullptr;
    e.pixels = nullptr;
}

Renderer::Copy Renderer::ScaledCopy(const Cmd& c, int w, int h, int quarterDegrees) {
    const std::uint32_t rgba =
        (std::uint32_t(c.r) << 24) | (std::uint32_t(c.g) << 16) | (std::uint32_t(c.b) << 8) | c.a;
    const ScaledKey key{c.textureId, c.sx, c.sy, c.sw, c.sh, w, h, quarterDegrees, rgba};
    auto it = m_scaled.find(key);
    if (it != m_scaled.end()) {
        if (it->second.lastUsed != m_executions) ++it->second.uses;
        it->second.lastUsed = m_executions;
        return CopyOf(it->second);
    }
    // A budget per frame: a fade or a zoom makes a new key every frame, drawn directly instead.
    // Past the budgets, copies not drawn this frame make room.
    if (m_scaled.size() >= kMaxScaledCopies) CollectScaled(true);
    if (m_scaled.size() >= kMaxScaledCopies) return {};
    if (++m_copiesThisFrame > kMaxCopiesPerFrame) return {};
    if (m_scaledBytes + static_cast<std::size_t>(w) * h * 4 > scaledBudget) {
        CollectScaled(true);
        if (m_scaledBytes + static_cast<std::size_t>(w) * h * 4 > scaledBudget) return {};
    }
    ScaledEntry made;
    if (!MakeScaled(c, w, h, quarterDegrees, made)) return {};
    made.lastUsed = m_executions;
    ScaledEntry& e = m_scaled.emplace(key, made).first->second;
    m_scaledBytes += static_cast<std::size_t>(e.width) * e.height * 4;
    return CopyOf(e);
}

bool Renderer::MakeScaled(const Cmd& c, int w, int h, int quarterDegrees, ScaledEntry& out) {
    const double angle = quarterDegrees / 4.0;
    const double rad = angle / kRadToDeg;
    int outW = w, outH = h;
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
    if (!t) return false;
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
    // Blitted by hand, the copy needs its pixels only.
    SDL_Surface* pixels = nullptr;
    if (m_fillTarget) {
        pixels = SDL_CreateRGBSurfaceWithFormat(0, outW, outH, 32, SDL_PIXELFORMAT_ARGB8888);
        if (pixels && SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888,
                                           pixels->pixels, pixels->pitch) != 0) {
            SDL_FreeSurface(pixels);
            pixels = nullptr;
        }
    }
    SDL_SetRenderTarget(m_renderer, nullptr);
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    if (pixels) {
        SDL_DestroyTexture(t);
        t = nullptr;
    }
    out = ScaledEntry{t, pixels, outW, outH, m_executions, 1};
    return true;
}

void Renderer::CollectScaled(bool overBudget) {
    for (auto it = m_scaled.begin(); it != m_scaled.end();) {
        // Over the budget, every copy not drawn in this frame goes.
        const bool resting = it->second.uses >= kRestingUses;
        const std::uint64_t keep = overBudget ? 0 : kScaledKeepExecutions;
        if (it->second.lastUsed + keep < m_executions && (overBudget || !resting)) {
            FreeScaled(it->second);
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
    bool opaqueTexture = texture == m_textures.white() || (entry && entry->opaque);
    // Shrunk to under half: sample the box-filtered level at most twice the drawn size, so the
    // edges stay smooth instead of stair-stepped. Patches from different levels would not meet
    // at their seams: slices keep level 0.
    if (entry && !q.slicePatch && w > 0 && h > 0 &&
        std::min(src.width / w, src.height / h) >= 2) {
        const float shrink = std::min(src.width / w, src.height / h);
        int levels = 1;
        while (levels < 16 && shrink >= float(2 << levels)) ++levels;
        const auto& mips = m_textures.Mips(*entry, levels);
        const int level = std::min(levels, static_cast<int>(mips.size()));
        if (level > 0) {
            const TextureCache::MipLevel& mip = mips[static_cast<std::size_t>(level - 1)];
            const float kx = float(mip.width) / texW;
            const float ky = float(mip.height) / texH;
            src = {src.x * kx, src.y * ky, src.width * kx, src.height * ky};
            cmd.texture = mip.texture;
            cmd.textureId = mip.id;
            opaqueTexture = mip.opaque;
        }
    }
    if (!cmd.texture) {
        cmd.texture = m_textures.Base(*entry);
        cmd.textureId = entry->id;  // an entry that failed to load is the placeholder now
        if (!cmd.texture) return;
    }
    if (entry && cmd.texture == entry->texture) opaqueTexture = entry->opaque;
    cmd.sx = Round(src.x);
    cmd.sy = Round(src.y);
    cmd.sw = std::max(1, Round(src.x + src.width) - cmd.sx);
    cmd.sh = std::max(1, Round(src.y + src.height) - cmd.sy);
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
    cmd.opaque = opaqueTexture && col.a == 255;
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

bool Renderer::WantsCopy(const Cmd& c, int& w, int& h, int& quarter) const {
    if (!m_software || c.vertexCount > 0 || c.flip != 0 || !c.texture) return false;
    if (c.texture == m_textures.white() && std::fabs(c.angle) < 0.001f) return false;  // a fill
    quarter = Round(c.angle * 4) % 1440;
    w = UprightCopy(c.angle) ? Round(c.dx + c.dw) - Round(c.dx) : Round(c.dw);
    h = UprightCopy(c.angle) ? Round(c.dy + c.dh) - Round(c.dy) : Round(c.dh);
    const bool plain = c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255;
    // However large: SDL's own scaled blit of a picture cut by a redrawn rectangle does not
    // match the picture drawn whole (see ChooseCopies).
    if (w <= 0 || h <= 0) return false;
    return w != c.sw || h != c.sh || !plain || quarter != 0;  // else a plain blit already
}

void Renderer::ChooseCopies() {
    // Every command's copy is found or made here, for the whole list in order, whether or not
    // the command is drawn this frame: the copies kept then follow from the draw lists alone,
    // so a command draws the same pixels in a partial frame as in a whole one.
    m_copies.assign(m_cmds.size(), Copy{});
    m_wanted.assign(m_cmds.size(), Wanted{});
    for (std::size_t i = 0; i < m_cmds.size(); ++i) {
        int w = 0, h = 0, quarter = 0;
        if (!WantsCopy(m_cmds[i], w, h, quarter)) continue;
        m_copies[i] = ScaledCopy(m_cmds[i], w, h, quarter);
        // Past the budgets the command is still drawn from a copy, made for this frame only:
        // SDL's scaled blit samples the picture from where the clip cuts it, so a direct draw
        // cut by a redrawn rectangle's edge would not match the same picture drawn whole.
        if (!m_copies[i]) m_wanted[i] = {true, w, h, quarter};
    }
}

void Renderer::MakeFrameCopies() {
    for (std::size_t i = 0; i < m_cmds.size(); ++i) {
        if (!m_wanted[i].frameOnly) continue;
        if (m_partial) {  // only those some redrawn rectangle needs
            const PixelRect& b = m_dirty.last()[i + 1].bounds;
            bool needed = false;
            for (const PixelRect& area : m_rects) needed = needed || (b.w > 0 && Overlap(b, area));
            if (!needed) continue;
        }
        ScaledEntry e;
        if (!MakeScaled(m_cmds[i], m_wanted[i].w, m_wanted[i].h, m_wanted[i].quarter, e)) continue;
        // A whole frame makes every such copy anyway: kept while the budgets allow, it is not
        // made again in the next frames (a screen of many tinted pictures).
        const std::size_t bytes = static_cast<std::size_t>(e.width) * e.height * 4;
        if (!m_partial && m_scaled.size() < kMaxScaledCopies &&
            m_scaledBytes + bytes <= scaledBudget) {
            const Cmd& c = m_cmds[i];
            const std::uint32_t rgba = (std::uint32_t(c.r) << 24) | (std::uint32_t(c.g) << 16) |
                                       (std::uint32_t(c.b) << 8) | c.a;
            const ScaledKey key{c.textureId, c.sx, c.sy, c.sw, c.sh, m_wanted[i].w,
                                m_wanted[i].h, m_wanted[i].quarter, rgba};
            auto [at, inserted] = m_scaled.emplace(key, e);
            if (inserted) {
                at->second.lastUsed = m_executions;
                m_scaledBytes += bytes;
            } else {
                if (e.texture) SDL_DestroyTexture(e.texture);  // the same copy is kept already
                if (e.pixels) SDL_FreeSurface(e.pixels);
            }
            m_copies[i] = CopyOf(at->second);
            continue;
        }
        m_frameCopies.push_back(e);
        ScaledEntry& kept = m_frameCopies.back();
        if (!m_fillTarget && kept.pixels) {
            kept.texture = SDL_CreateTextureFromSurface(m_renderer, kept.pixels);
            if (kept.texture) SDL_SetTextureBlendMode(kept.texture, SDL_BLENDMODE_BLEND);
        }
        m_copies[i] = Copy{kept.texture, m_fillTarget ? kept.pixels : nullptr, kept.width,
                           kept.height};
        if (!m_copies[i]) m_copies[i] = Copy{};  // drawn as it is after all
    }
}

void Renderer::FreeFrameCopies() {
    for (ScaledEntry& e : m_frameCopies) {
        if (e.texture) SDL_DestroyTexture(e.texture);
        if (e.pixels) SDL_FreeSurface(e.pixels);
    }
    m_frameCopies.clear();
}

void Renderer::CollectItems() {
    m_items.clear();
    m_items.reserve(m_cmds.size());
    for (std::size_t ci = 0; ci < m_cmds.size(); ++ci) {
        const Cmd& c = m_cmds[ci];
        SignatureHash h;
        h.Add(c.textureId);
        // A copy and a direct blit differ in their last bits.
        h.Add(static_cast<bool>(m_copies[ci]) || m_wanted[ci].frameOnly);
        float x0, y0, x1, y1;
        if (c.vertexCount > 0) {
            x0 = y0 = 1e9f;
            x1 = y1 = -1e9f;
            for (int i = 0; i < c.vertexCount; ++i) {
                const SDL_Vertex& v = m_vertices[static_cast<std::size_t>(c.firstVertex + i)];
                h.Add(v);
                x0 = std::min(x0, v.position.x);
                y0 = std::min(y0, v.position.y);
                x1 = std::max(x1, v.position.x);
                y1 = std::max(y1, v.position.y);
            }
            for (int i = 0; i < c.indexCount; ++i)
                h.Add(m_indices[static_cast<std::size_t>(c.firstIndex + i)]);
        } else {
            for (int v : {c.sx, c.sy, c.sw, c.sh}) h.Add(v);
            for (float v : {c.dx, c.dy, c.dw, c.dh, c.angle}) h.Add(v);
            h.Add(c.flip);
            for (std::uint8_t v : {c.r, c.g, c.b, c.a}) h.Add(v);
            // Rotated: the circle around the centre holds every corner (and a scaled copy's
            // rotated bounds).
            const float cx = c.dx + c.dw * 0.5f, cy = c.dy + c.dh * 0.5f;
            const float rx = c.angle == 0 ? c.dw * 0.5f : 0.5f * std::hypot(c.dw, c.dh) + 1;
            const float ry = c.angle == 0 ? c.dh * 0.5f : rx;
            x0 = cx - rx;
            x1 = cx + rx;
            y0 = cy - ry;
            y1 = cy + ry;
        }
        const PixelRect& cr = m_walk.clip(c.clip);
        h.Add(cr);
        // A pixel of margin: rounding of the blit and filtering may reach the next pixel.
        const int ix0 = std::max(cr.x, static_cast<int>(std::floor(x0)) - 1);
        const int iy0 = std::max(cr.y, static_cast<int>(std::floor(y0)) - 1);
        const int ix1 = std::min(cr.x + cr.w, static_cast<int>(std::ceil(x1)) + 1);
        const int iy1 = std::min(cr.y + cr.h, static_cast<int>(std::ceil(y1)) + 1);
        m_items.push_back({{ix0, iy0, std::max(0, ix1 - ix0), std::max(0, iy1 - iy0)}, h.h});
    }
    // A command wholly under a later opaque picture changes no pixel, however it moves: a
    // screen closing under the full-screen background of the one opening over it leaves the
    // frame to the parts that show. Such items have no bounds and one key.
    std::vector<PixelRect> covers;
    for (std::size_t ci = m_cmds.size(); ci-- > 0;) {
        DrawItem& item = m_items[ci];
        const PixelRect& b = item.bounds;
        for (const PixelRect& c : covers)
            if (Covers(c, b)) {
                item = DrawItem{};
                break;
            }
        const PixelRect cover = OpaqueCover(m_cmds[ci], CopySize(ci));
        if (cover.w > 0 && cover.h > 0) covers.push_back(cover);
    }
    // The background and the bars are one more item under everything.
    SignatureHash bg;
    bg.Add(background);
    bg.Add(m_viewport);
    m_items.insert(m_items.begin(), DrawItem{m_output, bg.h});
}

void Renderer::Execute() {
    m_copiesThisFrame = 0;
    m_partial = false;
    m_hidden = 0;
    m_fillTarget = FillTarget();  // first: the copies keep their pixels only where it is
    ChooseCopies();
    m_sharedItems = 0;
    m_lastTail.clear();
    if (m_software && partialRedraw) {
        CollectItems();
        if (m_dirty.Shows(m_output)) {
            // The commands this list begins with as the last one did are on the output already.
            const std::vector<DrawItem>& last = m_dirty.last();
            std::size_t n = 0;
            while (n < last.size() && n < m_items.size() && last[n].key == m_items[n].key &&
                   SameRect(last[n].bounds, m_items[n].bounds))
                ++n;
            m_sharedItems = n;
            for (std::size_t k = n; k < last.size(); ++k) m_lastTail.push_back(last[k].bounds);
        }
        m_partial = m_dirty.Update(std::move(m_items), m_output, m_rects);
    }
    if (!m_partial) m_rects.assign(1, m_output);
    MakeFrameCopies();
    const SDL_Color bg = ToSdlColor(background);
    const SDL_Rect vp{m_viewport.x, m_viewport.y, m_viewport.w, m_viewport.h};
    for (const PixelRect& area : m_rects) {
        const SDL_Rect ar{area.x, area.y, area.w, area.h};
        SDL_RenderSetClipRect(m_renderer, &ar);
        bool covered = false;
        std::size_t first = FirstVisible(area, covered);
        m_hidden += first;
        // A popup opening over a still screen draws only itself: the screen is there already.
        if (const std::size_t shared = SharedStart(area); shared > first) {
            first = shared;
            covered = true;
        }
        if (!covered) {
            // Opaque fills without blending (a blended fill weighs every pixel, even at full
            // alpha).
            SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
            // The bars, only where the area reaches past the viewport: the viewport's fill
            // hides the rest, and a whole-screen fill costs a third of a whole frame's drawing.
            if (!Covers(m_viewport, area)) {
                SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
                SDL_RenderFillRect(m_renderer, &ar);
            }
            SDL_SetRenderDrawColor(m_renderer, bg.r, bg.g, bg.b, 255);
            SDL_RenderFillRect(m_renderer, &vp);
            SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
        }
        SDL_Rect current = ar;
        for (std::size_t i = first; i < m_cmds.size(); ++i) {
            const Cmd& c = m_cmds[i];
            const PixelRect& cr = m_walk.clip(c.clip);
            const int x0 = std::max(cr.x, area.x), y0 = std::max(cr.y, area.y);
            const int x1 = std::min(cr.x + cr.w, area.x + area.w);
            const int y1 = std::min(cr.y + cr.h, area.y + area.h);
            if (x1 <= x0 || y1 <= y0) continue;
            if (m_partial) {  // a command wholly outside the rectangle (item 0: the background)
                const PixelRect& b = m_dirty.last()[i + 1].bounds;
                if (b.x >= area.x + area.w || b.x + b.w <= area.x || b.y >= area.y + area.h ||
                    b.y + b.h <= area.y)
                    continue;
            }
            const SDL_Rect clip{x0, y0, x1 - x0, y1 - y0};
            if (clip.x != current.x || clip.y != current.y || clip.w != current.w ||
                clip.h != current.h) {
                SDL_RenderSetClipRect(m_renderer, &clip);
                current = clip;
            }
            DrawCmd(c, clip, m_copies[i]);
        }
    }
    SDL_RenderSetClipRect(m_renderer, nullptr);
    SDL_RenderFlush(m_renderer);  // the frame's own copies are drawn before they go
    FreeFrameCopies();
    ++m_executions;
    if (m_executions % 30 == 0) CollectScaled();
}

std::size_t Renderer::SharedStart(const PixelRect& area) const {
    // Item 0 is the background; item i + 1 is command i.
    if (m_sharedItems < 2) return 0;
    for (const PixelRect& b : m_lastTail)
        if (b.w > 0 && b.h > 0 && Overlap(b, area))
            return 0;  // the area shows pictures of the last frame this one does not begin with
    return m_sharedItems - 1;
}

PixelRect Renderer::OpaqueCover(const Cmd& c, const Copy& copy) const {
    if (!m_software || !skipHidden || !c.opaque || c.vertexCount > 0 || c.angle != 0 ||
        c.flip != 0)
        return {};
    int x0, y0, x1, y1;
    if (copy.width > 0) {  // drawn as DrawCmd places it
        CopyPlace(c.dx, c.dy, c.dw, c.dh, c.angle, copy.width, copy.height, x0, y0);
        x1 = x0 + copy.width;
        y1 = y0 + copy.height;
    } else {
        // SDL's software renderer truncates a float destination to whole pixels; a pixel of
        // margin on each side keeps the cover inside whatever it rounds to, except for
        // destinations on whole pixels, as full-screen pictures are.
        const auto whole = [](float v) { return v == std::trunc(v); };
        if (whole(c.dx) && whole(c.dy) && whole(c.dw) && whole(c.dh)) {
            x0 = Round(c.dx);
            y0 = Round(c.dy);
            x1 = x0 + Round(c.dw);
            y1 = y0 + Round(c.dh);
        } else {
            x0 = static_cast<int>(std::floor(c.dx)) + 1;
            y0 = static_cast<int>(std::floor(c.dy)) + 1;
            x1 = static_cast<int>(std::floor(c.dx + c.dw)) - 1;
            y1 = static_cast<int>(std::floor(c.dy + c.dh)) - 1;
        }
    }
    const PixelRect& cr = m_walk.clip(c.clip);
    x0 = std::max(x0, cr.x);
    y0 = std::max(y0, cr.y);
    x1 = std::min(x1, cr.x + cr.w);
    y1 = std::min(y1, cr.y + cr.h);
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

std::size_t Renderer::FirstVisible(const PixelRect& area, bool& covered) const {
    covered = false;
    for (std::size_t i = m_cmds.size(); i-- > 0;) {
        const PixelRect r = OpaqueCover(m_cmds[i], CopySize(i));
        if (r.w > 0 && Covers(r, area)) {
            covered = true;
            return i;
        }
    }
    return 0;
}

SDL_Surface* Renderer::FillTarget() const {
    if (!m_software || !skipHidden || SDL_GetRenderTarget(m_renderer)) return nullptr;
    SDL_Surface* s = softwareTarget;
    if (!s)
        if (SDL_Window* window = SDL_RenderGetWindow(m_renderer)) s = SDL_GetWindowSurface(window);
    if (!s || !s->format || s->format->BytesPerPixel != 4 || s->format->Rmask != 0x00FF0000 ||
        s->format->Gmask != 0x0000FF00 || s->format->Bmask != 0x000000FF ||
        (s->format->Amask != 0 && s->format->Amask != 0xFF000000u) || SDL_MUSTLOCK(s))
        return nullptr;
    return s;
}

void Renderer::BlendFill(const Cmd& c, const SDL_Rect& clip) {
    // The same sums as SDL's software blended fill (colour premultiplied by alpha, each channel
    // kept at (255 - alpha) / 255, integer division).
    SDL_RenderFlush(m_renderer);  // what SDL queued goes first
    SDL_Surface* s = m_fillTarget;
    // SDL truncates a float rectangle to whole pixels, at least one wide.
    SDL_Rect r{static_cast<int>(c.dx), static_cast<int>(c.dy), std::max(static_cast<int>(c.dw), 1),
               std::max(static_cast<int>(c.dh), 1)};
    const SDL_Rect bounds{0, 0, s->w, s->h};
    SDL_Rect inside, out;
    if (!SDL_IntersectRect(&r, &clip, &inside) || !SDL_IntersectRect(&inside, &bounds, &out)) return;
    const unsigned a = c.a, inva = 255 - a;
    const unsigned pr = c.r * a / 255, pg = c.g * a / 255, pb = c.b * a / 255;
    const bool alpha = s->format->Amask != 0;
    // Per byte: byte * (255 - alpha) / 255 + the premultiplied colour's byte (never above 255).
    const Uint32 add = (alpha ? a << 24 : 0u) | (pr << 16) | (pg << 8) | pb;
    const Uint32 keep = alpha ? 0xFFFFFFFFu : 0x00FFFFFFu;
    for (int y = out.y; y < out.y + out.h; ++y)
        SoftFillRow(reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch) + out.x,
                    out.w, inva, add, keep);
}

void Renderer::Present() {
    if (!m_partial) {
        SDL_RenderPresent(m_renderer);
        return;
    }
    if (m_rects.empty()) return;  // nothing changed on screen
    SDL_RenderFlush(m_renderer);
    std::vector<SDL_Rect> rects;
    for (const PixelRect& r : m_rects) rects.push_back({r.x, r.y, r.w, r.h});
    SDL_Window* window = SDL_RenderGetWindow(m_renderer);
    if (!window || SDL_UpdateWindowSurfaceRects(window, rects.data(),
                                                static_cast<int>(rects.size())) != 0)
        SDL_RenderPresent(m_renderer);
}

void Renderer::DrawCmd(const Cmd& c, const SDL_Rect& clip, const Copy& copy) {
    if (c.vertexCount > 0) {
        if (c.texture) {
            SDL_SetTextureColorMod(c.texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(c.texture, 255);
        }
        if (c.texture) SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
        SDL_RenderGeometry(m_renderer, c.texture, m_vertices.data() + c.firstVertex,
                           c.vertexCount, m_indices.data() + c.firstIndex, c.indexCount);
        return;
    }
    const SDL_Rect src{c.sx, c.sy, c.sw, c.sh};
    const SDL_FRect dst{c.dx, c.dy, c.dw, c.dh};
    if (m_software && c.texture == m_textures.white() && c.flip == 0 &&
        std::fabs(c.angle) < 0.001f) {
        // Software: a plain colour (an image without a sprite, e.g. a popup's dimming) is a
        // blended fill; scaling the 1 x 1 white texture over the screen took milliseconds.
        if (m_fillTarget && c.a < 255) {
            BlendFill(c, clip);
            return;
        }
        SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(m_renderer, c.r, c.g, c.b, c.a);
        SDL_RenderFillRectF(m_renderer, &dst);
        return;
    }
    // Opaque pixels copied at their own size need no blending: a blended copy weighs every
    // pixel, and at full alpha it gives the same colours. (Scaled and rotated ones stay blended:
    // SDL takes other paths for those.)
    const bool plainCopy = m_software && skipHidden && c.opaque && c.angle == 0 && c.flip == 0;
    if (copy) {
        // Software: draw a cached copy already scaled, rotated and tinted, with a plain blit.
        int x = 0, y = 0;
        CopyPlace(c.dx, c.dy, c.dw, c.dh, c.angle, copy.width, copy.height, x, y);
        if (copy.pixels) {
            SDL_RenderFlush(m_renderer);  // what SDL queued goes first
            SoftBlit(*copy.pixels, *m_fillTarget, x, y, clip, !plainCopy);
            return;
        }
        SDL_SetTextureColorMod(copy.texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(copy.texture, 255);
        SDL_SetTextureBlendMode(copy.texture, plainCopy ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        const SDL_Rect to{x, y, copy.width, copy.height};
        SDL_RenderCopy(m_renderer, copy.texture, nullptr, &to);
        return;
    }
    const bool unscaled = static_cast<int>(c.dw) == c.sw && static_cast<int>(c.dh) == c.sh;
    SoftPicture picture;
    if (m_fillTarget && c.angle == 0 && c.flip == 0 && unscaled &&
        (c.r & c.g & c.b & c.a) == 255 && SoftPixels(c.texture, picture) && c.sx >= 0 &&
        c.sy >= 0 && c.sx + c.sw <= picture.width && c.sy + c.sh <= picture.height) {
        // Software: a picture at its own size and colour (a background, a white text), blitted
        // by hand where SDL would (it truncates the destination to whole pixels).
        SDL_RenderFlush(m_renderer);
        picture.pixels = static_cast<const Uint8*>(picture.pixels) + c.sy * picture.pitch + c.sx * 4;
        picture.width = c.sw;
        picture.height = c.sh;
        SoftBlit(picture, *m_fillTarget, static_cast<int>(c.dx), static_cast<int>(c.dy), clip,
                 !plainCopy);
        return;
    }
    SDL_SetTextureColorMod(c.texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(c.texture, c.a);
    if (c.angle == 0 && c.flip == 0) {
        SDL_SetTextureBlendMode(c.texture, plainCopy && unscaled ? SDL_BLENDMODE_NONE
                                                                 : SDL_BLENDMODE_BLEND);
        SDL_RenderCopyF(m_renderer, c.texture, &src, &dst);
    } else {
        SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
        SDL_RenderCopyExF(m_renderer, c.texture, &src, &dst, c.angle, nullptr,
                          static_cast<SDL_RendererFlip>(c.flip));
    }
}

}  // namespace engine::sdl
