// Cache files: a fixed header (magic, source hash and size, raster size, pixel checksum), then
// the rows of ARGB8888 pixels. Read and written in the machine's byte order; a file from a
// machine of the other order fails the magic check and is rebuilt.
#include "platform/sdl/SpriteRasterCache.h"

#include "platform/Log.h"
#include "platform/SpriteHeader.h"

#include <fmt/core.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#if !defined(_WIN32)
#include <unistd.h>
#endif

namespace engine::sdl {

namespace {

// Keeps decoded pictures on disk, named by the hash and length of their source, the raster size
// and a variant, so an edited source leads to a different file. Find and Read share Open, which
// counts missing files, and ReadOpened, which checks the content and closes the file; Find makes
// the surface, Read fills the caller's memory. Store writes a temporary file and renames it, so a
// half-written one does not carry the final name. Hits are remembered until Trim stamps them as
// used and deletes the oldest rasters over the limit; after that each hit is stamped at once.
constexpr char kMagic[8] = {'O', 'R', 'V', 'R', 'A', 'S', 'T', '1'};

// Written and read as raw bytes, so the order and width of the fields are the file format itself.
struct Header {
    char magic[8];
    std::uint64_t sourceHash;
    std::uint64_t sourceSize;
    std::uint32_t width;
    std::uint32_t height;
    std::uint64_t pixelHash;
};
// The fields add up to exactly 40 bytes, so this also proves there is no padding between them.
static_assert(sizeof(Header) == 40);

// A checksum of the pixels in four independent lanes of 64-bit words: catches damaged files at a
// small fraction of the read's cost on a full-screen picture.
std::uint64_t HashPixels(const std::uint32_t* p, std::size_t count) {
    // The pixel count goes into the last lane, so the length affects the sum as well as the
    // content.
    std::uint64_t lane[4] = {0x9E3779B97F4A7C15ull, 0xC2B2AE3D27D4EB4Full, 0x165667B19E3779F9ull,
                             0x27D4EB2F165667C5ull ^ count};
    const std::size_t words = count / 2;
    std::size_t i = 0;
    for (; i + 4 <= words; i += 4) {
        for (int k = 0; k < 4; ++k) {
            std::uint64_t w;
            // memcpy, because the pixels are only sure to be aligned for 32 bits.
            std::memcpy(&w, p + 2 * (i + k), sizeof w);
            lane[k] = (lane[k] ^ w) * 0xFF51AFD7ED558CCDull;
            lane[k] ^= lane[k] >> 31;
        }
    }
    // Different multipliers keep swapped lanes from cancelling out. The loop below takes the
    // pixels left after whole groups of eight: for 11 pixels, i ends at 4 and j runs from 8 to 10.
    std::uint64_t h = lane[0] ^ (lane[1] * 3) ^ (lane[2] * 5) ^ (lane[3] * 7);
    for (std::size_t j = i * 2; j < count; ++j) h = (h ^ p[j]) * 0x100000001B3ull;
    return h ^ (h >> 29);
}

}  // namespace

SpriteRasterCache::Source SpriteRasterCache::Source::Of(std::string_view bytes) {
    return {SpriteSourceHash(bytes), bytes.size()};
}

SpriteRasterCache::SpriteRasterCache(std::string folder) : m_folder(std::move(folder)) {}

// A variable that is set but empty counts as unset; with neither usable the result is an empty
// string.
std::string SpriteRasterCache::DefaultFolder() {
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg)
        return std::string(xdg) + "/orvane/sprites";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.cache/orvane/sprites";
    return {};
}

// Hash 0xab, size 1200, 64 x 32 and variant 2 give "00000000000000ab-1200-64x32-2.argb" in the
// folder; variant 0 adds no suffix.
std::string SpriteRasterCache::PathFor(Source source, int width, int height, int variant) const {
    return fmt::format("{}/{:016x}-{}-{}x{}{}.argb", m_folder, source.hash, source.size,
                       width, height, variant == 0 ? std::string() : fmt::format("-{}", variant));
}

// The caller must close the file, which ReadOpened does. Only a file that cannot be opened counts
// as a miss; a refused size or a disabled cache counts as nothing and leaves `path` alone.
std::FILE* SpriteRasterCache::Open(Source source, int width, int height, int variant,
                                   std::string& path) {
    if (!enabled() || !SpriteSizeAllowed(width, height)) return nullptr;
    path = PathFor(source, width, height, variant);
    std::FILE* in = std::fopen(path.c_str(), "rb");
    if (!in) ++m_misses;
    return in;
}

SDL_Surface* SpriteRasterCache::Find(Source source, int width, int height, int variant) {
    // The file first: a miss (the common case on a first start) allocates nothing.
    std::string path;
    std::FILE* in = Open(source, width, height, variant, path);
    if (!in) return nullptr;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    // ReadOpened fills the pixels as one unbroken block, so a surface with padded rows cannot be
    // used.
    if (!s || s->pitch != width * 4) {
        std::fclose(in);
        if (s) SDL_FreeSurface(s);
        return nullptr;
    }
    if (ReadOpened(in, path, source, width, height, static_cast<std::uint32_t*>(s->pixels)))
        return s;
    SDL_FreeSurface(s);
    return nullptr;
}

// `pixels` needs room for width * height values, and may be overwritten even when the result is
// false.
bool SpriteRasterCache::Read(Source source, int width, int height, int variant,
                             std::uint32_t* pixels) {
    std::string path;
    std::FILE* in = Open(source, width, height, variant, path);
    return in && ReadOpened(in, path, source, width, height, pixels);
}

bool SpriteRasterCache::ReadOpened(std::FILE* in, const std::string& path, Source source,
                                   int width, int height, std::uint32_t* pixels) {
    Header h{};
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    // One read for the header and one for the pixels, straight into the caller's memory.
    std::setvbuf(in, nullptr, _IONBF, 0);
    // The order matters: the header must match before the pixels are read, then the end of the
    // file must follow directly, so both shorter and longer files fail, and the checksum runs last
    // over complete data.
    bool ok = std::fread(&h, sizeof h, 1, in) == 1 && std::memcmp(h.magic, kMagic, sizeof kMagic) == 0 &&
              h.sourceHash == source.hash && h.sourceSize == source.size &&
              h.width == static_cast<std::uint32_t>(width) &&
              h.height == static_cast<std::uint32_t>(height) &&
              std::fread(pixels, 4, count, in) == count && std::fgetc(in) == EOF &&
              HashPixels(pixels, count) == h.pixelHash;
    std::fclose(in);
    if (!ok) {
        // A rejected file counts as a miss too. It stays in place until Store renames a fresh one
        // over it or Trim removes it.
        ++m_rejected;
        ++m_misses;
        Log::Debug("sprite cache: {} is not a valid raster; drawing it again", path);
        return false;
    }
    ++m_hits;
    // Marked as used (Trim keeps recently used rasters): in a batch at Trim for the reads of
    // the start-up, at once after it.
    if (m_trimmed) {
        // An error here is ignored: the raster is already read, and only its place in Trim's order
        // suffers.
        std::error_code ec;
        std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now(), ec);
    } else {
        m_used.push_back(path);
    }
    return true;
}

void SpriteRasterCache::Store(Source source, const SDL_Surface* argb, int variant) {
    if (!enabled() || !argb || argb->format->format != SDL_PIXELFORMAT_ARGB8888 ||
        !SpriteSizeAllowed(argb->w, argb->h))
        return;
    std::error_code ec;
    // The error is not looked at here because a missing folder shows up when the temporary file
    // fails to open.
    std::filesystem::create_directories(m_folder, ec);
    const std::string path = PathFor(source, argb->w, argb->h, variant);
#if !defined(_WIN32)
    // The process id keeps two running instances from writing into the same temporary file.
    const std::string temp = fmt::format("{}.{}.tmp", path, static_cast<long>(getpid()));
#else
    const std::string temp = path + ".tmp";
#endif
    const std::size_t count = static_cast<std::size_t>(argb->w) * static_cast<std::size_t>(argb->h);
    Header h{};
    std::memcpy(h.magic, kMagic, sizeof kMagic);
    h.sourceHash = source.hash;
    h.sourceSize = source.size;
    h.width = static_cast<std::uint32_t>(argb->w);
    h.height = static_cast<std::uint32_t>(argb->h);
    bool ok;
    {
        // The enclosing block closes the stream before the file is renamed.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        ok = static_cast<bool>(out);
        if (ok) {
            // Rows one by one: a surface's pitch may be wider than its pixels.
            std::uint64_t pixelHash = 0;
            if (argb->pitch == argb->w * 4) {
                pixelHash = HashPixels(static_cast<const std::uint32_t*>(argb->pixels), count);
            } else {
                // Padded rows are packed first, so the checksum covers the same unbroken pixels
                // that ReadOpened will hash.
                std::string packed(count * 4, '\0');
                for (int y = 0; y < argb->h; ++y)
                    std::memcpy(packed.data() + static_cast<std::size_t>(y) * argb->w * 4,
                                static_cast<const char*>(argb->pixels) + y * argb->pitch,
                                static_cast<std::size_t>(argb->w) * 4);
                pixelHash = HashPixels(reinterpret_cast<const std::uint32_t*>(packed.data()), count);
            }
            h.pixelHash = pixelHash;
            out.write(reinterpret_cast<const char*>(&h), sizeof h);
            for (int y = 0; y < argb->h && out; ++y)
                out.write(static_cast<const char*>(argb->pixels) + y * argb->pitch,
                          static_cast<std::streamsize>(argb->w) * 4);
            // Flushed explicitly because an error in the destructor's own flush would go
            // unnoticed, and a truncated file would be renamed into place.
            ok = static_cast<bool>(out.flush());
        }
    }
    if (ok) {
        std::filesystem::rename(temp, path, ec);
        ok = !ec;
    }
    if (!ok) {
        std::filesystem::remove(temp, ec);
        Log::WarnOnce("sprite-cache-write",
                      fmt::format("cannot keep rasterised sprites in {}; they are drawn again at "
                                  "each start",
                                  m_folder));
    }
}

// Returns how many files were deleted, old temporary files included. The stamping has to come
// before the scan, or rasters read in this run would be sorted by their earlier use.
int SpriteRasterCache::Trim(std::uint64_t maxBytes) {
    namespace fs = std::filesystem;
    if (!enabled()) return 0;
    m_trimmed = true;
    std::error_code ec;
    const auto now = fs::file_time_type::clock::now();
    for (const std::string& path : m_used) fs::last_write_time(path, now, ec);
    m_used.clear();

    struct Entry {
        fs::path path;
        fs::file_time_type used;
        std::uintmax_t bytes;
    };
    std::vector<Entry> rasters;
    int removed = 0;
    for (fs::directory_iterator it(m_folder, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& path = it->path();
        if (!it->is_regular_file(ec)) continue;
        const std::string name = path.filename().string();
        const auto used = it->last_write_time(ec);
        if (ec) continue;
        if (name.ends_with(".tmp")) {
            // A writer's temporary file: another instance may be writing it right now.
            if (now - used > std::chrono::hours(1) && fs::remove(path, ec)) ++removed;
        } else if (name.ends_with(".argb")) {
            const std::uintmax_t bytes = it->file_size(ec);
            if (!ec) rasters.push_back({path, used, bytes});
        }
    }
    // Most recently used first, so the limit is spent on those.
    std::sort(rasters.begin(), rasters.end(),
              [](const Entry& a, const Entry& b) { return a.used > b.used; });
    std::uintmax_t kept = 0;
    for (const Entry& e : rasters) {
        // Deleted files count towards the sum too, so everything older than the first one over the
        // limit goes. With a limit of 100 and sizes 60, 50 and 10, the sums are 60, 110 and 120:
        // the last two are removed although the 10 would have fitted.
        kept += e.bytes;
        if (kept > maxBytes && fs::remove(e.path, ec)) ++removed;
    }
    if (removed > 0) Log::Debug("sprite cache: {} files removed from {}", removed, m_folder);
    return removed;
}

}  // namespace engine::sdl
