// Rasterised-sprite cache files: whatever lies on disk under a picture's cache name is read as
// its pixels only when it is whole and checks out; anything else is ignored, never a crash.
// An input with its first byte odd is put after a valid header, so the pixel part is reached.
#include "FuzzSupport.h"

#include "platform/sdl/SpriteRasterCache.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <unistd.h>

namespace {

constexpr std::string_view kSource = "<svg width=\"4\" height=\"4\"/>";
constexpr int kSide = 4;

engine::sdl::SpriteRasterCache* cache = nullptr;
std::string validHeader;

void RemoveFolder() {
    std::error_code ec;
    std::filesystem::remove_all(cache->folder(), ec);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_support::Setup();
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("orvane-fuzz-cache-" + std::to_string(getpid()));
    cache = new engine::sdl::SpriteRasterCache(folder.string());
    std::atexit(RemoveFolder);
    // One real store gives the header a valid file starts with.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_ARGB8888);
    cache->Store(kSource, s);
    SDL_FreeSurface(s);
    std::ifstream in(cache->PathFor(kSource, kSide, kSide), std::ios::binary);
    validHeader.assign(std::istreambuf_iterator<char>(in), {});
    validHeader.resize(std::min<std::size_t>(validHeader.size(), 40));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    if (size > 0 && (data[0] & 1)) bytes = validHeader + bytes.substr(1);
    std::ofstream(cache->PathFor(kSource, kSide, kSide), std::ios::binary | std::ios::trunc) << bytes;
    if (SDL_Surface* s = cache->Find(kSource, kSide, kSide)) SDL_FreeSurface(s);
    return 0;
}
