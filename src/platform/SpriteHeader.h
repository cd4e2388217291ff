// Reading a sprite's pixel size from its file header, and the size limits every image must meet
// before anything decodes it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// Sprites are small UI pictures; a file claiming more is refused before any pixel memory is
// allocated (a tiny file can otherwise claim gigabytes).
inline constexpr int kMaxSpriteSide = 4096;
inline constexpr long long kMaxSpritePixels = 2048LL * 2048LL;  // a full-screen background fits
inline constexpr std::size_t kMaxSpriteFileBytes = 32u << 20;

enum class SpriteFormat { Unknown, Png, Svg };

// The format a file name says (case-insensitive ".png" / ".svg"); the bytes are never sniffed.
SpriteFormat SpriteFormatOfPath(std::string_view path);

// True when width and height are positive and within the limits above.
bool SpriteSizeAllowed(long long width, long long height);

// PNG: width and height from the IHDR chunk. False for a file that is not a PNG or whose size is
// outside the limits.
bool ReadPngSize(std::string_view bytes, int& width, int& height);
// PNG: true when the file is IHDR first and then chunks that each lie within the file, up to
// IEND. The decoder is given nothing else: it reads on through a chunk length the file cannot
// have (a 400-byte file claiming a 1 GB chunk kept it busy for a second).
bool PngChunksWithinFile(std::string_view bytes);
// A file's content hash (64-bit FNV-1a): with its byte size, the key its rasterised pixels are
// kept under.
std::uint64_t SpriteSourceHash(std::string_view bytes);

// SVG: width and height of the root <svg> element (or its viewBox). False for a file that is not
// well-formed XML with one <svg> element, has no positive size, or is outside the limits.
bool ReadSvgSize(std::string_view text, int& width, int& height);

}  // namespace engine
