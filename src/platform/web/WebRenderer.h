// Draws a scene in the browser: the shared draw walk's quads and triangles become triangles in
// output pixels, batched by texture, clip and grayscale; the page's WebGL context draws them in
// one upload per frame.
#pragma once

#include "platform/DrawWalk.h"
#include "platform/Math.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {
class Scene;
class Text;
class Sprite;
class Object;
}  // namespace engine

namespace engine::web {

using engine::PixelRect;

// The largest rectangle of the output with an aspect (width / height) in [minAspect, maxAspect],
// centred: a desktop browser's wide window gets bars at the sides, so the canvas scaler always
// sees a phone-shaped screen.
PixelRect LetterboxViewport(int w, int h, float minAspect, float maxAspect);

class WebRenderer final : private DrawTarget {
public:
    WebRenderer() = default;
    ~WebRenderer();
    WebRenderer(const WebRenderer&) = delete;
    WebRenderer& operator=(const WebRenderer&) = delete;

    // Walks the scene for a viewport of the output and returns the signature of what would be
    // drawn (it changes too when a texture finishes loading in the page).
    std::uint64_t Build(Scene& scene, PixelRect viewport, int outputWidth, int outputHeight);
    // Sends the built frame to the page's WebGL context.
    void Execute();
    // Frees texts that are gone or not drawn for a while; call once per frame.
    void EndFrame(std::uint64_t frame);
    // Hands the page every text size of the scene (shown or not) at the last frame's scale,
    // for it to prepare in idle time: a font size's first use cost a frame several ms.
    void WarmFontSizes(const Scene& scene);

    Color background{0.08f, 0.09f, 0.11f, 1};

    std::size_t vertexCount() const { return m_vertices.size(); }
    std::size_t batchCount() const { return m_batches.size(); }

private:
    struct Batch {
        int texture, clip, gray, first, count;
    };
    struct TextEntry {
        std::shared_ptr<Object*> token;
        std::uint32_t version = 0;
        int pixelSize = 0, wrapWidth = 0, maxHeight = 0;
        std::uint64_t lastUsed = 0;
        int texture = -1;  // -1: nothing to draw
        int width = 0, height = 0;
    };

    // DrawTarget: the walk's textures, quads and triangles.
    DrawTexture SpriteTexture(const Sprite* sprite, bool gray) override;
    DrawTexture DotTexture() override;
    DrawTexture TextTexture(const Text& text, Rect rect) override;
    void Quad(const DrawQuad& quad) override;
    void Triangles(const DrawTexture* texture, const DrawVertex* vertices, int vertexCount,
                   const int* indices, int indexCount, int clip) override;
    void Triangle(const DrawTexture& tex, int clip, const DrawVertex& a, const DrawVertex& b,
                  const DrawVertex& c);

    DrawWalk m_walk;
    std::unordered_map<std::string, DrawTexture> m_sprites;  // by content path
    struct SpriteSlot {
        const std::string* path;
        const DrawTexture* texture;
    };
    std::unordered_map<const Sprite*, SpriteSlot> m_spriteSlots;  // into m_sprites
    std::unordered_map<const Text*, TextEntry> m_texts;
    std::vector<DrawVertex> m_vertices;
    std::vector<Batch> m_batches;
    PixelRect m_viewport;
    int m_outputW = 1, m_outputH = 1;
    std::uint64_t m_textRasters = 0;
    double m_rasterMs = 0;         // this frame's text rasters so far
    bool m_textsDeferred = false;  // a changed text still shows its older raster
};

}  // namespace engine::web
