// Sprite decoding through SDL_image, with the format taken from the file name, never sniffed.
#include "platform/sdl/SpriteDecoder.h"

#include "platform/SpriteHeader.h"
#include "platform/SvgCanonical.h"
#include "platform/sdl/ImageLibrary.h"

#include <SDL.h>

#include <fstream>
#include <optional>
#include <string>
#include <iterator>

namespace engine::sdl {

// Turns PNG or SVG bytes into an ARGB8888 surface, refusing whatever falls outside the sprite
// limits before and after decoding. DecodeSpriteFile loads the bytes with ReadSpriteFile and
// passes them to DecodeSpriteBytes, which picks the format from the path, checks the header,
// decodes and converts. A failure at any step gives null or false with the reason in `error`, and
// surfaces made on the way are freed.
SDL_Surface* DecodeSpriteBytes(std::string_view bytes, std::string_view path, int width,
                               int height, std::string& error) {
    if (bytes.size() > kMaxSpriteFileBytes) {
        error = "file larger than the sprite limit";
        return nullptr;
    }
    const SpriteFormat format = SpriteFormatOfPath(path);
    // Declared at this level because `bytes` may be pointed at its text further down, and that
    // text has to live until the decoder is done.
    std::optional<std::string> canonical;
    int headerWidth = 0, headerHeight = 0;
    // The header check comes first: a PNG whose IHDR claims 60000 x 60000 pixels would make the
    // decoder allocate gigabytes, and SDL_image leaks the parsed image of an SVG without a
    // size, so neither reaches SDL_image. An SVG reaches it only in its plain written-back form.
    if (format == SpriteFormat::Png) {
        if (!ReadPngSize(bytes, headerWidth, headerHeight)) {
            error = "not a PNG file of an allowed size";
            return nullptr;
        }
        if (!PngChunksWithinFile(bytes)) {
            error = "PNG file cut short or with a chunk longer than the file";
            return nullptr;
        }
    } else if (format == SpriteFormat::Svg) {
        if (!ReadSvgSize(bytes, headerWidth, headerHeight)) {
            error = "not an SVG file with a size within the sprite limits";
            return nullptr;
        }
        // One missing side replaces both: a request for 64 x 0 on a 32 x 16 file draws 32 x 16,
        // not a scaled 64 x 32.
        if (width <= 0 || height <= 0) {
            width = headerWidth;
            height = headerHeight;
        }
        if (!SpriteSizeAllowed(width, height)) {
            error = "SVG drawn at a size beyond the sprite limits";
            return nullptr;
        }
        canonical = CanonicalSvg(bytes);
        if (!canonical) {
            error = "SVG with a value or element the rasteriser cannot read safely";
            return nullptr;
        }
        bytes = *canonical;
    } else {
        error = "not a .png or .svg file";
        return nullptr;
    }

    // SDL reads straight from this memory without copying it.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) {
        error = SDL_GetError();
        return nullptr;
    }
    SDL_Surface* raw = format == SpriteFormat::Png ? ImageLibrary::LoadTypedRW(rw, "PNG")
                                                   // At the sprite's own size, so nine-slice
                                                   // borders keep their pixel meaning.
                                                   : ImageLibrary::LoadSizedSvgRW(rw, width, height);
    // Closed here whether or not decoding worked, so the loaders must leave it open.
    SDL_RWclose(rw);
    if (!raw) {
        error = SDL_GetError();
        return nullptr;
    }
    // The earlier check saw only the header or the requested size; this one measures the surface
    // really produced.
    if (!SpriteSizeAllowed(raw->w, raw->h)) {
        SDL_FreeSurface(raw);
        error = "decoded image beyond the sprite limits";
        return nullptr;
    }
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    if (!argb) error = SDL_GetError();
    return argb;
}

// Opening at the end makes tellg give the file's size, so the limit is applied before any memory
// is set aside. An empty file succeeds with empty `bytes`, and a failed read may leave `bytes`
// changed.
bool ReadSpriteFile(const std::string& file, std::string& bytes, std::string& error) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) {
        error = "cannot open " + file;
        return false;
    }
    const std::streamoff size = in.tellg();
    if (size < 0 || static_cast<std::size_t>(size) > kMaxSpriteFileBytes) {
        error = "file larger than the sprite limit";
        return false;
    }
    in.seekg(0);
    bytes.assign(static_cast<std::size_t>(size), '\0');
    if (!in.read(bytes.data(), size)) {
        error = "cannot read " + file;
        return false;
    }
    return true;
}

// The size matters to SVG files only; a PNG keeps its own.
SDL_Surface* DecodeSpriteFile(const std::string& file, int width, int height, std::string& error) {
    std::string bytes;
    if (!ReadSpriteFile(file, bytes, error)) return nullptr;
    return DecodeSpriteBytes(bytes, file, width, height, error);
}

}  // namespace engine::sdl
