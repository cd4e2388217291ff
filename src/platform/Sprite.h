// Sprites: an immutable description of one image asset (path, pixel size, nine-slice border),
// shared by handle and cached by path.
#pragma once

#include "platform/Math.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Sprite;
// Sprites are shared read-only values; a null handle means "no sprite" (nothing is drawn).
using SpriteHandle = std::shared_ptr<const Sprite>;

// Nine-slice border in sprite pixels, measured inwards from each edge.
struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
    constexpr bool operator==(const SpriteBorder&) const = default;
    constexpr bool any() const { return left > 0 || bottom > 0 || right > 0 || top > 0; }
};

class Sprite {
public:
    // Canvas units per sprite pixel at pixelsPerUnit == kReferencePixelsPerUnit: one pixel of a
    // sprite at the default density is one canvas (= world) unit.
    static constexpr float kReferencePixelsPerUnit = 100;

    std::string path;  // content-relative path, e.g. "themes/Default/b1.png"
    int width = 0;     // pixels; 0 when unknown (no file, or a format we cannot measure)
    int height = 0;
    SpriteBorder border;  // pixels
    float pixelsPerUnit = kReferencePixelsPerUnit;
    bool exists = false;  // false: the file is missing and the backend draws a placeholder
    // An SVG's content hash and byte size, taken when its header is read, so that pixels kept
    // from an earlier start are found without reading the file again; sourceSize 0: unknown.
    std::uint64_t sourceHash = 0;
    std::size_t sourceSize = 0;

    // Size in canvas/world units when drawn at its native size ({0,0} when the size is unknown).
    Vector2 nativeSize() const {
        const float k = pixelsPerUnit > 0 ? kReferencePixelsPerUnit / pixelsPerUnit : 1;
        return {static_cast<float>(width) * k, static_cast<float>(height) * k};
    }

    // The cached sprite for a content path. A missing or unreadable file still yields a valid
    // handle (exists == false) and one warning, so callers never need a null check. PNG and SVG
    // sizes are read from the file header; other formats keep width = height = 0.
    static SpriteHandle Load(std::string_view path);
    // Puts a fully described sprite into the cache under its path (replacing an earlier entry),
    // e.g. a theme that knows the nine-slice borders of its frames.
    static SpriteHandle Register(Sprite sprite);
    // A sprite that is not cached (generated textures, tests).
    static SpriteHandle Create(Sprite sprite);
    static void ClearCache();
    static std::size_t cacheSize();
};

}  // namespace engine
