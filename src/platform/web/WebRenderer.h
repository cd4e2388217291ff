// Draws a scene in the browser: the scene walk builds triangles in output pixels, batched by
// texture, clip and grayscale; the page's WebGL context draws them in one upload per frame.
#pragma once

#include "platform/Math.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {
class Scene;
class Transform;
class Image;
class Text;
class SpriteRenderer;
class ParticleSystem;
class LineEffect;
class Sprite;
class Object;
struct Matrix2D;
}  // namespace engine

namespace engine::web {

// Rectangle in canvas pixels, y down.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
};

// The largest rectangle of the output with an aspect (width / height) in [minAspect, maxAspect],
// centred: a desktop browser's wide window gets bars at the sides, so the canvas scaler always
// sees a phone-shaped screen.
PixelRect LetterboxViewport(int w, int h, float minAspect, float maxAspect);

class WebRenderer {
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

    Color background{0.08f, 0.09f, 0.11f, 1};

    std::size_t vertexCount() const { return m_vertices.size(); }
    std::size_t batchCount() const { return m_batches.size(); }

private:
    struct Vertex {
        float x, y, u, v;
        std::uint8_t r, g, b, a;
    };
    struct Batch {
        int texture, clip, gray, first, count;
    };
    struct ClipRect {
        int x, y, w, h;
    };
    struct TexRef {
        int id = 0;
        float width = 1, height = 1;  // the sprite's pixel size: texture coordinates divide by it
        int gray = 0;
    };
    struct TextEntry {
        std::shared_ptr<Object*> token;
        std::uint32_t version = 0;
        int pixelSize = 0, wrapWidth = 0, maxHeight = 0;
        std::uint64_t lastUsed = 0;
        int texture = -1;  // -1: nothing to draw
        int width = 0, height = 0;
    };

    void CollectWorld(Transform* t);
    void VisitUI(Transform* t, float alpha, int clip);
    void DrawImage(Image& image, float alpha, int clip);
    void DrawText(Text& text, float alpha, int clip);
    void DrawSpriteRenderer(SpriteRenderer& sr, int clip);
    void DrawParticles(ParticleSystem& ps, float alpha, int clip);
    void DrawLine(LineEffect& line, float alpha, int clip);
    void DrawSliced(const TexRef& tex, const Sprite& sprite, Rect rect, const Matrix2D& m,
                    Color color, bool fillCenter, int clip);
    void DrawTiled(const TexRef& tex, const Sprite& sprite, Rect rect, const Matrix2D& m,
                   Color color, int clip);
    void DrawRadial(const TexRef& tex, Rect rect, const Matrix2D& m, Color color, int method,
                    int origin, bool clockwise, float amount, int clip);
    void EmitQuad(const TexRef& tex, Rect src, Rect local, const Matrix2D& m, Color color,
                  bool flipX, bool flipY, int clip);
    void Triangle(const TexRef& tex, int clip, const Vertex& a, const Vertex& b, const Vertex& c);
    static Vertex MakeVertex(Vector2 p, float u, float v, Color c);
    TexRef SpriteTexture(const Sprite* sprite, float grayscale);
    Vector2 ToScreen(Vector2 world) const { return {m_ox + world.x * m_k, m_oy - world.y * m_k}; }
    int PushClip(Rect worldRect, int parent);

    std::unordered_map<std::string, TexRef> m_sprites;  // by content path
    std::unordered_map<const Text*, TextEntry> m_texts;
    std::vector<Vertex> m_vertices;
    std::vector<Batch> m_batches;
    std::vector<ClipRect> m_clips;
    struct WorldItem {
        int order;
        int kind;  // 0 sprite renderer, 1 particles, 2 line
        void* component;
    };
    std::vector<WorldItem> m_world;
    std::vector<std::pair<int, Transform*>> m_canvases;
    PixelRect m_viewport;
    int m_outputW = 1, m_outputH = 1;
    float m_ox = 0, m_oy = 0, m_k = 1;
    std::uint64_t m_frame = 0;
    std::uint64_t m_textRasters = 0;
};

}  // namespace engine::web
