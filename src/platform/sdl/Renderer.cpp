// Scene walk and drawing: quads through SDL_RenderCopy(Ex), fills, particles and lines as geometry.
#include "platform/sdl/Renderer.h"

#include "platform/Canvas.h"
#include "platform/CanvasGroup.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/LineEffect.h"
#include "platform/ParticleSystem.h"
#include "platform/RectMask2D.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/Sprite.h"
#include "platform/SpriteRenderer.h"
#include "platform/Text.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine::sdl {

namespace {

constexpr const char* kGrayscaleParam = "_GrayscaleAmount";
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

// The point where a ray from `p` (inside or on the unit square) at `deg` leaves the square.
Vector2 RayToUnitSquare(Vector2 p, float deg) {
    const float r = deg / kRadToDeg;
    const float dx = std::cos(r), dy = std::sin(r);
    float t = 1e9f;
    if (dx > 1e-6f) t = std::min(t, (1 - p.x) / dx);
    if (dx < -1e-6f) t = std::min(t, -p.x / dx);
    if (dy > 1e-6f) t = std::min(t, (1 - p.y) / dy);
    if (dy < -1e-6f) t = std::min(t, -p.y / dy);
    if (t > 1e8f) t = 0;
    return {Mathf::Clamp01(p.x + dx * t), Mathf::Clamp01(p.y + dy * t)};
}

}  // namespace

namespace {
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

Renderer::TexRef Renderer::SpriteTexture(const Sprite* sprite, float grayscale) {
    if (!sprite) return {m_textures.white(), 1, 1, 1};
    TextureCache::Entry& e = m_textures.Get(*sprite);
    if (grayscale > 0.5f) {
        SDL_Texture* t = m_textures.Grayscale(e);
        return {t, e.grayId, e.width, e.height};
    }
    return {e.texture, e.id, e.width, e.height, &e, true};
}

SDL_Texture* Renderer::BaseTexture(const TexRef& tex) {
    if (tex.texture || !tex.entry) return tex.texture;
    return m_textures.Base(*tex.entry);
}

int Renderer::PushClip(Rect world, int parent) {
    const Vector2 a = ToScreen({world.x, world.y + world.height});
    const Vector2 b = ToScreen({world.x + world.width, world.y});
    const ClipRect& p = m_clips[static_cast<std::size_t>(parent)];
    const int x0 = std::max(p.x, static_cast<int>(std::floor(a.x)));
    const int y0 = std::max(p.y, static_cast<int>(std::floor(a.y)));
    const int x1 = std::min(p.x + p.w, static_cast<int>(std::ceil(b.x)));
    const int y1 = std::min(p.y + p.h, static_cast<int>(std::ceil(b.y)));
    m_clips.push_back({x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)});
    return static_cast<int>(m_clips.size()) - 1;
}

std::uint64_t Renderer::Build(Scene& scene, PixelRect viewport, PixelRect output) {
    m_cmds.clear();
    m_clips.clear();
    m_vertices.clear();
    m_indices.clear();
    m_world.clear();
    m_canvases.clear();
    m_viewport = viewport;
    m_output = output;
    m_frame = scene.time().frameCount;
    m_textures.BeginFrame(m_frame);
    m_k = scene.screen().scaleFactor > 0 ? scene.screen().scaleFactor : 1;
    m_ox = viewport.x + viewport.w * 0.5f;
    m_oy = viewport.y + viewport.h * 0.5f;
    m_clips.push_back({viewport.x, viewport.y, viewport.w, viewport.h});

    for (Transform* root : scene.roots()) CollectWorld(root);
    std::stable_sort(m_world.begin(), m_world.end(),
                     [](const WorldItem& a, const WorldItem& b) { return a.order < b.order; });
    for (const WorldItem& item : m_world) {
        if (item.kind == 0) DrawSpriteRenderer(*static_cast<SpriteRenderer*>(item.component), 0);
        if (item.kind == 1) DrawParticles(*static_cast<ParticleSystem*>(item.component), 1, 0);
        if (item.kind == 2) DrawLine(*static_cast<LineEffect*>(item.component), 1, 0);
    }
    std::stable_sort(m_canvases.begin(), m_canvases.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [order, t] : m_canvases) VisitUI(t, 1, 0);
    return Signature();
}

void Renderer::CollectWorld(Transform* t) {
    GameObject* go = t->gameObject();
    if (!go->activeInHierarchy() || go->destroyRequested()) return;
    for (const auto& c : go->components()) {
        if (auto* canvas = dynamic_cast<Canvas*>(c.get())) {
            // The subtree is UI, drawn after the world in canvas order.
            if (canvas->enabled()) m_canvases.emplace_back(canvas->sortingOrder, t);
            return;
        }
    }
    for (const auto& c : go->components()) {
        Component* comp = c.get();
        if (comp == t) continue;
        if (auto* sr = dynamic_cast<SpriteRenderer*>(comp)) {
            if (sr->enabled()) m_world.push_back({sr->sortingOrder, 0, sr});
        } else if (auto* ps = dynamic_cast<ParticleSystem*>(comp)) {
            if (ps->enabled()) m_world.push_back({0, 1, ps});
        } else if (auto* le = dynamic_cast<LineEffect*>(comp)) {
            if (le->enabled()) m_world.push_back({0, 2, le});
        }
    }
    for (Transform* child : t->children()) CollectWorld(child);
}

void Renderer::VisitUI(Transform* t, float alpha, int clip) {
    GameObject* go = t->gameObject();
    if (!go->activeInHierarchy() || go->destroyRequested()) return;
    int childClip = clip;
    for (const auto& c : go->components()) {
        Component* comp = c.get();
        if (comp == t) continue;
        if (auto* group = dynamic_cast<CanvasGroup*>(comp)) {
            if (group->enabled())
                alpha = (group->ignoreParentGroups ? 1.0f : alpha) * Mathf::Clamp01(group->alpha);
        } else if (auto* mask = dynamic_cast<RectMask2D*>(comp)) {
            if (mask->enabled() && go->rectTransform())
                childClip = PushClip(go->rectTransform()->worldRect(), clip);
        }
    }
    for (const auto& c : go->components()) {
        Component* comp = c.get();
        if (comp == t) continue;
        if (auto* graphic = dynamic_cast<Graphic*>(comp)) {
            if (!graphic->enabled() || alpha <= 0) continue;
            if (auto* image = dynamic_cast<Image*>(graphic))
                DrawImage(*image, alpha, clip);
            else if (auto* text = dynamic_cast<Text*>(graphic))
                DrawText(*text, alpha, clip);
        } else if (auto* sr = dynamic_cast<SpriteRenderer*>(comp)) {
            if (sr->enabled()) DrawSpriteRenderer(*sr, clip);
        } else if (auto* ps = dynamic_cast<ParticleSystem*>(comp)) {
            if (ps->enabled()) DrawParticles(*ps, alpha, clip);
        } else if (auto* le = dynamic_cast<LineEffect*>(comp)) {
            if (le->enabled()) DrawLine(*le, alpha, clip);
        }
    }
    if (childClip != clip && m_clips[static_cast<std::size_t>(childClip)].w == 0)
        return;  // all clipped
    for (Transform* child : t->children()) VisitUI(child, alpha, childClip);
}

void Renderer::EmitQuad(const TexRef& tex, Rect src, Rect local, const Matrix2D& m, Color color,
                        bool flipX, bool flipY, int clip) {
    if ((!tex.texture && !tex.entry) || local.width <= 0 || local.height <= 0 ||
        src.width <= 0 || src.height <= 0 || color.a <= 0)
        return;
    const float sx = std::sqrt(m.a * m.a + m.b * m.b);
    const float sy = std::sqrt(m.c * m.c + m.d * m.d);
    if (sx <= 1e-6f || sy <= 1e-6f) return;
    const ClipRect& cr = m_clips[static_cast<std::size_t>(clip)];
    const SDL_Color col = ToSdlColor(color);
    if (flipX) src.x = static_cast<float>(tex.width) - src.x - src.width;
    if (flipY) src.y = static_cast<float>(tex.height) - src.y - src.height;

    const float det = m.a * m.d - m.b * m.c;
    const float skew = std::fabs(m.a * m.c + m.b * m.d) / (sx * sy);
    if (skew > 1e-3f) {
        // Sheared by a parent's non-uniform scale under rotation: draw the exact quad.
        if (!BaseTexture(tex)) return;
        const int first = static_cast<int>(m_vertices.size());
        const float u0 = src.x / tex.width, u1 = (src.x + src.width) / tex.width;
        const float v0 = src.y / tex.height, v1 = (src.y + src.height) / tex.height;
        const Vector2 corners[4] = {{local.x, local.y + local.height},
                                    {local.x + local.width, local.y + local.height},
                                    {local.x + local.width, local.y},
                                    {local.x, local.y}};
        const float us[4] = {flipX ? u1 : u0, flipX ? u0 : u1, flipX ? u0 : u1, flipX ? u1 : u0};
        const float vs[4] = {flipY ? v1 : v0, flipY ? v1 : v0, flipY ? v0 : v1, flipY ? v0 : v1};
        for (int i = 0; i < 4; ++i) {
            const Vector2 p = ToScreen(m.MultiplyPoint(corners[i]));
            m_vertices.push_back({{p.x, p.y}, col, {us[i], vs[i]}});
        }
        const int firstIndex = static_cast<int>(m_indices.size());
        for (int i : {0, 1, 2, 0, 2, 3}) m_indices.push_back(first + i);
        EmitGeometry(&tex, first, firstIndex, clip);
        return;
    }

    const Vector2 centre = ToScreen(m.MultiplyPoint(local.center()));
    const float w = local.width * sx * m_k, h = local.height * sy * m_k;
    const float radius = 0.5f * (w + h);
    if (centre.x + radius < cr.x || centre.x - radius > cr.x + cr.w || centre.y + radius < cr.y ||
        centre.y - radius > cr.y + cr.h)
        return;  // off screen or clipped away
    Cmd cmd;
    cmd.texture = tex.texture;
    cmd.textureId = tex.id;
    // Shrunk to under half: sample the box-filtered level at most twice the drawn size, so the
    // edges stay smooth instead of stair-stepped.
    if (tex.entry && tex.mipmapped && w > 0 && h > 0 &&
        std::min(src.width / w, src.height / h) >= 2) {
        const auto& mips = m_textures.Mips(*tex.entry);
        const float shrink = std::min(src.width / w, src.height / h);
        int level = 0;
        while (level < static_cast<int>(mips.size()) && shrink >= float(2 << level)) ++level;
        if (level > 0) {
            const TextureCache::MipLevel& mip = mips[static_cast<std::size_t>(level - 1)];
            const float kx = float(mip.width) / float(tex.width);
            const float ky = float(mip.height) / float(tex.height);
            src = {src.x * kx, src.y * ky, src.width * kx, src.height * ky};
            cmd.texture = mip.texture;
            cmd.textureId = mip.id;
        }
    }
    if (!cmd.texture) {
        cmd.texture = BaseTexture(tex);
        cmd.textureId = tex.entry->id;  // an entry that failed to load is the placeholder now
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
    cmd.clip = clip;
    m_cmds.push_back(cmd);
}

void Renderer::EmitGeometry(const TexRef* tex, int firstVertex, int firstIndex, int clip) {
    Cmd cmd;
    cmd.texture = tex ? BaseTexture(*tex) : nullptr;
    cmd.textureId = tex ? (tex->entry ? tex->entry->id : tex->id) : 0;
    cmd.clip = clip;
    cmd.firstVertex = firstVertex;
    cmd.vertexCount = static_cast<int>(m_vertices.size()) - firstVertex;
    cmd.firstIndex = firstIndex;
    cmd.indexCount = static_cast<int>(m_indices.size()) - firstIndex;
    // Indices were pushed as positions in the whole list; SDL wants them relative to the command.
    for (std::size_t i = static_cast<std::size_t>(firstIndex); i < m_indices.size(); ++i)
        m_indices[i] -= firstVertex;
    if (cmd.vertexCount > 0 && cmd.indexCount > 0) m_cmds.push_back(cmd);
}

void Renderer::DrawImage(Image& image, float alpha, int clip) {
    RectTransform* rt = image.rectTransform();
    if (!rt) return;
    Color color{image.color.r * image.tint.r, image.color.g * image.tint.g,
                image.color.b * image.tint.b, image.color.a * image.tint.a * alpha};
    if (color.a <= 0) return;
    Rect rect = rt->rect();
    const Matrix2D m = rt->localToWorldMatrix();
    const Sprite* sprite = image.sprite.get();
    const float gray = Mathf::Clamp01(image.material.GetFloat(kGrayscaleParam, 0));

    // Partial grayscale: the grey variant drawn over the colour one with the amount as alpha.
    const int layers = (gray > 0.01f && gray < 0.99f && sprite) ? 2 : 1;
    for (int layer = 0; layer < layers; ++layer) {
        const float g = layers == 2 ? (layer == 0 ? 0.0f : 1.0f) : gray;
        Color c = color;
        if (g > 0.5f) {
            // The grey variant takes the tint's brightness, so the result reads as grey.
            const float luma = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
            c = {luma, luma, luma, layers == 2 ? c.a * gray : c.a};
        }
        const TexRef tex = SpriteTexture(sprite, g);
        const Rect full{0, 0, float(tex.width), float(tex.height)};
        const bool placeholder = sprite && m_textures.Get(*sprite).placeholder;
        Image::Type type = image.type;
        if (!sprite || placeholder) type = type == Image::Type::Filled ? type : Image::Type::Simple;
        if (type == Image::Type::Sliced && !sprite->border.any()) type = Image::Type::Simple;
        if ((type == Image::Type::Simple || type == Image::Type::Filled) && image.preserveAspect &&
            sprite && tex.width > 0 && tex.height > 0) {
            const float aspect = float(tex.width) / float(tex.height);
            if (rect.width / rect.height > aspect) {
                const float w = rect.height * aspect;
                rect.x += (rect.width - w) * 0.5f;
                rect.width = w;
            } else {
                const float h = rect.width / aspect;
                rect.y += (rect.height - h) * 0.5f;
                rect.height = h;
            }
        }
        switch (type) {
            case Image::Type::Simple:
                EmitQuad(tex, full, rect, m, c, false, false, clip);
                break;
            case Image::Type::Sliced:
                DrawSliced(tex, *sprite, rect, m, c, image.fillCenter, clip);
                break;
            case Image::Type::Tiled:
                DrawTiled(tex, *sprite, rect, m, c, clip);
                break;
            case Image::Type::Filled: {
                const float f = image.fillAmount();
                if (f <= 0) break;
                const int method = static_cast<int>(image.fillMethod);
                if (image.fillMethod == Image::FillMethod::Horizontal) {
                    const bool fromRight = image.fillOrigin == Image::OriginRight;
                    Rect l = rect, s = full;
                    l.width *= f;
                    s.width *= f;
                    if (fromRight) {
                        l.x = rect.x + rect.width - l.width;
                        s.x = full.width - s.width;
                    }
                    EmitQuad(tex, s, l, m, c, false, false, clip);
                } else if (image.fillMethod == Image::FillMethod::Vertical) {
                    const bool fromTop = image.fillOrigin == Image::OriginTop;
                    Rect l = rect, s = full;
                    l.height *= f;
                    s.height *= f;
                    if (fromTop)
                        l.y = rect.y + rect.height - l.height;
                    else
                        s.y = full.height - s.height;  // texture rows run top down
                    EmitQuad(tex, s, l, m, c, false, false, clip);
                } else if (f >= 1) {
                    EmitQuad(tex, full, rect, m, c, false, false, clip);
                } else {
                    DrawRadial(tex, rect, m, c, method, image.fillOrigin, image.fillClockwise, f,
                               clip);
                }
                break;
            }
        }
    }
}

void Renderer::DrawSliced(const TexRef& tex, const Sprite& sprite, Rect rect, const Matrix2D& m,
                          Color color, bool fillCenter, int clip) {
    // Patches from different mip levels would not meet at their seams: slices keep level 0.
    TexRef patches = tex;
    patches.mipmapped = false;
    // Borders: sprite pixels to canvas units (as native size does) and to texture pixels.
    const float unit =
        sprite.pixelsPerUnit > 0 ? Sprite::kReferencePixelsPerUnit / sprite.pixelsPerUnit : 1;
    const float texPerSprite = sprite.width > 0 ? float(tex.width) / float(sprite.width) : 1;
    float l = sprite.border.left * unit, r = sprite.border.right * unit;
    float b = sprite.border.bottom * unit, t = sprite.border.top * unit;
    if (l + r > rect.width && l + r > 0) {
        const float k = rect.width / (l + r);
        l *= k;
        r *= k;
    }
    if (b + t > rect.height && b + t > 0) {
        const float k = rect.height / (b + t);
        b *= k;
        t *= k;
    }
    const float xs[4] = {rect.x, rect.x + l, rect.x + rect.width - r, rect.x + rect.width};
    const float ys[4] = {rect.y, rect.y + b, rect.y + rect.height - t, rect.y + rect.height};
    const float tw = float(tex.width), th = float(tex.height);
    const float us[4] = {0, sprite.border.left * texPerSprite,
                         tw - sprite.border.right * texPerSprite, tw};
    // Texture rows run top down: the bottom border is at the end.
    const float vs[4] = {th, th - sprite.border.bottom * texPerSprite,
                         sprite.border.top * texPerSprite, 0};
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            if (i == 1 && j == 1 && !fillCenter) continue;
            const Rect local{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
            const Rect src{us[i], vs[j + 1], us[i + 1] - us[i], vs[j] - vs[j + 1]};
            EmitQuad(patches, src, local, m, color, false, false, clip);
        }
    }
}

void Renderer::DrawTiled(const TexRef& tex, const Sprite& sprite, Rect rect, const Matrix2D& m,
                         Color color, int clip) {
    Vector2 tile = sprite.nativeSize();
    if (tile.x <= 0 || tile.y <= 0) tile = {float(tex.width), float(tex.height)};
    // Keep the number of quads bounded for tiny tiles.
    if (rect.width / tile.x * rect.height / tile.y > 4096) {
        EmitQuad(tex, {0, 0, float(tex.width), float(tex.height)}, rect, m, color, false, false,
                 clip);
        return;
    }
    for (float y = rect.y; y < rect.y + rect.height - 1e-3f; y += tile.y) {
        const float h = std::min(tile.y, rect.y + rect.height - y);
        for (float x = rect.x; x < rect.x + rect.width - 1e-3f; x += tile.x) {
            const float w = std::min(tile.x, rect.x + rect.width - x);
            // Partial tiles show the sprite's lower-left part.
            const Rect src{0, tex.height * (1 - h / tile.y), tex.width * (w / tile.x),
                           tex.height * (h / tile.y)};
            EmitQuad(tex, src, {x, y, w, h}, m, color, false, false, clip);
        }
    }
}

void Renderer::DrawRadial(const TexRef& tex, Rect rect, const Matrix2D& m, Color color, int method,
                          int origin, bool clockwise, float amount, int clip) {
    // Pivot (in the unit square of the rectangle), start angle and full sweep per method.
    Vector2 pivot{0.5f, 0.5f};
    float start = 0, sweep = 0;
    origin = origin & 3;
    if (method == static_cast<int>(Image::FillMethod::Radial90)) {
        static constexpr Vector2 kCorner[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        pivot = kCorner[origin];
        start = clockwise ? 90.0f - 90.0f * origin : -90.0f * origin;
        sweep = 90;
    } else if (method == static_cast<int>(Image::FillMethod::Radial180)) {
        static constexpr Vector2 kEdge[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
        pivot = kEdge[origin];
        start = clockwise ? 180.0f - 90.0f * origin : -90.0f * origin;
        sweep = 180;
    } else {
        start = -90.0f + 90.0f * origin;
        sweep = 360;
    }
    const float total = sweep * Mathf::Clamp01(amount);
    const float dir = clockwise ? -1.0f : 1.0f;
    // Angles where the boundary turns a corner, so each fan triangle lies along one edge.
    std::vector<float> angles{0.0f};
    static constexpr Vector2 kCorners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (const Vector2& c : kCorners) {
        const Vector2 d = c - pivot;
        if (std::fabs(d.x) < 1e-6f && std::fabs(d.y) < 1e-6f) continue;
        float a = std::atan2(d.y, d.x) * kRadToDeg;
        float rel = (a - start) * dir;  // progress along the sweep
        rel = std::fmod(rel, 360.0f);
        if (rel < 0) rel += 360.0f;
        if (rel > 1e-3f && rel < total - 1e-3f) angles.push_back(rel);
    }
    angles.push_back(total);
    std::sort(angles.begin(), angles.end());

    const SDL_Color col = ToSdlColor(color);
    const float uScale = 1.0f, vScale = 1.0f;
    auto vertex = [&](Vector2 unit) {
        const Vector2 local{rect.x + unit.x * rect.width, rect.y + unit.y * rect.height};
        const Vector2 p = ToScreen(m.MultiplyPoint(local));
        return SDL_Vertex{{p.x, p.y}, col, {unit.x * uScale, (1 - unit.y) * vScale}};
    };
    const int first = static_cast<int>(m_vertices.size());
    const int firstIndex = static_cast<int>(m_indices.size());
    m_vertices.push_back(vertex(pivot));
    for (float rel : angles)
        m_vertices.push_back(vertex(RayToUnitSquare(pivot, start + dir * rel)));
    const int n = static_cast<int>(angles.size());
    for (int i = 0; i + 1 < n; ++i) {
        m_indices.push_back(first);
        m_indices.push_back(first + 1 + i);
        m_indices.push_back(first + 2 + i);
    }
    EmitGeometry(&tex, first, firstIndex, clip);
}

void Renderer::DrawText(Text& text, float alpha, int clip) {
    RectTransform* rt = text.rectTransform();
    if (!rt || text.text().empty()) return;
    const Color color{text.color.r * text.tint.r, text.color.g * text.tint.g,
                      text.color.b * text.tint.b, text.color.a * text.tint.a * alpha};
    if (color.a <= 0) return;
    const Rect rect = rt->rect();
    const TextCache::Raster& raster = m_texts.Get(text, m_k, rect.size(), m_frame);
    if (!raster.texture) return;
    float bw = raster.width / m_k, bh = raster.height / m_k;
    if (text.resizeTextForBestFit() && bw > 0 && bh > 0) {
        const float fit = std::min({1.0f, rect.width / bw, rect.height / bh});
        bw *= fit;
        bh *= fit;
    }
    const int a = static_cast<int>(text.alignment());
    const int h = a % 3, v = a / 3;
    const float x = h == 0   ? rect.x
                    : h == 1 ? rect.x + (rect.width - bw) * 0.5f
                             : rect.x + rect.width - bw;
    const float top = v == 0   ? rect.y + rect.height
                      : v == 1 ? rect.y + (rect.height + bh) * 0.5f
                               : rect.y + bh;
    const TexRef tex{raster.texture, raster.serial | (1ull << 63), raster.width, raster.height};
    EmitQuad(tex, {0, 0, float(raster.width), float(raster.height)}, {x, top - bh, bw, bh},
             rt->localToWorldMatrix(), color, false, false, clip);
}

void Renderer::DrawSpriteRenderer(SpriteRenderer& sr, int clip) {
    if (!sr.sprite) return;
    const float gray = Mathf::Clamp01(sr.material.GetFloat(kGrayscaleParam, 0));
    const TexRef tex = SpriteTexture(sr.sprite.get(), gray);
    Color color = sr.color;
    if (gray > 0.5f) {
        const float luma = 0.299f * color.r + 0.587f * color.g + 0.114f * color.b;
        color = {luma, luma, luma, color.a};
    }
    const Rect rect = sr.localBounds();
    const Matrix2D m = sr.transform()->localToWorldMatrix();
    const bool placeholder = m_textures.Get(*sr.sprite).placeholder;
    if (sr.drawMode == SpriteRenderer::DrawMode::Sliced && sr.sprite->border.any() &&
        !placeholder) {
        DrawSliced(tex, *sr.sprite, rect, m, color, true, clip);
    } else if (sr.drawMode == SpriteRenderer::DrawMode::Tiled && !placeholder) {
        DrawTiled(tex, *sr.sprite, rect, m, color, clip);
    } else {
        EmitQuad(tex, {0, 0, float(tex.width), float(tex.height)}, rect, m, color, sr.flipX,
                 sr.flipY, clip);
    }
}

void Renderer::DrawParticles(ParticleSystem& ps, float alpha, int clip) {
    if (ps.particles().empty()) return;
    const TexRef tex =
        ps.sprite
            ? SpriteTexture(ps.sprite.get(), 0)
            : TexRef{m_textures.dot(), reinterpret_cast<std::uintptr_t>(m_textures.dot()), 32, 32};
    const bool local = ps.simulationSpace == ParticleSystem::SimulationSpace::Local;
    const Matrix2D m = ps.transform()->localToWorldMatrix();
    const float scale = local ? std::sqrt(std::fabs(m.a * m.d - m.b * m.c)) : 1;
    const float baseAngle = local ? std::atan2(m.b, m.a) * kRadToDeg : 0;
    const Rect full{0, 0, float(tex.width), float(tex.height)};
    for (const Particle& p : ps.particles()) {
        const Vector2 pos = local ? m.MultiplyPoint(p.position) : p.position;
        const float s = p.size * scale;
        if (s <= 0) continue;
        const Matrix2D pm = Matrix2D::TRS(pos, p.rotation + baseAngle, {1, 1});
        EmitQuad(tex, full, {-s * 0.5f, -s * 0.5f, s, s}, pm, p.color.WithAlpha(p.color.a * alpha),
                 false, false, clip);
    }
}

void Renderer::DrawLine(LineEffect& line, float alpha, int clip) {
    const auto& pts = line.points();
    if (pts.size() < 2) return;
    // A soft wide glow under a bright narrow core.
    const Color glow = line.color.WithAlpha(line.color.a * 0.45f * alpha);
    const Color core =
        Color::Lerp(line.color, Color::white(), 0.6f).WithAlpha(line.color.a * alpha);
    for (const auto& [width, color] :
         {std::pair{line.width, glow}, std::pair{line.width * 0.35f, core}}) {
        const SDL_Color col = ToSdlColor(color);
        const int first = static_cast<int>(m_vertices.size());
        const int firstIndex = static_cast<int>(m_indices.size());
        for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
            const Vector2 a = pts[i], b = pts[i + 1];
            const Vector2 d = b - a;
            const float len = d.magnitude();
            if (len < 1e-4f) continue;
            const Vector2 n = Vector2{-d.y, d.x} * (width * 0.5f / len);
            const int base = static_cast<int>(m_vertices.size());
            for (const Vector2& p : {a + n, b + n, b - n, a - n}) {
                const Vector2 s = ToScreen(p);
                m_vertices.push_back({{s.x, s.y}, col, {0, 0}});
            }
            for (int k : {0, 1, 2, 0, 2, 3}) m_indices.push_back(base + k);
        }
        EmitGeometry(nullptr, first, firstIndex, clip);
    }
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
        const ClipRect& cr = m_clips[static_cast<std::size_t>(c.clip)];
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
            const ClipRect& cr = m_clips[static_cast<std::size_t>(c.clip)];
            const SDL_Rect r{cr.x, cr.y, cr.w, cr.h};
            SDL_RenderSetClipRect(m_renderer, &r);
            currentClip = c.clip;
        }
        if (m_clips[static_cast<std::size_t>(c.clip)].w <= 0) continue;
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
                        const ClipRect& cr = m_clips[static_cast<std::size_t>(c.clip)];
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
