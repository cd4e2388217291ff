// Text layout: runs by face, bidi level and script; greedy wrapping; shaped rasterisation of runs.
#include "platform/sdl/TextRasterizer.h"

#include "platform/Log.h"
#include "platform/TextBreaks.h"
#include "platform/Utf8.h"

#include <fmt/core.h>

#include <SDL.h>
#include <SDL_ttf.h>
#include <fribidi.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <string_view>

namespace engine::sdl {

namespace {

// Lays out UTF-8 text and draws it as white pixels whose alpha is the glyph coverage. Layout
// strips the tags, picks the text's own font and splits the text into paragraphs; LayoutParagraph
// gives each character a script, a face and a bidi level, groups equal neighbours into runs, wraps
// them and puts each line's pieces in display order. Measure and Render both start from those
// lines. Fonts come from FontFor, which caches them by face, size and style, and since pieces
// share a font, its direction and script are set again before each use.
bool IsCjkScript(const char* s) {
    return s[0] == 'H' && (s[2] == 'n' || s[2] == 'r' || s[2] == 'a');  // Hani Hira Kana Hang
}

// Files are alternatives, and the first that exists is used. An empty script marks a face open to
// every character; a tagged one is tried first only for CJK characters.
struct FaceCandidate {
    std::vector<std::string> files;
    int index;
    const char* script;
};

// Both surfaces must be ARGB8888, as alpha is read from the top 8 bits. The offset may be
// negative; pixels outside dst are skipped.
void BlitMaxAlpha(SDL_Surface* src, SDL_Surface* dst, int dx, int dy) {
    for (int y = 0; y < src->h; ++y) {
        const int ty = dy + y;
        if (ty < 0 || ty >= dst->h) continue;
        const auto* s = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(src->pixels) +
                                                        y * src->pitch);
        auto* d = reinterpret_cast<Uint32*>(static_cast<Uint8*>(dst->pixels) + ty * dst->pitch);
        for (int x = 0; x < src->w; ++x) {
            const int tx = dx + x;
            if (tx < 0 || tx >= dst->w) continue;
            const Uint32 a = s[x] >> 24;
            // The stronger coverage wins where neighbouring pieces overlap, so an overhanging
            // glyph is not erased by the next piece's transparent pixels: 80 over 120 stays 120,
            // 200 over 120 becomes 200.
            if (a > (d[tx] >> 24)) d[tx] = (a << 24) | 0x00FFFFFFu;
        }
    }
}

}  // namespace

// Removes only tags with a known name, opening or closing, whatever their attributes:
// "<color=red>Hi</color>" gives "Hi". Nesting is not checked, and names are matched
// case-sensitively.
std::string TextRasterizer::StripRichText(std::string_view s) {
    static constexpr std::string_view kTags[] = {"b", "i", "color", "size", "material", "quad"};
    std::string out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        if (s[i] == '<') {
            const std::size_t close = s.find('>', i);
            if (close != std::string_view::npos) {
                std::string_view tag = s.substr(i + 1, close - i - 1);
                if (!tag.empty() && tag[0] == '/') tag.remove_prefix(1);
                const std::size_t nameEnd = tag.find_first_of("= ");
                const std::string_view name = tag.substr(0, nameEnd);
                if (std::find(std::begin(kTags), std::end(kTags), name) != std::end(kTags)) {
                    i = close + 1;
                    continue;
                }
            }
        }
        // An unknown or unclosed '<' is kept as text, and the scan goes on right after it, so
        // "<<b>" still loses its "<b>" and gives "<".
        out.push_back(s[i++]);
    }
    return out;
}

std::vector<FontFace> TextRasterizer::DefaultChain() {
    // Order matters twice: a face's place becomes its index in m_chain, and earlier faces are
    // preferred when several have the glyph.
    static const FaceCandidate kCandidates[] = {
        {{"/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf"}, 0, ""},
        {{"/usr/share/fonts/truetype/noto/NotoSansArabic-Regular.ttf",
          "/usr/share/fonts/truetype/noto/NotoNaskhArabic-Regular.ttf"},
         0,
         ""},
        {{"/usr/share/fonts/truetype/noto/NotoSansDevanagari-Regular.ttf",
          "/usr/share/fonts/truetype/noto/NotoSerifDevanagari-Regular.ttf"},
         0,
         ""},
        // One collection, three faces: Simplified Chinese glyph forms unless the paragraph has
        // kana (Japanese) or Hangul (Korean).
        {{"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"}, 2, "Hani"},
        {{"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"}, 0, "Hira"},
        {{"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"}, 1, "Hang"},
        {{"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"}, 0, ""},
    };
    std::vector<FontFace> chain;
    std::error_code ec;
    for (const auto& c : kCandidates) {
        bool found = false;
        for (const auto& f : c.files) {
            // The error_code overload does not throw; a path that cannot be examined counts as not
            // found.
            if (std::filesystem::exists(f, ec)) {
                chain.push_back({f, c.index, c.script});
                found = true;
                break;
            }
        }
        if (!found)
            Log::WarnOnce(
                "sdl-font:" + c.files.front(),
                fmt::format("font {} not found; some scripts may not show", c.files.front()));
    }
    return chain;
}

TextRasterizer::TextRasterizer() : TextRasterizer(DefaultChain()) {}

// m_faceBroken holds one flag per face, so code that appends to m_chain must append a flag as
// well.
TextRasterizer::TextRasterizer(std::vector<FontFace> chain)
    : m_chain(std::move(chain)), m_faceBroken(m_chain.size(), false) {
    if (!TTF_WasInit()) TTF_Init();
}

// Fonts opened from memory read from the data in m_files, which is still there because this body
// runs before the members are destroyed.
TextRasterizer::~TextRasterizer() {
    for (auto& [key, font] : m_fonts)
        if (font) TTF_CloseFont(font);
}

// Returns null for an index outside the chain or a face that failed before, so callers must check.
// The font stays owned by m_fonts and must not be closed by them.
TTF_Font* TextRasterizer::FontFor(int face, int size, int style) {
    if (face < 0 || face >= static_cast<int>(m_chain.size()) || m_faceBroken[face]) return nullptr;
    const auto key = std::make_tuple(face, size, style);
    auto it = m_fonts.find(key);
    if (it != m_fonts.end()) return it->second;
    const std::string& path = m_chain[face].file;
    // File contents are kept once per path and shared by all sizes, styles and collection indices;
    // they must outlive the fonts, which go on reading glyphs from them.
    auto file = m_files.find(path);
    if (file == m_files.end()) file = m_files.emplace(path, FontFile::Open(path)).first;
    TTF_Font* font = nullptr;
    // SDL_RWFromConstMem takes an int size, so a larger file, or one that could not be opened
    // here, is left to SDL_ttf by path.
    if (file->second && file->second->size() <= static_cast<std::size_t>(INT_MAX)) {
        SDL_RWops* rw = SDL_RWFromConstMem(file->second->data(), static_cast<int>(file->second->size()));
        // The 1 lets SDL_ttf free the RWops, also on failure; the memory behind it remains ours.
        if (rw) font = TTF_OpenFontIndexRW(rw, 1, size, m_chain[face].index);
    } else {
        font = TTF_OpenFontIndex(path.c_str(), size, m_chain[face].index);
    }
    if (!font) {
        Log::WarnOnce("sdl-font-open:" + m_chain[face].file,
                      fmt::format("cannot open font {}: {}", m_chain[face].file, TTF_GetError()));
        // One failure rules the face out at every size and style, which spares a new attempt for
        // each character.
        m_faceBroken[face] = true;
        return nullptr;
    }
    TTF_SetFontStyle(font, style);
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    m_fonts.emplace(key, font);
    return font;
}

// The part of a run that falls on one line, shaped as a unit. An odd level reads right to left; a
// null font gives width 0 and draws nothing.
struct TextRasterizer::Piece {
    TTF_Font* font = nullptr;
    int level = 0;
    const char* script = "Zyyy";
    std::string utf8;
    int width = 0;
};

// Ascent, descent and skip are the largest among the pieces' fonts, so mixed faces share one
// baseline. The skip is not yet multiplied by the line spacing.
struct TextRasterizer::Line {
    std::vector<Piece> pieces;  // in display order, left to right
    int width = 0;
    int ascent = 0;
    int descent = 0;  // positive, below the baseline
    int skip = 0;
};

// Covers [begin, end) in logical order, with one face, level and script throughout.
struct TextRasterizer::Run {
    int begin, end;  // code point range of the paragraph
    int face;
    int level;
    const char* script;
};

namespace {

// Sets the same direction and script as Render does, otherwise the measured widths would not match
// the drawn glyphs. Characters without a script of their own are shaped as Latin, and a failed
// measurement counts as 0.
int MeasurePiece(TTF_Font* font, int level, const char* script, const std::string& utf8) {
    if (!font || utf8.empty()) return 0;
    TTF_SetFontDirection(font, (level & 1) ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
    TTF_SetFontScriptName(font, script[0] == 'Z' ? "Latn" : script);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, utf8.c_str(), &w, &h) != 0) return 0;
    return w;
}

}  // namespace

// Takes one paragraph without its line break and appends at least one line to `lines`, even when
// the text is empty.
void TextRasterizer::LayoutParagraph(const std::u32string& text, const TextStyle& style,
                                     int ttfStyle, int firstFace, std::vector<Line>& lines) {
    const int n = static_cast<int>(text.size());
    const int size = std::max(1, style.pixelSize);
    // Supplies the height of lines that end up with no pieces.
    TTF_Font* primary = FontFor(firstFace >= 0 ? firstFace : 0, size, ttfStyle);
    if (n == 0) {
        Line empty;
        if (primary) {
            empty.ascent = TTF_FontAscent(primary);
            empty.descent = -TTF_FontDescent(primary);
            empty.skip = TTF_FontLineSkip(primary);
        }
        lines.push_back(std::move(empty));
        return;
    }

    // Scripts: shared characters take the script around them.
    std::vector<const char*> scripts(n);
    // Two passes: forward, a shared character takes the script before it; backward, those at the
    // start take the script after them. In "(א)" the closing bracket becomes Hebrew in the first
    // pass and the opening one in the second. Text with no script at all keeps its 'Z' tag.
    const char* last = nullptr;
    for (int i = 0; i < n; ++i) {
        scripts[i] = ScriptTagOf(text[i]);
        if (scripts[i][0] != 'Z')
            last = scripts[i];
        else if (last)
            scripts[i] = last;
    }
    const char* next = nullptr;
    for (int i = n - 1; i >= 0; --i) {
        if (ScriptTagOf(text[i])[0] != 'Z')
            next = scripts[i];
        else if (scripts[i][0] == 'Z' && next)
            scripts[i] = next;
    }
    // The CJK face: Japanese forms with kana, Korean with Hangul, else Chinese.
    std::string_view cjkFlavour = "Hani";
    // Kana wins wherever it stands, while Hangul counts only if no kana came before, so the result
    // does not depend on their order.
    for (int i = 0; i < n; ++i) {
        const std::string_view s = ScriptTagOf(text[i]);
        if (s == "Hira" || s == "Kana")
            cjkFlavour = "Hira";
        else if (s == "Hang" && cjkFlavour == "Hani")
            cjkFlavour = "Hang";
    }

    // Faces: the first face of the chain with the glyph (the text's own font first).
    std::vector<int> order;
    if (firstFace >= 0) order.push_back(firstFace);
    const int defaultFaces = firstFace >= 0 ? firstFace : static_cast<int>(m_chain.size());
    // The flavour's face goes ahead of the other CJK faces, so that Han characters get its glyph
    // forms. With all seven default faces, no font of its own and kana in the text, the order is
    // 4, 0, 1, 2, 3, 5, 6.
    for (int f = 0; f < defaultFaces; ++f) {
        if (m_chain[f].script == cjkFlavour)
            order.insert(order.begin() + (firstFace >= 0 ? 1 : 0), f);
    }
    for (int f = 0; f < defaultFaces; ++f)
        if (std::find(order.begin(), order.end(), f) == order.end()) order.push_back(f);
    // CJK text prefers its flavour's face over the Latin one only for CJK characters.
    std::vector<int> faces(n, -1);
    for (int i = 0; i < n; ++i) {
        const char32_t c = text[i];
        const bool shared = ScriptTagOf(c)[0] == 'Z';
        // Marks stay with the face of their base character, even if it lacks the glyph, because a
        // mark can only be placed within one shaped run. Spaces and punctuation stay too when that
        // face has them, which avoids needless run breaks.
        if (i > 0 && (IsAttachingMark(c) || (shared && faces[i - 1] >= 0))) {
            TTF_Font* prev = FontFor(faces[i - 1], size, ttfStyle);
            if (IsAttachingMark(c) || (prev && TTF_GlyphIsProvided32(prev, c))) {
                faces[i] = faces[i - 1];
                continue;
            }
        }
        const bool cjk = IsCjkScript(ScriptTagOf(c));
        for (int f : order) {
            if (!cjk && !m_chain[f].script.empty() && firstFace != f)
                continue;  // keep Latin out of CJK faces
            TTF_Font* font = FontFor(f, size, ttfStyle);
            if (font && TTF_GlyphIsProvided32(font, c)) {
                faces[i] = f;
                break;
            }
        }
        if (faces[i] < 0) {
            for (int f : order) {  // any face at all, CJK ones included
                TTF_Font* font = FontFor(f, size, ttfStyle);
                if (font && TTF_GlyphIsProvided32(font, c)) {
                    faces[i] = f;
                    break;
                }
            }
        }
        // No face has the glyph: the first one is used, so every character has a valid entry and
        // the next one can look back at it.
        if (faces[i] < 0) faces[i] = order.empty() ? 0 : order.front();
    }

    // Bidi levels (brackets paired as the algorithm says), paragraph direction from the text.
    std::vector<FriBidiChar> chars(text.begin(), text.end());
    // Bracket types are derived from the bidi types, so the calls must keep this order.
    std::vector<FriBidiCharType> types(n);
    std::vector<FriBidiBracketType> brackets(n);
    std::vector<FriBidiLevel> levels(n, 0);
    fribidi_get_bidi_types(chars.data(), n, types.data());
    fribidi_get_bracket_types(chars.data(), n, types.data(), brackets.data());
    // ON leaves the direction open: fribidi takes it from the first strong character, left to
    // right if there is none, and writes it back to `base`.
    FriBidiParType base = FRIBIDI_PAR_ON;
    // Zero means failure; all levels then become 0 and the text is laid out left to right.
    if (!fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), n, &base,
                                             levels.data()))
        std::fill(levels.begin(), levels.end(), FriBidiLevel(0));
    const int baseLevel = FRIBIDI_IS_RTL(base) ? 1 : 0;

    std::vector<Run> runs;
    for (int i = 0; i < n; ++i) {
        const char* s = scripts[i];
        // A run ends where the face, level or script changes, as SDL_ttf shapes a string with one
        // font, direction and script.
        if (!runs.empty() && runs.back().face == faces[i] && runs.back().level == levels[i] &&
            (runs.back().script == s || std::string_view(runs.back().script) == s)) {
            runs.back().end = i + 1;
        } else {
            runs.push_back({i, i + 1, faces[i], levels[i], s});
        }
    }

    // [a, b) must lie within the run. The substring is shaped anew each time, because kerning,
    // ligatures and joined letters make widths differ from a sum over characters.
    auto pieceOf = [&](const Run& r, int a, int b) {
        Piece p;
        p.font = FontFor(r.face, size, ttfStyle);
        p.level = r.level;
        p.script = r.script;
        p.utf8 = EncodeUtf8(std::u32string_view(text).substr(a, b - a));
        p.width = MeasurePiece(p.font, p.level, p.script, p.utf8);
        return p;
    };
    auto measure = [&](int a, int b) {
        int w = 0;
        for (const Run& r : runs) {
            const int lo = std::max(a, r.begin), hi = std::min(b, r.end);
            if (lo < hi) w += pieceOf(r, lo, hi).width;
        }
        return w;
    };
    // Trailing spaces neither count against the wrap width nor get drawn; a range of spaces only
    // shrinks to nothing.
    auto trimEnd = [&](int a, int b) {
        while (b > a && IsTextSpace(text[b - 1])) --b;
        return b;
    };

    // Greedy wrapping on break opportunities: after spaces and around ideographs and kana.
    std::vector<std::pair<int, int>> ranges;
    if (style.wrapWidth <= 0) {
        ranges.emplace_back(0, n);
    } else {
        std::vector<int> breaks = LineStarts(text);  // positions where a new line may start
        // The end of the text acts as the last break, so the final word is tested like the others.
        breaks.push_back(n);
        int start = 0;
        std::size_t bi = 0;
        while (start < n) {
            int end = -1;
            while (bi < breaks.size() && breaks[bi] <= start) ++bi;
            std::size_t k = bi;
            // Takes the furthest break that still fits. With a wrap width of 100, breaks at 6, 12
            // and 18 and widths of 40, 85 and 120, the line ends at 12 and the next starts there.
            for (; k < breaks.size(); ++k) {
                if (measure(start, trimEnd(start, breaks[k])) > style.wrapWidth) break;
                end = breaks[k];
            }
            if (end < 0) {
                // One word wider than the line: cut it where it stops fitting (at least one char).
                const int wordEnd = k < breaks.size() ? breaks[k] : n;
                // Taking one character regardless of width guarantees progress, and attaching
                // marks follow their base even past the limit.
                end = start + 1;
                while (end < wordEnd &&
                       (IsAttachingMark(text[end]) || measure(start, end + 1) <= style.wrapWidth))
                    ++end;
            }
            ranges.emplace_back(start, end);
            start = end;
        }
    }

    for (auto [a, b0] : ranges) {
        const int b = trimEnd(a, b0);
        Line line;
        for (const Run& r : runs) {
            const int lo = std::max(a, r.begin), hi = std::min(b, r.end);
            if (lo < hi) line.pieces.push_back(pieceOf(r, lo, hi));
        }
        // Display order: reverse runs from the highest level down to the lowest odd level.
        int maxLevel = baseLevel, minOdd = 1 << 30;
        // With no odd level minOdd stays huge and nothing is reversed.
        for (const auto& p : line.pieces) {
            maxLevel = std::max(maxLevel, p.level);
            if (p.level & 1) minOdd = std::min(minOdd, p.level);
        }
        // Only whole pieces are moved here; the letters inside one are ordered by the font's
        // direction. Levels 1, 2, 1, as for a number inside Hebrew, keep their order at level 2
        // and are reversed together at level 1, so the last piece comes first.
        for (int lvl = maxLevel; lvl >= minOdd && lvl > 0; --lvl) {
            for (std::size_t i = 0; i < line.pieces.size();) {
                if (line.pieces[i].level < lvl) {
                    ++i;
                    continue;
                }
                std::size_t j = i;
                while (j < line.pieces.size() && line.pieces[j].level >= lvl) ++j;
                std::reverse(line.pieces.begin() + static_cast<long>(i),
                             line.pieces.begin() + static_cast<long>(j));
                i = j;
            }
        }
        for (const auto& p : line.pieces) {
            line.width += p.width;
            if (!p.font) continue;
            line.ascent = std::max(line.ascent, TTF_FontAscent(p.font));
            // SDL_ttf reports the descent as a negative number.
            line.descent = std::max(line.descent, -TTF_FontDescent(p.font));
            line.skip = std::max(line.skip, TTF_FontLineSkip(p.font));
        }
        // A line of spaces only has no pieces left, yet still needs its height.
        if (line.pieces.empty() && primary) {
            line.ascent = TTF_FontAscent(primary);
            line.descent = -TTF_FontDescent(primary);
            line.skip = TTF_FontLineSkip(primary);
        }
        lines.push_back(std::move(line));
    }
}

std::vector<TextRasterizer::Line> TextRasterizer::Layout(std::string_view utf8,
                                                         const TextStyle& style) {
    std::string stripped;
    if (style.richText) {
        stripped = StripRichText(utf8);
        // The view now points into `stripped`, which is declared outside the block so that it
        // lives until the text is decoded.
        utf8 = stripped;
    }
    int ttfStyle = TTF_STYLE_NORMAL;
    if (style.bold) ttfStyle |= TTF_STYLE_BOLD;
    if (style.italic) ttfStyle |= TTF_STYLE_ITALIC;

    int firstFace = -1;
    // The "custom" tag is compared as well, so a default face from the same file is not mistaken
    // for the text's own font.
    if (!style.fontFile.empty()) {
        for (std::size_t f = 0; f < m_chain.size(); ++f)
            if (m_chain[f].file == style.fontFile && m_chain[f].script == "custom")
                firstFace = int(f);
        if (firstFace < 0) {
            // Custom faces go after the default chain so default indices stay put.
            m_chain.push_back({style.fontFile, 0, "custom"});
            m_faceBroken.push_back(false);
            firstFace = static_cast<int>(m_chain.size()) - 1;
        }
        // A font that failed to open is dropped here, and the text uses the default chain.
        if (m_faceBroken[firstFace]) firstFace = -1;
    }

    std::vector<Line> lines;
    const std::u32string text = DecodeUtf8(utf8);
    std::size_t start = 0;
    // The <= gives empty text one empty paragraph and a trailing newline a blank last line: "a\n"
    // makes two lines.
    while (start <= text.size()) {
        std::size_t nl = text.find(U'\n', start);
        if (nl == std::u32string::npos) nl = text.size();
        std::u32string para = text.substr(start, nl - start);
        if (!para.empty() && para.back() == U'\r') para.pop_back();
        LayoutParagraph(para, style, ttfStyle, firstFace, lines);
        start = nl + 1;
    }
    return lines;
}

void TextRasterizer::Measure(std::string_view utf8, const TextStyle& style, int& width,
                             int& height) {
    width = height = 0;
    const auto lines = Layout(utf8, style);
    float y = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto& l = lines[i];
        // The first line is kept even if it is too tall. With ascent 15, descent 4, skip 20,
        // spacing 1 and a limit of 40, the second line ends at 39 and stays, the third would end
        // at 59 and is cut.
        if (style.maxHeight > 0 && i > 0 && y + l.ascent + l.descent > style.maxHeight) break;
        width = std::max(width, l.width);
        height = static_cast<int>(y) + l.ascent + l.descent;
        y += l.skip * style.lineSpacing;
    }
}

// The caller frees the surface; null means there is nothing to draw or the surface could not be
// made.
SDL_Surface* TextRasterizer::Render(std::string_view utf8, const TextStyle& style) {
    const auto lines = Layout(utf8, style);
    // Lines kept (truncation) and the block size.
    std::vector<int> tops;
    int width = 0, height = 0;
    float y = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto& l = lines[i];
        if (style.maxHeight > 0 && i > 0 && y + l.ascent + l.descent > style.maxHeight) break;
        // Only the drawn position is rounded while y keeps its fraction, so errors do not add up:
        // a skip of 19 at spacing 1.1 puts the tops at 0, 21 and 42.
        tops.push_back(static_cast<int>(y + 0.5f));
        width = std::max(width, l.width);
        height = tops.back() + l.ascent + l.descent;
        y += l.skip * style.lineSpacing;
    }
    if (width <= 0 || height <= 0) return nullptr;
    SDL_Surface* out =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    // Transparent white rather than black: linear filtering mixes edge pixels with their
    // neighbours, and black ones would darken the rim of the glyphs.
    SDL_FillRect(out, nullptr, 0x00FFFFFFu);
    const SDL_Color white{255, 255, 255, 255};
    // `tops` has an entry only for the lines kept, so the truncated ones are not drawn.
    for (std::size_t i = 0; i < tops.size(); ++i) {
        const auto& l = lines[i];
        // In a block 200 wide, a line of 120 starts at 40 when centred and at 80 when
        // right-aligned.
        int x = style.align == 1 ? (width - l.width) / 2 : style.align == 2 ? width - l.width : 0;
        for (const auto& p : l.pieces) {
            if (p.font && !p.utf8.empty()) {
                // Needed again because the font may still carry the settings of the last piece
                // measured or drawn with it.
                TTF_SetFontDirection(p.font, (p.level & 1) ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
                TTF_SetFontScriptName(p.font, p.script[0] == 'Z' ? "Latn" : p.script);
                if (SDL_Surface* s = TTF_RenderUTF8_Blended(p.font, p.utf8.c_str(), white)) {
                    SDL_Surface* argb =
                        s->format->format == SDL_PIXELFORMAT_ARGB8888
                            ? s
                            : SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
                    if (argb) {
                        // Lowers a font with a smaller ascent onto the common baseline: in a line
                        // with ascent 24, a font with 18 starts 6 pixels further down.
                        BlitMaxAlpha(argb, out, x, tops[i] + l.ascent - TTF_FontAscent(p.font));
                        // Without a conversion both names refer to one surface, which must be
                        // freed once.
                        if (argb != s) SDL_FreeSurface(argb);
                    }
                    SDL_FreeSurface(s);
                }
            }
            // Advances even when a piece could not be drawn, so the others keep their measured
            // places.
            x += p.width;
        }
    }
    return out;
}

}  // namespace engine::sdl
