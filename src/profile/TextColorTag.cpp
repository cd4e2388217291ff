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

}  // namespace Orvane
