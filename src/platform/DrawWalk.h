// The one walk of a frame, shared by every renderer: world sprites by sorting order, then canvases
// in drawing order, with canvas-group alpha and rect-mask clips, each drawable broken into
// textured quads and triangles. A backend implements DrawTarget and turns those into its own
// commands; what is drawn, and in which order, is decided here only.
#pragma once

#include "platform/Math.h"

#include <cstdint>
#include <utility>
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

// A texture as a backend hands it to the walk.
struct DrawTexture {
    std::uintptr_t handle = 0;     // the backend's texture (a pointer or an id)
    std::uint64_t id = 0;          // identity for the backend's frame signature
    const void* detail = nullptr;  // the backend's extra data (its smaller copies)
    float width = 1, height = 1;   // the space source rectangles are given in
    int variant = 0;               // the backend's variant flag (grey shading in the browser)
    bool placeholder = false;      // a missing or broken sprite file: drawn plain, never sliced
};

// A vertex in output pixels, texture coordinates 0..1.
struct DrawVertex {
    float x = 0, y = 0;
    float u = 0, v = 0;
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
};

// One textured quad. `src` is in the texture's space (rows top down), `local` in the space of
// `matrix` (canvas units, y up); `clip` indexes DrawWalk::clips().
struct DrawQuad {
    DrawTexture texture;
    Rect src;
    Rect local;
    Matrix2D matrix;
    Color color;
    bool flipX = false, flipY = false;
    bool slicePatch = false;  // one of a nine-slice's patches: they must meet at their seams
    int clip = 0;
};

class DrawTarget {
public:
    // The texture of a sprite (null: the plain white pixel), its grey variant when `gray`.
    virtual DrawTexture SpriteTexture(const Sprite* sprite, bool gray) = 0;
    // The soft round dot of particles without a sprite.
    virtual DrawTexture DotTexture() = 0;
    // A text rasterised at the walk's scale for a rectangle of `rect` (canvas units); width and
    // height in output pixels, 0 when there is nothing to draw.
    virtual DrawTexture TextTexture(const Text& text, Rect rect) = 0;
    // Quads come with a visible colour and non-empty rectangles.
    virtual void Quad(const DrawQuad& quad) = 0;
    // Triangles (three indices each) over `vertices`; untextured when `texture` is null.
    virtual void Triangles(const DrawTexture* texture, const DrawVertex* vertices,
                           int vertexCount, const int* indices, int indexCount, int clip) = 0;

protected:
    ~DrawTarget() = default;
};

class DrawWalk {
public:
    // Walks the scene for a viewport of the output and hands every drawable to the target.
    void Run(Scene& scene, PixelRect viewport, DrawTarget& target);

    // Clip rectangles of the last walk in output pixels; 0 is the viewport.
    const std::vector<PixelRect>& clips() const { return m_clips; }
    const PixelRect& clip(int index) const { return m_clips[static_cast<std::size_t>(index)]; }
    float scale() const { return m_k; }  // output pixels per canvas unit
    std::uint64_t frame() const { return m_frame; }
    Vector2 ToScreen(Vector2 world) const { return {m_ox + world.x * m_k, m_oy - world.y * m_k}; }

private:
    struct WorldItem {
        int order;
        int kind;  // 0 sprite renderer, 1 particles, 2 line
        void* component;
    };

    void CollectWorld(Transform* t);
    void VisitUI(Transform* t, float alpha, int clip);
    void DrawImage(Image& image, float alpha, int clip);
    void DrawText(Text& text, float alpha, int clip);
    void DrawSpriteRenderer(SpriteRenderer& sr, int clip);
    void DrawParticles(ParticleSystem& ps, float alpha, int clip);
    void DrawLine(LineEffect& line, float alpha, int clip);
    // Nine patches of a sliced sprite over a local rectangle.
    void DrawSliced(const DrawTexture& tex, const Sprite& sprite, Rect rect, const Matrix2D& m,
                    Color color, bool fillCenter, int clip);
    void DrawTiled(const DrawTexture& tex, const Sprite& sprite, Rect rect, const Matrix2D& m,
                   Color color, int clip);
    void DrawRadial(const DrawTexture& tex, Rect rect, const Matrix2D& m, Color color,
                    int method, int origin, bool clockwise, float amount, int clip);
    void EmitQuad(const DrawTexture& tex, Rect src, Rect local, const Matrix2D& m, Color color,
                  bool flipX, bool flipY, int clip, bool slicePatch = false);
    int PushClip(Rect worldRect, int parent);

    DrawTarget* m_target = nullptr;
    std::vector<PixelRect> m_clips;
    std::vector<WorldItem> m_world;
    std::vector<std::pair<int, Transform*>> m_canvases;
    std::vector<DrawVertex> m_vertices;  // scratch for triangle fans and lines
    std::vector<int> m_indices;
    std::vector<float> m_angles;
    float m_ox = 0, m_oy = 0, m_k = 1;
    std::uint64_t m_frame = 0;
};

}  // namespace engine
