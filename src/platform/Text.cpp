// Text: setters bump the version only when a value really changes.
#include "platform/Text.h"

#include <utility>

namespace engine {
namespace {

// Tells the calling setter whether to bump the version. The comparison has to come before the
// move, which leaves `value` with unspecified content. Taking the value by copy lets a setter hand
// over its string without copying it again.
template <class T>
bool AssignChanged(T& field, T value) {
    if (field == value) return false;
    field = std::move(value);
    return true;
}

}  // namespace

void Text::set_text(std::string value) {
    if (AssignChanged(m_text, std::move(value))) Changed();
}
void Text::set_fontSize(int value) {
    // A negative size becomes 0 before the comparison, so asking for -5 when the size is already 0
    // leaves the version alone.
    if (AssignChanged(m_fontSize, value < 0 ? 0 : value)) Changed();
}
void Text::set_alignment(TextAnchor value) {
    if (AssignChanged(m_alignment, value)) Changed();
}
void Text::set_horizontalOverflow(HorizontalWrapMode value) {
    if (AssignChanged(m_horizontalOverflow, value)) Changed();
}
void Text::set_verticalOverflow(VerticalWrapMode value) {
    if (AssignChanged(m_verticalOverflow, value)) Changed();
}
void Text::set_lineSpacing(float value) {
    if (AssignChanged(m_lineSpacing, value)) Changed();
}
void Text::set_fontStyle(FontStyle value) {
    if (AssignChanged(m_fontStyle, value)) Changed();
}
void Text::set_font(std::string value) {
    if (AssignChanged(m_font, std::move(value))) Changed();
}
void Text::set_richText(bool value) {
    if (AssignChanged(m_richText, value)) Changed();
}

void Text::set_resizeTextForBestFit(bool value) {
    if (AssignChanged(m_resizeTextForBestFit, value)) Changed();
}

}  // namespace engine
