// Reading a screenshot through SDL_image into plain 0xAARRGGBB pixels.
#include "support/ShotPixels.h"

#include "platform/Math.h"
#include "platform/sdl/ImageLibrary.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace testing_support {

// Loads a picture once into a packed pixel array and answers colour lookups and counts from it.
// Converting to ARGB8888 first lets At unpack channels with fixed shifts, whatever format the file
// had. If loading or converting fails, the size stays zero and ok() is false.
int Distance(Rgb a, Rgb b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

bool Near(Rgb a, Rgb b, int tolerance) { return Distance(a, b) <= tolerance; }

// Rounds to the nearest step, so 0.5 becomes 128, not 127. Components above 1 are not limited and
// give channels above 255.
Rgb RgbOf(const engine::Color& c) {
    return {int(std::lround(c.r * 255)), int(std::lround(c.g * 255)), int(std::lround(c.b * 255))};
}

ShotPixels::ShotPixels(const std::string& pngFile) {
    SDL_Surface* raw = engine::sdl::ImageLibrary::LoadFile(pngFile);
    if (!raw) return;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    if (!s) return;
    if (s->w > 0 && s->h > 0) {
        m_argb.resize(std::size_t(s->w) * std::size_t(s->h));
        // Copied row by row because the surface's pitch may include padding that the packed array
        // leaves out.
        for (int y = 0; y < s->h; ++y)
            std::memcpy(m_argb.data() + std::size_t(y) * std::size_t(s->w),
                        static_cast<const Uint8*>(s->pixels) + std::size_t(y) * std::size_t(s->pitch),
                        std::size_t(s->w) * 4);
        m_width = s->w;
        m_height = s->h;
    }
    SDL_FreeSurface(s);
}

Rgb ShotPixels::At(int x, int y) const {
    // Must precede the clamps: with a width of zero the upper bound would be -1, below the lower
    // one, which std::clamp does not allow.
    if (!ok()) return {};
    x = std::clamp(x, 0, m_width - 1);
    y = std::clamp(y, 0, m_height - 1);
    const std::uint32_t v = m_argb[std::size_t(y) * std::size_t(m_width) + std::size_t(x)];
    return {int((v >> 16) & 0xFF), int((v >> 8) & 0xFF), int(v & 0xFF)};
}

Rgb ShotPixels::At(const engine::Vector2& pixel) const { return At(int(pixel.x), int(pixel.y)); }

int ShotPixels::CountNear(Rgb colour, int tolerance, int x0, int y0, int x1, int y1) const {
    return Count(x0, y0, x1, y1, [&](Rgb p) { return Near(p, colour, tolerance); });
}

}  // namespace testing_support
