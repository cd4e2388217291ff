// The draw walk's quads and triangles into batches, and the hand-over to the page's WebGL drawing.
#include "platform/web/WebRenderer.h"

#include "platform/Scene.h"
#include "platform/Sprite.h"
#include "platform/Text.h"
#include "platform/TextBreaks.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <set>
#include <utility>
#include <vector>

// The page side (orvane-runtime.js).
EM_JS(int, orvane_web_load_texture, (const char* path, int w, int h),
      { return OrvaneWeb.loadTexture(UTF8ToString(path), w, h); });
EM_JS(void, orvane_web_free_texture, (int id), { OrvaneWeb.freeTexture(id); });
EM_JS(int, orvane_web_texture_generation, (), { return OrvaneWeb.generation; });
EM_JS(int, orvane_web_raster_text,
      (const char* text, int px, int bold, int italic, int wrap, int maxHeight, float spacing,
       int align, int rich, int reuse, int* out),
      {
          return OrvaneWeb.rasterText(UTF8ToString(text), px, bold, italic, wrap, maxHeight,
                                      spacing, align, rich, reuse, out);
      });
EM_JS(void, orvane_web_warm_fonts, (const int* sizes, int count),
      { OrvaneWeb.warmFonts(Array.from(HEAP32.subarray(sizes >> 2, (sizes >> 2) + count))); });
EM_JS(void, orvane_web_draw,
      (const void* verts, int count, const int* batches, int batchCount, const int* clips,
       int width, int height, const int* viewport, const float* background),
      {
          OrvaneWeb.draw(verts, count, batches, batchCount, clips, width, height, viewport,
                         background);
      });

namespace engine::web {

namespace {

constexpr int kWhiteTexture = 0;  // made by the page: one white pixel
constexpr int kDotTexture = 1;    // made by the page: a soft round dot for particles
constexpr std::uint64_t kTextKeepFrames = 120;
constexpr double kTextRasterBudgetMs = 2.0;  // of a frame's text rasters, then they wait
constexpr char kLineStartMark = '\x1f';         // the page's wrapping splits at it

std::uint8_t ToByte(float v) {
    return static_cast<std::uint8_t>(std::lround(Mathf::Clamp01(v) * 255.0f));
}

// A text's font size in output pixels: what it is rasterised at, and so the sizes to warm.
int TextPixelSize(const Text& text, float scale) {
    return std::max(1, static_cast<int>(std::lround(text.fontSize() * scale)));
}

bool IsBold(FontStyle style) {
    return style == FontStyle::Bold || style == FontStyle::BoldAndItalic;
}

DrawVertex MakeVertex(Vector2 p, float u, float v, Color c) {
    return {p.x, p.y, u, v, ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

// A multiply-and-rotate hash over raw values, eight bytes a step (a byte at a time was a
// noticeable part of a drag frame's walk on a slow phone: a frame has thousands of vertices).
struct SignatureHash {
    std::uint64_t h = 1469598103934665603ull;
    void Word(std::uint64_t w) {
        h = (h ^ w) * 0x9e3779b97f4a7c15ull;
        h ^= h >> 29;
    }
    void Bytes(const void* p, std::size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        std::size_t i = 0;
        for (; i + 8 <= n; i += 8) {
            std::uint64_t w;
            std::memcpy(&w, b + i, 8);
            Word(w);
        }
        std::uint64_t tail = n;  // the length too, so a shorter buffer never matches
        for (; i < n; ++i) tail = tail << 8 | b[i];
        Word(tail);
    }
    template <class T>
    void Add(const T& v) {
        Bytes(&v, sizeof v);
    }
};

}  // namespace

PixelRect LetterboxViewport(int w, int h, float minAspect, float maxAspect) {
    PixelRect r{0, 0, std::max(w, 1), std::max(h, 1)};
    const float aspect = static_cast<float>(r.w) / static_cast<float>(r.h);
    if (maxAspect > 0 && aspect > maxAspect) {
        r.w = std::max(1, static_cast<int>(std::lround(r.h * maxAspect)));
        r.x = (w - r.w) / 2;
    } else if (minAspect > 0 && aspect < minAspect) {
        r.h = std::max(1, static_cast<int>(std::lround(r.w / minAspect)));
        r.y = (h - r.h) / 2;
    }
    return r;
}

WebRenderer::~WebRenderer() {
    for (auto& [path, tex] : m_sprites) orvane_web_free_texture(static_cast<int>(tex.handle));
    for (auto& [text, e] : m_texts)
        if (e.texture > kDotTexture) orvane_web_free_texture(e.texture);
}


DrawTexture WebRenderer::SpriteTexture(const Sprite* sprite, bool gray) {
    DrawTexture white;
    white.handle = kWhiteTexture;
    white.variant = gray ? 1 : 0;
    white.placeholder = sprite != nullptr;
    if (!sprite || !sprite->exists) return white;
    // Found by the sprite's address first (hashing its path for every drawn picture was a
    // tenth of a drag frame's walk); the path check covers an address used again.
    if (const auto slot = m_spriteSlots.find(sprite);
        slot != m_spriteSlots.end() && *slot->second.path == sprite->path) {
        DrawTexture ref = *slot->second.texture;
        ref.variant = gray ? 1 : 0;
        return ref;
    }
    auto it = m_sprites.find(sprite->path);
    if (it == m_sprites.end()) {
        // SVGs are rasterised at the size a native-size draw covers on this screen (at least
        // the native size, for sprites drawn larger; at most twice it), and never larger than
        // the screen: a full-screen background at twice its size cost a 16 MB upload.
        float k = std::clamp(m_walk.scale(), 1.0f, 2.0f);
        if (sprite->width > 0 && sprite->height > 0)
            k = std::min({k, float(std::max(m_viewport.w, 64)) / float(sprite->width),
                          float(std::max(m_viewport.h, 64)) / float(sprite->height)});
        const int w = sprite->width > 0 ? std::max(1, int(std::lround(float(sprite->width) * k))) : 0;
        const int h = sprite->height > 0 ? std::max(1, int(std::lround(float(sprite->height) * k))) : 0;
        DrawTexture ref;
        ref.handle = static_cast<std::uintptr_t>(orvane_web_load_texture(sprite->path.c_str(), w, h));
        ref.width = sprite->width > 0 ? float(sprite->width) : 1;
        ref.height = sprite->height > 0 ? float(sprite->height) : 1;
        it = m_sprites.emplace(sprite->path, ref).first;
    }
    m_spriteSlots[sprite] = {&it->first, &it->second};  // map nodes never move
    DrawTexture ref = it->second;
    ref.variant = gray ? 1 : 0;
    return ref;
}

DrawTexture WebRenderer::DotTexture() {
    DrawTexture t;
    t.handle = kDotTexture;
    t.width = t.height = 32;
    return t;
}

DrawTexture WebRenderer::TextTexture(const Text& text, Rect rect) {
    const float k = m_walk.scale();
    const int pixelSize = TextPixelSize(text, k);
    const int wrapWidth = text.horizontalOverflow() == HorizontalWrapMode::Wrap
                              ? std::max(1, static_cast<int>(std::lround(rect.width * k)))
                              : 0;
    const int maxHeight = text.verticalOverflow() == VerticalWrapMode::Truncate
                              ? std::max(1, static_cast<int>(std::lround(rect.height * k)))
                              : 0;
    TextEntry& e = m_texts[&text];
    e.lastUsed = m_walk.frame();
    const bool current = e.token == text.lifeToken() && e.texture >= 0;
    const bool stale = !(current && e.version == text.version() && e.pixelSize == pixelSize &&
                         e.wrapWidth == wrapWidth && e.maxHeight == maxHeight);
    // A text drawn before keeps its older raster for a frame once this frame's rasters have
    // used their time (two counting scores, a whole screen changing language): one slow frame
    // becomes a few quick ones, and nobody sees a number a frame late.
    if (stale && current && m_rasterMs >= kTextRasterBudgetMs) {
        m_textsDeferred = true;
    } else if (stale) {
        const double began = emscripten_get_now();
        e.token = text.lifeToken();
        e.version = text.version();
        e.pixelSize = pixelSize;
        e.wrapWidth = wrapWidth;
        e.maxHeight = maxHeight;
        const FontStyle style = text.fontStyle();
        int size[2] = {0, 0};
        // A wrapped text goes with its line starts marked, found by the rule the desktop uses.
        const std::string marked =
            wrapWidth > 0 ? MarkLineStarts(text.text(), kLineStartMark) : text.text();
        e.texture = orvane_web_raster_text(
            marked.c_str(), pixelSize, IsBold(style),
            style == FontStyle::Italic || style == FontStyle::BoldAndItalic, wrapWidth, maxHeight,
            text.lineSpacing(), static_cast<int>(text.alignment()) % 3, text.richText(),
            e.texture, size);  // the old raster's texture is drawn into again
        ++m_textRasters;
        e.width = size[0];
        e.height = size[1];
        m_rasterMs += emscripten_get_now() - began;
    }
    DrawTexture t;
    t.handle = static_cast<std::uintptr_t>(e.texture);
    t.width = e.width > 0 ? float(e.width) : 0;
    t.height = e.height > 0 ? float(e.height) : 0;
    return t;
}

std::uint64_t WebRenderer::Build(Scene& scene, PixelRect viewport, int outputWidth,
                                 int outputHeight) {
    m_vertices.clear();
    m_batches.clear();
    m_viewport = viewport;
    m_outputW = outputWidth;
    m_outputH = outputHeight;
    m_rasterMs = 0;
    m_textsDeferred = false;
    m_walk.Run(scene, viewport, *this);

    SignatureHash h;
    h.Add(m_viewport);
    h.Add(m_outputW);
    h.Add(m_outputH);
    h.Add(background);
    h.Add(orvane_web_texture_generation());
    h.Add(m_textRasters);  // a text drawn again into its texture changes no vertex
    if (m_textsDeferred) h.Add(m_walk.frame());  // the next frame must come: texts wait for it
    h.Bytes(m_vertices.data(), m_vertices.size() * sizeof(DrawVertex));
    for (const Batch& b : m_batches) {
        h.Add(b);
        h.Add(m_walk.clip(b.clip));
    }
    return h.h;
}

void WebRenderer::Execute() {
    const int viewport[4] = {m_viewport.x, m_viewport.y, m_viewport.w, m_viewport.h};
    const float bg[3] = {background.r, background.g, background.b};
    orvane_web_draw(m_vertices.data(), static_cast<int>(m_vertices.size()),
                    reinterpret_cast<const int*>(m_batches.data()),
                    static_cast<int>(m_batches.size()),
                    reinterpret_cast<const int*>(m_walk.clips().data()), m_outputW, m_outputH,
                    viewport, bg);
}

void WebRenderer::EndFrame(std::uint64_t frame) {
    for (auto it = m_texts.begin(); it != m_texts.end();) {
        TextEntry& e = it->second;
        const bool dead = !e.token || *e.token == nullptr;
        if (dead || e.lastUsed + kTextKeepFrames < frame) {
            if (e.texture > kDotTexture) orvane_web_free_texture(e.texture);
            it = m_texts.erase(it);
        } else {
            ++it;
        }
    }
}

void WebRenderer::WarmFontSizes(const Scene& scene) {
    const float k = m_walk.scale();
    std::set<int> keys;  // pixel size * 2 + bold
    for (const Text* text : scene.FindObjectsOfType<Text>(true)) {
        keys.insert(TextPixelSize(*text, k) * 2 + IsBold(text->fontStyle()));
    }
    const std::vector<int> list(keys.begin(), keys.end());
    if (!list.empty()) orvane_web_warm_fonts(list.data(), static_cast<int>(list.size()));
}

void WebRenderer::Triangle(const DrawTexture& tex, int clip, const DrawVertex& a,
                           const DrawVertex& b, const DrawVertex& c) {
    const int id = static_cast<int>(tex.handle);
    if (m_batches.empty() || m_batches.back().texture != id || m_batches.back().clip != clip ||
        m_batches.back().gray != tex.variant) {
        m_batches.push_back({id, clip, tex.variant, static_cast<int>(m_vertices.size()), 0});
    }
    m_vertices.push_back(a);
    m_vertices.push_back(b);
    m_vertices.push_back(c);
    m_batches.back().count += 3;
}

void WebRenderer::Quad(const DrawQuad& q) {
    const Rect& local = q.local;
    const Rect& src = q.src;
    const bool flipX = q.flipX, flipY = q.flipY;
    const Vector2 corners[4] = {{local.x, local.y + local.height},
                                {local.x + local.width, local.y + local.height},
                                {local.x + local.width, local.y},
                                {local.x, local.y}};
    Vector2 p[4];
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    for (int i = 0; i < 4; ++i) {
        p[i] = m_walk.ToScreen(q.matrix.MultiplyPoint(corners[i]));
        minX = std::min(minX, p[i].x);
        maxX = std::max(maxX, p[i].x);
        minY = std::min(minY, p[i].y);
        maxY = std::max(maxY, p[i].y);
    }
    const PixelRect& cr = m_walk.clip(q.clip);
    if (maxX < cr.x || minX > cr.x + cr.w || maxY < cr.y || minY > cr.y + cr.h) return;
    if (maxX - minX < 1e-3f || maxY - minY < 1e-3f) return;  // scaled to nothing
    const float tw = q.texture.width, th = q.texture.height;
    const float u0 = src.x / tw, u1 = (src.x + src.width) / tw;
    const float v0 = src.y / th, v1 = (src.y + src.height) / th;
    const float us[4] = {flipX ? u1 : u0, flipX ? u0 : u1, flipX ? u0 : u1, flipX ? u1 : u0};
    const float vs[4] = {flipY ? v1 : v0, flipY ? v1 : v0, flipY ? v0 : v1, flipY ? v0 : v1};
    DrawVertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = MakeVertex(p[i], us[i], vs[i], q.color);
    Triangle(q.texture, q.clip, v[0], v[1], v[2]);
    Triangle(q.texture, q.clip, v[0], v[2], v[3]);
}

void WebRenderer::Triangles(const DrawTexture* texture, const DrawVertex* vertices,
                            int vertexCount, const int* indices, int indexCount, int clip) {
    (void)vertexCount;
    DrawTexture white;
    white.handle = kWhiteTexture;
    const DrawTexture& tex = texture ? *texture : white;
    for (int i = 0; i + 2 < indexCount; i += 3)
        Triangle(tex, clip, vertices[indices[i]], vertices[indices[i + 1]],
                 vertices[indices[i + 2]]);
}

}  // namespace engine::web
