// Rasterised SVG sprites kept on disk: an SVG is drawn into pixels once per content and size, and
// later starts read the pixels back instead of rasterising again (a full-screen background takes
// tens of milliseconds to rasterise, a few to read).
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

struct SDL_Surface;

namespace engine::sdl {

// One file per picture, named and checked by the source file's hash and byte size and the
// raster size. A file that is short, damaged, from another version or for other content is
// ignored (and replaced by the next store), never trusted; failures to write are logged once and
// only cost the next start the rasterising.
class SpriteRasterCache {
public:
    // `folder` is created on the first store; empty turns the cache off.
    explicit SpriteRasterCache(std::string folder = {});

    // What a raster is kept under: its source file's content hash and byte size.
    struct Source {
        std::uint64_t hash = 0;
        std::uint64_t size = 0;  // 0: not known
        static Source Of(std::string_view bytes);
    };

    bool enabled() const { return !m_folder.empty(); }
    const std::string& folder() const { return m_folder; }

    // The cached ARGB8888 pixels of `source` rasterised at width x height (caller frees), or null.
    // `variant` tells pictures made from the same raster apart (the smaller copies: their level).
    SDL_Surface* Find(Source source, int width, int height, int variant = 0);
    SDL_Surface* Find(std::string_view source, int width, int height, int variant = 0) {
        return Find(Source::Of(source), width, height, variant);
    }
    // The same pixels read into `pixels` (width x height words, rows packed), e.g. a texture's
    // own memory; false (and `pixels` undefined) when no valid raster is kept.
    bool Read(Source source, int width, int height, int variant, std::uint32_t* pixels);
    // Keeps `argb` (ARGB8888) as the raster of `source`; written to a temporary file and renamed,
    // so a reader never sees half a file.
    void Store(Source source, const SDL_Surface* argb, int variant = 0);
    void Store(std::string_view source, const SDL_Surface* argb, int variant = 0) {
        Store(Source::Of(source), argb, variant);
    }

    // Bounds the folder: rasters read this session are marked as just used, leftovers of
    // interrupted writes older than an hour go, and while the rasters' bytes exceed `maxBytes`
    // the least recently used go first (those of changed content, other window sizes or themes
    // not shown for long). Only this cache's own files are touched. Returns the files removed.
    int Trim(std::uint64_t maxBytes = kDefaultMaxBytes);
    static constexpr std::uint64_t kDefaultMaxBytes = 64ull << 20;

    std::uint64_t hits() const { return m_hits; }
    std::uint64_t misses() const { return m_misses; }
    std::uint64_t rejected() const { return m_rejected; }  // files found but not valid

    // $XDG_CACHE_HOME/orvane/sprites, else ~/.cache/orvane/sprites; empty without either.
    static std::string DefaultFolder();
    // The file a raster is kept in (for tests and tools).
    std::string PathFor(Source source, int width, int height, int variant = 0) const;
    std::string PathFor(std::string_view source, int width, int height, int variant = 0) const {
        return PathFor(Source::Of(source), width, height, variant);
    }

private:
    // The kept raster's file opened for reading (a miss counted when none is kept), or null.
    std::FILE* Open(Source source, int width, int height, int variant, std::string& path);
    // Reads and checks the opened raster into `pixels`, closes it, counts the hit or miss.
    bool ReadOpened(std::FILE* in, const std::string& path, Source source, int width, int height,
                    std::uint32_t* pixels);

    std::string m_folder;
    std::uint64_t m_hits = 0, m_misses = 0, m_rejected = 0;
    std::vector<std::string> m_used;  // files read back before the first Trim
    bool m_trimmed = false;
};

}  // namespace engine::sdl
