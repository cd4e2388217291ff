// The frame's scene walk: drawables found by their component kind, broken into quads and triangles.
#include "platform/DrawWalk.h"

#include "platform/Canvas.h"
#include "platform/CanvasGroup.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Graphic.h"
#include "platform/Image.h"
#include "platform/LineEffect.h"
#include "platform/ParticleSystem.h"
#include "platform/RectMask2D.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/Sprite.h"
#include "platform/SpriteRenderer.h"
#include "platform/Text.h"
#include "platform/Transform.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr const char* kGrayscaleParam = "_GrayscaleAmount";
constexpr float kRadToDeg = 57.29577951f;

// Clamping before scaling keeps the cast from wrapping; 0.5 gives 127.5, which rounds to 128.
std::uint8_t ToByte(float v) {
    return static_cast<std::uint8_t>(std::lround(Mathf::Clamp01(v) * 255.0f));
}

DrawVertex MakeVertex(Vector2 p, float u, float v, Color c) {
    return {p.x, p.y, u, v, ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

// The point where a ray from `p` (inside or on the unit square) at `deg` leaves the square.
Vector2 RayToUnitSquare(Vector2 p, float deg) {
    const float r = deg / kRadToDeg;
    const float dx = std::cos(r), dy = std::sin(r);
    // Finds the nearest side the ray runs into. A direction component near zero is left out, which
    // avoids dividing by it. From the centre at 45 degrees both sides are about 0.707 away, and
    // the ray ends at the corner (1, 1).
    float t = 1e9f;
    if (dx > 1e-6f) t = std::min(t, (1 - p.x) / dx);
    if (dx < -1e-6f) t = std::min(t, -p.x / dx);
    if (dy > 1e-6f) t = std::min(t, (1 - p.y) / dy);
    if (dy < -1e-6f) t = std::min(t, -p.y / dy);
    if (t > 1e8f) t = 0;
    // Clamping removes rounding error past the edge, so texture coordinates made from this point
    // stay within 0..1.
    return {Mathf::Clamp01(p.x + dx * t), Mathf::Clamp01(p.y + dy * t)};
}

}  // namespace

// Gathers first and draws afterwards: CollectWorld fills m_world and m_canvases, both are sorted,
// then the world items are drawn, and the canvases over them. The drawing methods reach the
// target, scale and clips through members set here, so they only work during a Run.
void DrawWalk::Run(Scene& scene, PixelRect viewport, DrawTarget& target) {
    m_target = &target;
    m_clips.clear();
    m_world.clear();
    m_canvases.clear();
    m_frame = scene.time().frameCount;
    // DrawText divides by m_k, so a scale of zero or below is replaced by 1.
    m_k = scene.screen().scaleFactor > 0 ? scene.screen().scaleFactor : 1;
    m_ox = viewport.x + viewport.w * 0.5f;
    m_oy = viewport.y + viewport.h * 0.5f;
    // Clip 0 is the whole viewport. World items and canvas roots refer to it by that index, so it
    // has to be pushed before any other clip.
    m_clips.push_back(viewport);
    const RectMemoScope memo;  // nothing moves during the walk

    for (Transform* root : scene.roots()) CollectWorld(root);
    // The sort must be stable: items of equal order keep the order CollectWorld met them in,
    // parents before children. Particles and lines carry order 0, so they mix with the sprites of
    // order 0 by their place in the scene.
    std::stable_sort(m_world.begin(), m_world.end(),
                     [](const WorldItem& a, const WorldItem& b) { return a.order < b.order; });
    for (const WorldItem& item : m_world) {
        // The kind numbers are the ones CollectWorld stores, and each cast relies on that pairing;
        // a new kind needs a change in both places.
        if (item.kind == 0) DrawSpriteRenderer(*static_cast<SpriteRenderer*>(item.component), 0);
        if (item.kind == 1) DrawParticles(*static_cast<ParticleSystem*>(item.component), 1, 0);
        if (item.kind == 2) DrawLine(*static_cast<LineEffect*>(item.component), 1, 0);
    }
    // Canvases with the same sorting order are likewise drawn in scene order.
    std::stable_sort(m_canvases.begin(), m_canvases.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [order, t] : m_canvases) VisitUI(t, 1, 0);
    // The target belongs to the caller and may be gone after this call, so the pointer is not
    // kept.
    m_target = nullptr;
}

// Adds the overlap of a world rectangle and the parent clip, and returns its index. World y grows
// upward while pixel rows run down, so the upper-left corner is taken from y + height. Indices are
// handed out instead of pointers because m_clips grows during the walk.
int DrawWalk::PushClip(Rect world, int parent) {
    const Vector2 a = ToScreen({world.x, world.y + world.height});
    const Vector2 b = ToScreen({world.x + world.width, world.y});
    // This reference may dangle once push_back makes m_clips grow, so it must not be read after
    // that.
    const PixelRect& p = m_clips[static_cast<std::size_t>(parent)];
    // Rounding outward keeps partly covered pixels. With a parent spanning 0..100, a mask from
    // 50.2 to 120 gives x0 = 50 and x1 = 100, so a nested mask can only narrow the area.
    const int x0 = std::max(p.x, static_cast<int>(std::floor(a.x)));
    const int y0 = std::max(p.y, static_cast<int>(std::floor(a.y)));
    const int x1 = std::min(p.x + p.w, static_cast<int>(std::ceil(b.x)));
    const int y1 = std::min(p.y + p.h, static_cast<int>(std::ceil(b.y)));
    // Without overlap the difference is negative, for example 100 - 120, and is stored as width 0.
    m_clips.push_back({x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)});
    return static_cast<int>(m_clips.size()) - 1;
}

// Walks depth first and sorts what it finds into world items and canvases without drawing. An
// inactive object, or one waiting to be destroyed, takes its whole subtree with it.
void DrawWalk::CollectWorld(Transform* t) {
    GameObject* go = t->gameObject();
    if (!go->activeInHierarchy() || go->destroyRequested()) return;
    // Canvases are looked for in a pass of their own, so that a sprite renderer listed before the
    // canvas on the same object is not collected as a world item.
    for (const auto& c : go->components()) {
        if (c->kinds() & kKindCanvas) {
            // The subtree is UI, drawn after the world in canvas order.
            auto* canvas = static_cast<Canvas*>(c.get());
            // A disabled canvas is not listed, yet the walk still returns, so nothing below it is
            // drawn.
            if (canvas->enabled()) m_canvases.emplace_back(canvas->sortingOrder, t);
            return;
        }
    }
    for (const auto& c : go->components()) {
        const std::uint32_t kinds = c->kinds();
        if (kinds & kKindSpriteRenderer) {
            auto* sr = static_cast<SpriteRenderer*>(c.get());
            if (sr->enabled()) m_world.push_back({sr->sortingOrder, 0, sr});
        } else if (kinds & kKindParticleSystem) {
            auto* ps = static_cast<ParticleSystem*>(c.get());
            if (ps->enabled()) m_world.push_back({0, 1, ps});
        } else if (kinds & kKindLineEffect) {
            auto* le = static_cast<LineEffect*>(c.get());
            if (le->enabled()) m_world.push_back({0, 2, le});
        }
    }
    for (Transform* child : t->children()) CollectWorld(child);
}

// Draws an object first and its children over it. `alpha` and the clip index are passed by value,
// so what a group or mask changes reaches its own subtree and no siblings.
void DrawWalk::VisitUI(Transform* t, float alpha, int clip) {
    GameObject* go = t->gameObject();
    if (!go->activeInHierarchy() || go->destroyRequested()) return;
    int childClip = clip;
    // Groups and masks are read before anything is drawn, so a group's alpha also applies to a
    // graphic that stands earlier in the component list.
    for (const auto& c : go->components()) {
        const std::uint32_t kinds = c->kinds();
        if (kinds & kKindCanvasGroup) {
            auto* group = static_cast<CanvasGroup*>(c.get());
            // Group alphas multiply down the tree: 0.4 under a parent at 0.5 gives 0.2, or 0.4
            // when parent groups are ignored.
            if (group->enabled())
                alpha = (group->ignoreParentGroups ? 1.0f : alpha) * Mathf::Clamp01(group->alpha);
        } else if (kinds & kKindRectMask2D) {
            auto* mask = static_cast<RectMask2D*>(c.get());
            // Only childClip changes. The graphics on the masked object itself are still drawn
            // with the clip it inherited.
            if (mask->enabled() && go->rectTransform())
                childClip = PushClip(go->rectTransform()->worldRect(), clip);
        }
    }
    for (const auto& c : go->components()) {
        const std::uint32_t kinds = c->kinds();
        if (kinds & kKindGraphic) {
            auto* graphic = static_cast<Graphic*>(c.get());
            if (!graphic->enabled() || alpha <= 0) continue;
            if (kinds & kKindImage)
                DrawImage(*static_cast<Image*>(graphic), alpha, clip);
            else if (kinds & kKindText)
                DrawText(*static_cast<Text*>(graphic), alpha, clip);
        } else if (kinds & kKindSpriteRenderer) {
            auto* sr = static_cast<SpriteRenderer*>(c.get());
            // Sprite renderers inside a canvas get the clip but not the group alpha.
            if (sr->enabled()) DrawSpriteRenderer(*sr, clip);
        } else if (kinds & kKindParticleSystem) {
            auto* ps = static_cast<ParticleSystem*>(c.get());
            if (ps->enabled()) DrawParticles(*ps, alpha, clip);
        } else if (kinds & kKindLineEffect) {
            auto* le = static_cast<LineEffect*>(c.get());
            if (le->enabled()) DrawLine(*le, alpha, clip);
        }
    }
    // Tested only when this object's own mask made a new clip; with no width left, no child could
    // show, so the subtree is skipped.
    if (childClip != clip && m_clips[static_cast<std::size_t>(childClip)].w == 0)
        return;  // all clipped
    for (Transform* child : t->children()) VisitUI(child, alpha, childClip);
}

// The quads of images, text, sprites and particles pass through here, and empty or fully
// transparent ones are dropped. DrawSliced relies on this: a border of 0 produces patches without
// width or height that must not reach the target.
void DrawWalk::EmitQuad(const DrawTexture& tex, Rect src, Rect local, const Matrix2D& m,
                        Color color, bool flipX, bool flipY, int clip, bool slicePatch) {
    if (local.width <= 0 || local.height <= 0 || src.width <= 0 || src.height <= 0 ||
        color.a <= 0)
        return;
    DrawQuad q;
    q.texture = tex;
    q.src = src;
    q.local = local;
    q.matrix = m;
    q.color = color;
    q.flipX = flipX;
    q.flipY = flipY;
    q.slicePatch = slicePatch;
    q.clip = clip;
    m_target->Quad(q);
}

// Resolves colour, grey layers, image type and aspect in that order, then hands the final
// rectangle to the method for that type. The order matters because the type can fall back to
// Simple, which decides whether the aspect is applied.
void DrawWalk::DrawImage(Image& image, float alpha, int clip) {
    RectTransform* rt = image.rectTransform();
    if (!rt) return;
    Color color{image.color.r * image.tint.r, image.color.g * image.tint.g,
                image.color.b * image.tint.b, image.color.a * image.tint.a * alpha};
    // Leaves before a texture is asked for, so an invisible image does not request one.
    if (color.a <= 0) return;
    Rect rect = rt->rect();
    const Matrix2D m = rt->localToWorldMatrix();
    const Sprite* sprite = image.sprite.get();
    const float gray = Mathf::Clamp01(image.material.GetFloat(kGrayscaleParam, 0));

    // Partial grayscale: the grey variant drawn over the colour one with the amount as alpha.
    const int layers = (gray > 0.01f && gray < 0.99f && sprite) ? 2 : 1;
    // At a grey amount of 0.3 the first layer is drawn in full colour and the second, grey, with
    // 0.3 of its alpha on top.
    for (int layer = 0; layer < layers; ++layer) {
        // With two layers g is exactly 0 or 1. With one it is the amount itself, and the 0.5
        // threshold picks colour or grey.
        const float g = layers == 2 ? (layer == 0 ? 0.0f : 1.0f) : gray;
        Color c = color;
        if (g > 0.5f) {
            // The grey variant takes the tint's brightness, so the result reads as grey.
            const float luma = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
            c = {luma, luma, luma, layers == 2 ? c.a * gray : c.a};
        }
        const DrawTexture tex = m_target->SpriteTexture(sprite, g > 0.5f);
        const Rect full{0, 0, tex.width, tex.height};
        const bool placeholder = sprite && tex.placeholder;
        Image::Type type = image.type;
        // Slicing and tiling need a real sprite's borders and size. Without one they become
        // Simple, which also keeps *sprite from being dereferenced when null further down. Filled
        // stays, as it works from the rectangle alone.
        if (!sprite || placeholder) type = type == Image::Type::Filled ? type : Image::Type::Simple;
        if (type == Image::Type::Sliced && !sprite->border.any()) type = Image::Type::Simple;
        if ((type == Image::Type::Simple || type == Image::Type::Filled) && image.preserveAspect &&
            sprite && tex.width > 0 && tex.height > 0) {
            const float aspect = tex.width / tex.height;
            // Shrinks the longer side and centres the result: a 200x100 rectangle with a square
            // texture becomes 100x100, moved right by 50. The change carries over to the second
            // grey layer, where a texture of the same shape leaves it as it is.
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
                    // Rectangle and source shrink together, so the picture is revealed, not
                    // squeezed. At 0.25 a 200 wide image shows 50 units, starting at offset 0, or
                    // at 150 when filling from the right.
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
                    // At 0.25 with a 64 pixel high texture, filling from the bottom reads rows 48
                    // to 64 and filling from the top rows 0 to 16.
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
                    // A complete radial fill is just the full rectangle, so one quad replaces the
                    // fan.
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

// Cuts the rectangle and the texture by four lines along each axis and draws the nine patches
// between them. Corners keep their size while edges and centre stretch.
void DrawWalk::DrawSliced(const DrawTexture& tex, const Sprite& sprite, Rect rect,
                          const Matrix2D& m, Color color, bool fillCenter, int clip) {
    // Borders: sprite pixels to canvas units (as native size does) and to texture pixels.
    const float unit =
        sprite.pixelsPerUnit > 0 ? Sprite::kReferencePixelsPerUnit / sprite.pixelsPerUnit : 1;
    // The texture may have another resolution than the sprite: 200 texture pixels for a sprite
    // width of 100 turn a border of 10 into 20. The ratio taken from the widths is used for the
    // heights too.
    const float texPerSprite = sprite.width > 0 ? tex.width / float(sprite.width) : 1;
    float l = sprite.border.left * unit, r = sprite.border.right * unit;
    float b = sprite.border.bottom * unit, t = sprite.border.top * unit;
    // Borders wider than the rectangle shrink in proportion: 30 and 10 in a width of 20 become 15
    // and 5. The centre column is then empty. The source cuts below are not scaled, so the whole
    // border art is squeezed in.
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
    const float tw = tex.width, th = tex.height;
    const float us[4] = {0, sprite.border.left * texPerSprite,
                         tw - sprite.border.right * texPerSprite, tw};
    // Texture rows run top down: the bottom border is at the end.
    const float vs[4] = {th, th - sprite.border.bottom * texPerSprite,
                         sprite.border.top * texPerSprite, 0};
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            // Leaves out only the middle patch, so the frame around it is still drawn.
            if (i == 1 && j == 1 && !fillCenter) continue;
            const Rect local{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
            // vs falls as j rises, so vs[j + 1] is the upper row of a patch. With height 64 and
            // borders of 8 the values are 64, 56, 8, 0, and the bottom patch starts at row 56 with
            // height 8.
            const Rect src{us[i], vs[j + 1], us[i + 1] - us[i], vs[j] - vs[j + 1]};
            EmitQuad(tex, src, local, m, color, false, false, clip, true);
        }
    }
}

void DrawWalk::DrawTiled(const DrawTexture& tex, const Sprite& sprite, Rect rect,
                         const Matrix2D& m, Color color, int clip) {
    Vector2 tile = sprite.nativeSize();
    if (tile.x <= 0 || tile.y <= 0) tile = {tex.width, tex.height};
    // Keep the number of quads bounded for tiny tiles.
    if (rect.width / tile.x * rect.height / tile.y > 4096) {
        EmitQuad(tex, {0, 0, tex.width, tex.height}, rect, m, color, false, false, clip);
        return;
    }
    // The small margin keeps rounding error from adding a sliver of a tile at the far edge.
    for (float y = rect.y; y < rect.y + rect.height - 1e-3f; y += tile.y) {
        // The last row is cut to what is left: height 100 with tiles of 30 gives three full rows
        // and one of 10, which reads the lowest third of the texture.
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

// Draws the part of the rectangle swept by a ray turning around a pivot. It collects the angles at
// which the outline bends, projects each onto the edge of the unit square, and joins neighbours to
// the pivot as triangles. Working in the unit square makes the angles independent of the
// rectangle's proportions.
void DrawWalk::DrawRadial(const DrawTexture& tex, Rect rect, const Matrix2D& m, Color color,
                          int method, int origin, bool clockwise, float amount, int clip) {
    // Pivot (in the unit square of the rectangle), start angle and full sweep per method.
    Vector2 pivot{0.5f, 0.5f};
    float start = 0, sweep = 0;
    // Keeps the table index within 0..3 whatever value comes in.
    origin = origin & 3;
    if (method == static_cast<int>(Image::FillMethod::Radial90)) {
        static constexpr Vector2 kCorner[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        pivot = kCorner[origin];
        // Seen from the lower-left corner, origin 0, the rectangle lies between 0 and 90 degrees.
        // A clockwise sweep therefore starts at 90 and a counterclockwise one at 0; each further
        // origin turns this by -90.
        start = clockwise ? 90.0f - 90.0f * origin : -90.0f * origin;
        sweep = 90;
    } else if (method == static_cast<int>(Image::FillMethod::Radial180)) {
        static constexpr Vector2 kEdge[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
        pivot = kEdge[origin];
        // The same for edge midpoints: from the bottom edge the rectangle spans 0 to 180 degrees,
        // and clockwise begins at 180.
        start = clockwise ? 180.0f - 90.0f * origin : -90.0f * origin;
        sweep = 180;
    } else {
        // Around the centre, origin 0 starts pointing down, 1 right, 2 up and 3 left.
        start = -90.0f + 90.0f * origin;
        sweep = 360;
    }
    const float total = sweep * Mathf::Clamp01(amount);
    const float dir = clockwise ? -1.0f : 1.0f;
    // Angles where the boundary turns a corner, so each fan triangle lies along one edge.
    std::vector<float>& angles = m_angles;
    // Angles are held as progress from the start, so they ascend for both directions; 0 and
    // `total` bound the list.
    angles.assign(1, 0.0f);
    static constexpr Vector2 kCorners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (const Vector2& c : kCorners) {
        const Vector2 d = c - pivot;
        // For a corner pivot one of the corners is the pivot itself and has no direction.
        if (std::fabs(d.x) < 1e-6f && std::fabs(d.y) < 1e-6f) continue;
        float a = std::atan2(d.y, d.x) * kRadToDeg;
        // Clockwise from the top (start 90), the upper-right corner at 45 degrees has progress 45
        // and the upper-left at 135 has -45, wrapped to 315.
        float rel = (a - start) * dir;  // progress along the sweep
        rel = std::fmod(rel, 360.0f);
        if (rel < 0) rel += 360.0f;
        // Keeps the corners strictly inside the sweep: with a total of 90 in that example only 45
        // stays. A corner at either end would add a triangle without area.
        if (rel > 1e-3f && rel < total - 1e-3f) angles.push_back(rel);
    }
    angles.push_back(total);
    std::sort(angles.begin(), angles.end());
    const int n = static_cast<int>(angles.size());

    // Texture coordinates here are fractions of the texture, unlike the pixel source rectangles of
    // quads, and v is turned over because rows run top down.
    auto vertex = [&](Vector2 unit) {
        const Vector2 local{rect.x + unit.x * rect.width, rect.y + unit.y * rect.height};
        return MakeVertex(ToScreen(m.MultiplyPoint(local)), unit.x, 1 - unit.y, color);
    };
    // A fan around the pivot.
    m_vertices.clear();
    m_indices.clear();
    m_vertices.push_back(vertex(pivot));
    for (float rel : angles)
        m_vertices.push_back(vertex(RayToUnitSquare(pivot, start + dir * rel)));
    // Vertex 0 is the pivot, so n angles make n - 1 triangles: angles 0, 45 and 90 give (0, 1, 2)
    // and (0, 2, 3).
    for (int i = 0; i + 1 < n; ++i) {
        m_indices.push_back(0);
        m_indices.push_back(1 + i);
        m_indices.push_back(2 + i);
    }
    // These buffers are refilled by the next radial image or line, so the pointers hold good only
    // for the duration of this call.
    m_target->Triangles(&tex, m_vertices.data(), static_cast<int>(m_vertices.size()),
                        m_indices.data(), static_cast<int>(m_indices.size()), clip);
}

// Places the rendered text block in the rectangle by its alignment. Without best fit the block
// keeps its size and may stick out of the rectangle.
void DrawWalk::DrawText(Text& text, float alpha, int clip) {
    RectTransform* rt = text.rectTransform();
    if (!rt || text.text().empty()) return;
    const Color color{text.color.r * text.tint.r, text.color.g * text.tint.g,
                      text.color.b * text.tint.b, text.color.a * text.tint.a * alpha};
    if (color.a <= 0) return;
    const Rect rect = rt->rect();
    const DrawTexture tex = m_target->TextTexture(text, rect);
    if (tex.width <= 0 || tex.height <= 0) return;
    // The division by m_k turns texture pixels into canvas units: 300 pixels at scale 2 cover 150
    // units.
    float bw = tex.width / m_k, bh = tex.height / m_k;
    if (text.resizeTextForBestFit()) {
        // Starting the minimum at 1 means text is only ever made smaller: 150 units in a width of
        // 120 give 0.8.
        const float fit = std::min({1.0f, rect.width / bw, rect.height / bh});
        bw *= fit;
        bh *= fit;
    }
    // The alignment value counts row by row, three to a row: 5 is column 2, row 1, so right and
    // middle.
    const int a = static_cast<int>(text.alignment());
    const int h = a % 3, v = a / 3;
    const float x = h == 0   ? rect.x
                    : h == 1 ? rect.x + (rect.width - bw) * 0.5f
                             : rect.x + rect.width - bw;
    // This is the upper edge of the block. Middle, with height 100 and a block of 40, gives 70, so
    // the text covers 30 to 70.
    const float top = v == 0   ? rect.y + rect.height
                      : v == 1 ? rect.y + (rect.height + bh) * 0.5f
                               : rect.y + bh;
    EmitQuad(tex, {0, 0, tex.width, tex.height}, {x, top - bh, bw, bh}, rt->localToWorldMatrix(),
             color, false, false, clip);
}

// Grey is all or nothing here, switching above 0.5, where DrawImage blends two layers.
void DrawWalk::DrawSpriteRenderer(SpriteRenderer& sr, int clip) {
    if (!sr.sprite) return;
    const float gray = Mathf::Clamp01(sr.material.GetFloat(kGrayscaleParam, 0));
    const DrawTexture tex = m_target->SpriteTexture(sr.sprite.get(), gray > 0.5f);
    Color color = sr.color;
    if (gray > 0.5f) {
        const float luma = 0.299f * color.r + 0.587f * color.g + 0.114f * color.b;
        color = {luma, luma, luma, color.a};
    }
    const Rect rect = sr.localBounds();
    const Matrix2D m = sr.transform()->localToWorldMatrix();
    if (sr.drawMode == SpriteRenderer::DrawMode::Sliced && sr.sprite->border.any() &&
        !tex.placeholder) {
        DrawSliced(tex, *sr.sprite, rect, m, color, true, clip);
    } else if (sr.drawMode == SpriteRenderer::DrawMode::Tiled && !tex.placeholder) {
        DrawTiled(tex, *sr.sprite, rect, m, color, clip);
    } else {
        // Plain sprites and placeholders end up here, and only this branch applies the flips.
        EmitQuad(tex, {0, 0, tex.width, tex.height}, rect, m, color, sr.flipX, sr.flipY, clip);
    }
}

void DrawWalk::DrawParticles(ParticleSystem& ps, float alpha, int clip) {
    if (ps.particles().empty()) return;
    const DrawTexture tex =
        ps.sprite ? m_target->SpriteTexture(ps.sprite.get(), false) : m_target->DotTexture();
    const bool local = ps.simulationSpace == ParticleSystem::SimulationSpace::Local;
    const Matrix2D m = ps.transform()->localToWorldMatrix();
    // The square root of the determinant is the mean scale of the matrix: 2 by 8 gives 4.
    // Particles thus stay square under uneven scaling. World-space particles ignore the system's
    // scale and rotation.
    const float scale = local ? std::sqrt(std::fabs(m.a * m.d - m.b * m.c)) : 1;
    const float baseAngle = local ? std::atan2(m.b, m.a) * kRadToDeg : 0;
    const Rect full{0, 0, tex.width, tex.height};
    for (const Particle& p : ps.particles()) {
        const Vector2 pos = local ? m.MultiplyPoint(p.position) : p.position;
        const float s = p.size * scale;
        if (s <= 0) continue;
        // The matrix has scale 1 because the size is already in `s`, and the quad is centred on
        // the origin so that it turns about its middle.
        const Matrix2D pm = Matrix2D::TRS(pos, p.rotation + baseAngle, {1, 1});
        EmitQuad(tex, full, {-s * 0.5f, -s * 0.5f, s, s}, pm, p.color.WithAlpha(p.color.a * alpha),
                 false, false, clip);
    }
}

// Builds a quad for each segment, with no joints between them. The points go straight to ToScreen
// without the object's matrix, so they are treated as world positions.
void DrawWalk::DrawLine(LineEffect& line, float alpha, int clip) {
    const auto& pts = line.points();
    if (pts.size() < 2) return;
    // A soft wide glow under a bright narrow core.
    const Color glow = line.color.WithAlpha(line.color.a * 0.45f * alpha);
    const Color core =
        Color::Lerp(line.color, Color::white(), 0.6f).WithAlpha(line.color.a * alpha);
    // The glow comes first so that the core, at 35 percent of the width, lies on top.
    for (const auto& [width, color] :
         {std::pair{line.width, glow}, std::pair{line.width * 0.35f, core}}) {
        m_vertices.clear();
        m_indices.clear();
        for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
            const Vector2 a = pts[i], b = pts[i + 1];
            const Vector2 d = b - a;
            const float len = d.magnitude();
            // Repeated or nearly equal points have no usable direction and would divide by a
            // length near zero below.
            if (len < 1e-4f) continue;
            // Perpendicular to the segment and half the width long: d = (4, 0) with width 2 gives
            // (0, 1).
            const Vector2 n = Vector2{-d.y, d.x} * (width * 0.5f / len);
            // Taken before the four corners are added, since the indices count from the first of
            // them.
            const int base = static_cast<int>(m_vertices.size());
            for (const Vector2& p : {a + n, b + n, b - n, a - n})
                m_vertices.push_back(MakeVertex(ToScreen(p), 0, 0, color));
            for (int k : {0, 1, 2, 0, 2, 3}) m_indices.push_back(base + k);
        }
        // If every segment was too short there is nothing to hand to the target.
        if (m_indices.empty()) continue;
        m_target->Triangles(nullptr, m_vertices.data(), static_cast<int>(m_vertices.size()),
                            m_indices.data(), static_cast<int>(m_indices.size()), clip);
    }
}

}  // namespace engine
