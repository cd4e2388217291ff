// A screenshot's pixels for tests that check what was drawn: the PNG is read once, then colours
// are looked up by pixel (clamped to the picture) and counted in boxes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
struct Color;
struct Vector2;
}  // namespace engine

namespace testing_support {

struct Rgb {
    int r = 0, g = 0, b = 0;
};

// The sum of the three channels' differences.
int Distance(Rgb a, Rgb b);
bool Near(Rgb a, Rgb b, int tolerance);
// A colour as the 8-bit channels a screenshot holds.
Rgb RgbOf(const engine::Color& colour);

class ShotPixels {
public:
    // An unreadable file gives a picture that is not ok().
    explicit ShotPixels(const std::string& pngFile);

    bool ok() const { return m_width > 0; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    // Outside the picture: its nearest edge pixel.
    Rgb At(int x, int y) const;
    Rgb At(const engine::Vector2& pixel) const;  // truncated to whole pixels

    // Pixels of the box [x0, x1) x [y0, y1), cut to the picture, for which pred(Rgb) holds.
    template <class Pred>
    int Count(int x0, int y0, int x1, int y1, Pred pred) const {
        int n = 0;
        for (int y = y0 < 0 ? 0 : y0; y < y1 && y < m_height; ++y)
            for (int x = x0 < 0 ? 0 : x0; x < x1 && x < m_width; ++x) n += pred(At(x, y)) ? 1 : 0;
        return n;
    }
    // Pixels of the box within `tolerance` (Distance) of `colour`.
    int CountNear(Rgb colour, int tolerance, int x0, int y0, int x1, int y1) const;
    int CountNear(Rgb colour, int tolerance) const {
        return CountNear(colour, tolerance, 0, 0, m_width, m_height);
    }

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<std::uint32_t> m_argb;  // row after row, no padding
};

}  // namespace testing_support
