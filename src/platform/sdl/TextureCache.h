// Sprite textures loaded from PNG or SVG by content path, with grayscale variants and a
// placeholder.
#pragma once

#include "platform/sdl/SpriteRasterCache.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace engine {
class Sprite;
}

namespace engine::sdl {

class TextureCache {
public:
    // A smaller copy of a texture: each level halves the one before with a box filter, so a
    // sprite drawn at a fraction of its size samples one that is at most twice as large.
    struct MipLevel {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        std::uint64_t id = 0;
        bool opaque = false;
    };
    // Ids name textures for draw-list signatures and scaled copies: unlike SDL pointers they are
    // never reused once a texture is freed.
    struct Entry {
        SDL_Texture* texture = nullptr;
        std::uint64_t id = 0;
        std::vector<MipLevel> mips;   // level 1 (half size) and down, while larger than 8 pixels
        bool mipsBuilt = false;       // every level made (they come as draws under half size ask)
        bool pending = false;         // `texture` is loaded on the first draw at full size
        SDL_Texture* gray = nullptr;  // made on first grayscale use
        std::uint64_t grayId = 0;
        int width = 0;                // texture pixels
        int height = 0;
        bool placeholder = false;  // the file was missing or broken
        // Every texel fully opaque (its mips and grey variant too): drawn without blending, and
        // what it covers need not be drawn.
        bool opaque = false;
        std::string file;          // full path, for the mip levels and the grayscale variant
        SpriteRasterCache::Source source;  // an SVG's key in the raster cache, once known
        std::size_t bytes = 0;     // pixel memory of the texture, its mips and grey variant
        std::uint64_t lastUsed = 0;
    };

    explicit TextureCache(SDL_Renderer* renderer);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The texture of a sprite, loaded on first use (one texture per sprite path). A missing or
    // broken file gives the placeholder and one warning, never a failure.
    Entry& Get(const Sprite& sprite);
    // The full-size texture of an entry, loaded now if it was not yet; a file that turns out
    // broken makes the entry the placeholder (one warning).
    SDL_Texture* Base(Entry& entry);
    // The grayscale variant of an entry (the entry's own texture if it cannot be made).
    SDL_Texture* Grayscale(Entry& entry);
    // The smaller copies of an entry, at least `levels` of them where the sprite is large
    // enough, made on first use. Kept rasters are read only as deep as a draw asks (a cell
    // drawn at 56 pixels never reads its 16 and 8 pixel copies); made ones come all at once.
    const std::vector<MipLevel>& Mips(Entry& entry, int levels);

    // Rasterised SVGs are kept in `folder` across starts (empty: rasterised at every start).
    void SetRasterCache(std::string folder) { m_rasterCache = SpriteRasterCache(std::move(folder)); }
    const SpriteRasterCache& rasterCache() const { return m_rasterCache; }
    SpriteRasterCache& rasterCache() { return m_rasterCache; }

    // Textures are kept up to a budget of pixel bytes; past it the least recently drawn ones
    // are freed at the end of a frame (and loaded again if drawn again). Never the ones of the
    // current frame, so a screen larger than the budget still draws whole.
    void SetBudget(std::size_t bytes) { m_budget = bytes; }
    std::size_t budget() const { return m_budget; }
    std::size_t bytes() const { return m_bytes; }
    std::uint64_t loads() const { return m_loads; }
    void BeginFrame(std::uint64_t frame) { m_frame = frame; }
    // Frees least recently drawn textures while over the budget.
    void Collect();

    // Shared textures: a 1x1 white pixel (plain rectangles), a soft round dot (particles) and
    // the magenta checkerboard of missing sprites.
    SDL_Texture* white() const { return m_white; }
    SDL_Texture* dot() const { return m_dot; }
    const Entry& placeholder() const { return m_placeholder; }

    std::size_t size() const { return m_entries.size(); }
    void Clear();

    static constexpr std::size_t kDefaultBudget = 48u << 20;

private:
    Entry Load(const Sprite& sprite);
    // The pixels of an entry's file at width x height (0 x 0: its own size), from the raster
    // cache when it has them (`keptLookedFor`: the raster under the entry's key at this size was
    // already looked for).
    SDL_Surface* ReadSurface(Entry& entry, int width, int height, std::string& error,
                             bool keptLookedFor = false);
    // The pixels of mip level `level` (0: the full size), made from the full-size pixels.
    SDL_Surface* LevelSurface(Entry& entry, int level, std::string& error);
    // The software renderer's textures are plain memory: a kept raster (level 0 the picture
    // itself, else a smaller copy) is read straight into a new texture, with no surface between
    // (its pixels written once instead of three times). Null when not kept or on a GPU;
    // `lookedFor` says whether the cache was asked.
    SDL_Texture* ReadKeptTexture(Entry& entry, int width, int height, int level, bool& opaque,
                                 bool& lookedFor);
    // Whether an entry's rasters may be kept on disk; learns its key from the file if the sprite
    // did not bring it.
    bool KeepsRasters(Entry& entry);
    // Counts a texture of width x height made for `entry` in its bytes and the cache's.
    void CountTexture(Entry& entry, int width, int height);
    void Free(Entry& e);

    SDL_Renderer* m_renderer;
    bool m_software = false;  // SDL's own renderer: textures in plain memory
    std::unordered_map<std::string, Entry> m_entries;
    SpriteRasterCache m_rasterCache;
    std::size_t m_budget = kDefaultBudget;
    std::size_t m_bytes = 0;
    std::uint64_t m_frame = 0;
    std::uint64_t m_nextId = 1ull << 62;  // above pointers (shared textures), below text ids
    std::uint64_t m_loads = 0;
    SDL_Texture* m_white = nullptr;
    SDL_Texture* m_dot = nullptr;
    Entry m_placeholder;
};

// Turns an ARGB8888 surface grey in place (luma weights), keeping alpha.
void MakeGrayscale(SDL_Surface* argb);
// Whether every pixel of a surface is fully opaque (a format without alpha always is).
bool IsOpaque(const SDL_Surface* surface);

}  // namespace engine::sdl
