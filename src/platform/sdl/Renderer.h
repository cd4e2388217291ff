// Draws a scene with SDL_Renderer: the shared draw walk's quads and triangles as SDL commands.
#pragma once

#include "platform/DrawWalk.h"
#include "platform/Math.h"
#include "platform/sdl/DirtyRegion.h"
#include "platform/sdl/TextCache.h"
#include "platform/sdl/TextRasterizer.h"
#include "platform/sdl/TextureCache.h"
#include "platform/sdl/Window.h"

#include <SDL.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {
class Scene;
class Text;
class Sprite;
}  // namespace engine

namespace engine::sdl {

// A frame is drawn in two steps: Build walks the scene (DrawWalk) into a list of draw commands
// (and rasterises texts that changed), Execute sends the list to SDL. The list's signature
// tells the loop whether anything visible changed since the last frame, so a still screen is
// not redrawn.
class Renderer final : private DrawTarget {
public:
    explicit Renderer(SDL_Renderer* renderer);
    ~Renderer();
    bool isSoftware() const { return m_software; }
    std::size_t scaledCopies() const { return m_scaled.size(); }
    std::size_t scaledBytes() const { return m_scaledBytes; }
    // Pixel bytes the software renderer may keep in pre-scaled copies; past it the copies not
    // drawn this frame go, and a copy that still does not fit is drawn scaled directly.
    std::size_t scaledBudget = 24u << 20;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Walks the scene for a viewport of the output (pixels) and returns the signature of what
    // would be drawn.
    std::uint64_t Build(Scene& scene, PixelRect viewport, PixelRect output);
    // Clears the output (black bars around the viewport) and draws the built list: with the
    // software renderer only the rectangles where it differs from the last frame drawn.
    void Execute();
    // Shows what Execute drew: a partial frame only its rectangles.
    void Present();
    // The next Execute draws the whole output (the window was exposed or resized).
    void InvalidateFrame() { m_dirty.Invalidate(); }
    // Partial frames for the software renderer (off: every frame whole, as accelerated ones).
    bool partialRedraw = true;
    // The software renderer skips what an opaque picture hides and copies opaque pictures
    // without blending (off: every command drawn, blended, as before; for tests).
    bool skipHidden = true;
    // The rectangles the last Execute drew (the whole output for a full frame).
    const std::vector<PixelRect>& drawnRects() const { return m_rects; }
    bool lastFramePartial() const { return m_partial; }
    // The surface a software renderer made by SDL_CreateSoftwareRenderer draws into (a window's
    // renderer finds its window's): half-transparent plain colours are blended into it directly.
    SDL_Surface* softwareTarget = nullptr;
    // Commands the last Execute left out as hidden (counted once per rectangle drawn).
    std::size_t hiddenCommands() const { return m_hidden; }
    // Frees texts that are gone and textures past their budget; call once per frame.
    void EndFrame(std::uint64_t frame) {
        m_texts.Collect(frame);
        m_textures.Collect();
    }

    Color background{0.08f, 0.09f, 0.11f, 1};  // inside the viewport, behind everything

    std::size_t commandCount() const { return m_cmds.size(); }
    TextureCache& textures() { return m_textures; }
    TextCache& texts() { return m_texts; }
    TextRasterizer& rasterizer() { return m_rasterizer; }

private:
    struct Cmd {
        SDL_Texture* texture = nullptr;
        std::uint64_t textureId = 0;  // identity for the signature (texture pointers get reused)
        int sx = 0, sy = 0, sw = 0, sh = 0;    // source rectangle in texture pixels
        float dx = 0, dy = 0, dw = 0, dh = 0;  // destination in output pixels
        float angle = 0;                       // degrees clockwise on screen
        std::uint8_t flip = 0;
        std::uint8_t r = 255, g = 255, b = 255, a = 255;
        int clip = 0;
        int firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
        bool opaque = false;  // an opaque texture (or a fill) at full alpha
    };

    // DrawTarget: the walk's textures, quads and triangles.
    DrawTexture SpriteTexture(const Sprite* sprite, bool gray) override;
    DrawTexture DotTexture() override;
    DrawTexture TextTexture(const Text& text, Rect rect) override;
    void Quad(const DrawQuad& quad) override;
    void Triangles(const DrawTexture* texture, const DrawVertex* vertices, int vertexCount,
                   const int* indices, int indexCount, int clip) override;
    // A geometry command over the vertices and indices (relative to the first vertex) pushed
    // since `firstVertex` and `firstIndex`.
    void PushGeometry(SDL_Texture* texture, std::uint64_t textureId, int firstVertex,
                      int firstIndex, int clip);
    // The pixels each command may touch and a key of what decides them (for DirtyRegion).
    void CollectItems();
    // A scaled copy a command is drawn from (neither: drawn as it is): its pixels, blitted by
    // hand into the software surface, or else its texture.
    struct Copy {
        SDL_Texture* texture = nullptr;
        const SDL_Surface* pixels = nullptr;
        int width = 0, height = 0;
        explicit operator bool() const { return texture || pixels; }
    };
    // Whether the software renderer draws a command from a copy of w x h (quarter degrees).
    bool WantsCopy(const Cmd& c, int& w, int& h, int& quarter) const;
    void ChooseCopies();
    // Copies the budgets left out, made for this frame's drawn commands only, and dropped.
    void MakeFrameCopies();
    void FreeFrameCopies();
    // The copy command i is drawn from, or for one made later in the frame its size alone.
    Copy CopySize(std::size_t i) const;
    void DrawCmd(const Cmd& c, const SDL_Rect& clip, const Copy& copy);
    // The output pixels a command surely sets to colours of its own, whatever lies under them
    // (empty unless it is opaque and drawn upright).
    PixelRect OpaqueCover(const Cmd& c, const Copy& copy) const;
    // The first command to draw in an area: everything under the last one that covers the
    // whole area opaquely is hidden, the background too (`covered`); else 0.
    std::size_t FirstVisible(const PixelRect& area, bool& covered) const;
    // The surface plain colours are blended into by hand (null: SDL's own fill).
    SDL_Surface* FillTarget() const;
    void BlendFill(const Cmd& c, const SDL_Rect& clip);
    SDL_Surface* m_fillTarget = nullptr;
    std::uint64_t Signature() const;

    // The software renderer blends unscaled copies several times faster than scaled ones, so it
    // keeps pre-scaled copies of textures per drawn size (dropped when unused for a while).
    // Rotated copies too (angle in quarter degrees), sized to the rotated bounds (outW x outH).
    // Where a surface to blit into by hand is at hand, the copy keeps its pixels only.
    Copy ScaledCopy(const Cmd& c, int w, int h, int quarterDegrees);
    struct ScaledEntry;
    // Draws the copy's pixels (false when SDL fails).
    bool MakeScaled(const Cmd& c, int w, int h, int quarterDegrees, ScaledEntry& out);
    void CollectScaled(bool overBudget = false);
    struct ScaledKey {
        std::uint64_t id;
        int sx, sy, sw, sh, w, h;
        int angle;           // quarter degrees
        std::uint32_t rgba;  // the colour is baked in too: unmodulated blits take SDL's fast path
        bool operator==(const ScaledKey&) const = default;
    };
    struct ScaledKeyHash {
        std::size_t operator()(const ScaledKey& k) const {
            std::size_t h = std::hash<std::uint64_t>()(k.id);
            for (int v : {k.sx, k.sy, k.sw, k.sh, k.w, k.h, k.angle, static_cast<int>(k.rgba)})
                h = h * 1000003u ^ static_cast<std::size_t>(v);
            return h;
        }
    };
    struct ScaledEntry {
        SDL_Texture* texture = nullptr;  // made from `pixels` if a frame has no surface at hand
        SDL_Surface* pixels = nullptr;
        int width = 0, height = 0;
        std::uint64_t lastUsed = 0;
        std::uint32_t uses = 1;  // executions that drew it
    };
    // The copy to draw from an entry (its texture made now if this frame needs one).
    Copy CopyOf(ScaledEntry& e);
    void FreeScaled(ScaledEntry& e);
    std::unordered_map<ScaledKey, ScaledEntry, ScaledKeyHash> m_scaled;
    std::size_t m_scaledBytes = 0;
    bool m_software = false;
    std::uint64_t m_executions = 0;
    int m_copiesThisFrame = 0;
    bool m_targetSwitched = false;

    SDL_Renderer* m_renderer;
    TextureCache m_textures;
    TextRasterizer m_rasterizer;
    TextCache m_texts;

    DrawWalk m_walk;
    std::vector<Cmd> m_cmds;
    std::vector<SDL_Vertex> m_vertices;
    std::vector<int> m_indices;
    PixelRect m_viewport, m_output;
    DirtyRegion m_dirty;
    std::vector<DrawItem> m_items;
    std::vector<PixelRect> m_rects;
    bool m_partial = false;
    // Drawing over what the output shows: the items of the list drawn last that follow the
    // commands both lists begin with (their bounds), and how many items those are.
    std::vector<PixelRect> m_lastTail;
    std::size_t m_sharedItems = 0;
    // The first command to draw in an area that already shows the shared commands (0: none).
    std::size_t SharedStart(const PixelRect& area) const;
    std::size_t m_hidden = 0;
    std::vector<Copy> m_copies;  // per command
    struct Wanted {
        bool frameOnly = false;  // drawn from a copy made for this frame alone
        int w = 0, h = 0, quarter = 0;
    };
    std::vector<Wanted> m_wanted;  // per command
    std::vector<ScaledEntry> m_frameCopies;
};

}  // namespace engine::sdl
