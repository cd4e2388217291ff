// The sprite cache.
#include "platform/Sprite.h"

#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/SpriteHeader.h"

#include <fmt/core.h>

#include <string>
#include <unordered_map>

namespace engine {
namespace {

// Loads sprite descriptions by path and shares each one through a single map, created on first
// use. Load fills the map on a miss, Register overwrites an entry, and Create bypasses the map.
// Handles share ownership, so replacing or clearing entries leaves sprites already handed out
// intact.
std::unordered_map<std::string, SpriteHandle>& SpriteCacheMap() {
    static std::unordered_map<std::string, SpriteHandle> cache;
    return cache;
}

}  // namespace

SpriteHandle Sprite::Load(std::string_view path) {
    auto& cache = SpriteCacheMap();
    const std::string key(path);
    // Missing files are cached too, so a file added later is not noticed until the entry is
    // replaced or the cache cleared.
    if (auto it = cache.find(key); it != cache.end()) return it->second;

    Sprite s;
    s.path = key;
    if (auto bytes = Resources::ReadText(path)) {
        s.exists = true;
        const SpriteFormat format = SpriteFormatOfPath(path);
        const bool sized = (format == SpriteFormat::Png && ReadPngSize(*bytes, s.width, s.height)) ||
                           (format == SpriteFormat::Svg && ReadSvgSize(*bytes, s.width, s.height));
        // An unmeasured file still has exists == true, but its nativeSize is {0, 0}.
        if (!sized) s.width = s.height = 0;
        if (format == SpriteFormat::Svg) {
            s.sourceHash = SpriteSourceHash(*bytes);
            s.sourceSize = bytes->size();
        }
    } else {
        Log::WarnOnce("sprite:" + key,
                      fmt::format("Sprite \"{}\" not found under \"{}\"; drawing a placeholder",
                                  key, Resources::ContentRoot()));
    }
    auto handle = std::make_shared<const Sprite>(std::move(s));
    cache.emplace(key, handle);
    return handle;
}

SpriteHandle Sprite::Register(Sprite sprite) {
    auto handle = std::make_shared<const Sprite>(std::move(sprite));
    // The key is read through the handle because sprite has already been moved from.
    SpriteCacheMap()[handle->path] = handle;
    return handle;
}

SpriteHandle Sprite::Create(Sprite sprite) {
    return std::make_shared<const Sprite>(std::move(sprite));
}

void Sprite::ClearCache() { SpriteCacheMap().clear(); }

std::size_t Sprite::cacheSize() { return SpriteCacheMap().size(); }

}  // namespace engine
