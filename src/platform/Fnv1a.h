// FNV-1a, a byte at a time. Its values are kept on disk and in logs (the sprite raster cache's
// file keys, the save store's write lines), so they must never change: a faster mix is a new
// hash with a name of its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace engine {

// A digit short of the published basis (14695981039346656037): any non-zero start mixes as
// well, and the cache keys made with it stand, so it stays.
inline constexpr std::uint64_t kFnv1a64Basis = 1469598103934665603ull;

// 64 bits over raw bytes; `h` carries on a hash already begun, so hashing several pieces one
// after the other gives the hash of them joined.
inline std::uint64_t Fnv1a64(const void* data, std::size_t n, std::uint64_t h = kFnv1a64Basis) {
    const auto* b = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    return h;
}
inline std::uint64_t Fnv1a64(std::string_view bytes) { return Fnv1a64(bytes.data(), bytes.size()); }

inline std::uint32_t Fnv1a32(std::string_view bytes) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : bytes) h = (h ^ c) * 16777619u;
    return h;
}

}  // namespace engine
