// Text: a UTF-8 label laid out in its RectTransform; a version counter tells renderers to
// re-rasterise.
#pragma once

#include "platform/Graphic.h"

#include <cstdint>
#include <string>

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };
enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

// Style and content are properties: every setter that changes a value bumps version(). Colour is
// a plain field because a colour change needs no new glyphs.
class Text : public Graphic {
public:
    const std::string& text() const { return m_text; }
    void set_text(std::string value);
    int fontSize() const { return m_fontSize; }  // canvas units (pixels at the reference size)
    void set_fontSize(int value);
    TextAnchor alignment() const { return m_alignment; }
    void set_alignment(TextAnchor value);
    HorizontalWrapMode horizontalOverflow() const { return m_horizontalOverflow; }
    void set_horizontalOverflow(HorizontalWrapMode value);
    VerticalWrapMode verticalOverflow() const { return m_verticalOverflow; }
    void set_verticalOverflow(VerticalWrapMode value);
    float lineSpacing() const { return m_lineSpacing; }  // multiple of the font's line height
    void set_lineSpacing(float value);
    FontStyle fontStyle() const { return m_fontStyle; }
    void set_fontStyle(FontStyle value);
    // Content path of the font file; empty: the backend's default font.
    const std::string& font() const { return m_font; }
    void set_font(std::string value);
    bool richText() const { return m_richText; }
    void set_richText(bool value);
    // When set, a text larger than its rectangle is drawn uniformly smaller so it fits (a score
    // that grows past its box); a text that fits keeps its font size.
    bool resizeTextForBestFit() const { return m_resizeTextForBestFit; }
    void set_resizeTextForBestFit(bool value);

    std::uint32_t version() const { return m_version; }

private:
    void Changed() { ++m_version; }
    std::string m_text;
    std::string m_font;
    int m_fontSize = 14;
    TextAnchor m_alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode m_horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode m_verticalOverflow = VerticalWrapMode::Truncate;
    float m_lineSpacing = 1;
    FontStyle m_fontStyle = FontStyle::Normal;
    bool m_richText = true;
    bool m_resizeTextForBestFit = false;
    std::uint32_t m_version = 0;
};

}  // namespace engine
