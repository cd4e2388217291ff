// TextColorTag: finds its element and applies its tag.
#include "profile/TextColorTag.h"

#include "platform/GameObject.h"
#include "platform/Text.h"

namespace Orvane {

void TextColorTag::TakeTarget() {
    if (!thisText) thisText = GetComponent<engine::Text>();
}

void TextColorTag::ApplyTag() {
    ThemeManagerExtentions::SetColorWithThemeId(thisText.get(), colorTag);
}

ThemedLook TextColorTag::Look() const {
    const engine::Text* t = thisText.get();
    return {t, colorTag, nullptr, t ? t->color : engine::Color{}};
}

}  // namespace Orvane
