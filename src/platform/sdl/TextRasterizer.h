// Text layout and rasterisation: font fallback chain, bidi ordering, shaping, wrapping, alignment.
#pragma once

#include "platform/sdl/FontFile.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace engine::sdl {

struct TextStyle {
    int pixelSize = 14;
    bool bold = false;
    bool italic = false;
    std::string fontFile;  // full path of a font tried before the default chain; empty: none
    int wrapWidth = 0;     // pixels; 0: lines break only at '\n'
    int maxHeight = 0;     // pixels; 0: no limit (the first line is always kept)
    float lineSpacing = 1;
    int align = 0;          // lines inside the block: 0 left, 1 centre, 2 right
    bool richText = false;  // strip markup tags (<b>, <color=...>, <size=...> ...)
};

// One face of the fallback chain: a font file (and face index inside a collection).
struct FontFace {
    std::string file;
    int index = 0;
    std::string script;  // the script it is preferred for ("Hani", "Hira", "Hang") or empty
};

// Rasterises text in white with alpha (colour is applied when drawing). Each character takes
// the first face of the chain that has a glyph for it; runs of one face, direction and script
// are shaped by SDL_ttf's HarfBuzz (Arabic joining, Devanagari conjuncts) and ordered for display
// by fribidi, line by line.
class TextRasterizer {
public:
    // The default chain: the Noto faces from Debian for Latin, Cyrillic and Greek, Arabic,
    // Devanagari and CJK, then DejaVu Sans. Missing files are skipped with one warning.
    TextRasterizer();
    explicit TextRasterizer(std::vector<FontFace> chain);
    ~TextRasterizer();
    TextRasterizer(const TextRasterizer&) = delete;
    TextRasterizer& operator=(const TextRasterizer&) = delete;

    static std::vector<FontFace> DefaultChain();
    const std::vector<FontFace>& chain() const { return m_chain; }

    // The laid-out text as an ARGB8888 surface (caller frees), or null for empty or blank text.
    SDL_Surface* Render(std::string_view utf8, const TextStyle& style);
    // Size the text would have, without drawing it.
    void Measure(std::string_view utf8, const TextStyle& style, int& width, int& height);

    // Markup tags removed, as Render does with richText.
    static std::string StripRichText(std::string_view utf8);

private:
    struct Piece;
    struct Line;
    struct Run;
    TTF_Font* FontFor(int face, int size, int style);
    std::vector<Line> Layout(std::string_view utf8, const TextStyle& style);
    void LayoutParagraph(const std::u32string& text, const TextStyle& style, int ttfStyle,
                         int firstFace, std::vector<Line>& lines);

    std::vector<FontFace> m_chain;
    std::vector<bool> m_faceBroken;
    // Each file mapped once for all its sizes and faces; the fonts read it until they close.
    std::map<std::string, std::unique_ptr<FontFile>> m_files;
    std::map<std::tuple<int, int, int>, TTF_Font*> m_fonts;  // (face, size, style)
};

}  // namespace engine::sdl
