// Sprite files: the header readers of the core, then SDL_image's decoder for the format the
// file name says (each target's kFuzzChoice is "png" or "svg").
#include "FuzzSupport.h"

#include "platform/SpriteHeader.h"
#include "platform/sdl/SpriteDecoder.h"

#include <SDL.h>

#include <cstdint>
#include <string>
#include <string_view>

// The format this program decodes, from its one-line generated source.
extern const char* const kFuzzChoice;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_support::Setup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::string path = std::string("fuzz.") + kFuzzChoice;
    std::string error;
    // The sprite's own size as the sprite loader measured it, as the texture cache asks.
    int w = 0, h = 0;
    if (engine::SpriteFormatOfPath(path) == engine::SpriteFormat::Svg)
        engine::ReadSvgSize(bytes, w, h);
    else
        engine::ReadPngSize(bytes, w, h);
    if (SDL_Surface* s = engine::sdl::DecodeSpriteBytes(bytes, path, w, h, error))
        SDL_FreeSurface(s);
    return 0;
}
