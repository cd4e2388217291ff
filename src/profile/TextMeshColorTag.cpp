// TextMeshColorTag: finds its element and applies its tag.
#include "profile/TextMeshColorTag.h"

#include "platform/GameObject.h"
#include "platform/Text.h"

namespace Orvane {

// Takes the text on waking unless one was assigned, colours it by tag, and reports its present
// colour so the base can skip a needless apply.
void TextMeshColorTag::TakeTarget() {
    if (!thisText) thisText = GetComponent<engine::Text>();
}

void TextMeshColorTag::ApplyTag() {
    ThemeManagerExtentions::SetColorWithThemeId(thisText.get(), colorTag);
}

ThemedLook TextMeshColorTag::Look() const {
    const engine::Text* t = thisText.get();
    return {t, colorTag, nullptr, t ? t->color : engine::Color{}};
}

}  // namespace Orvane
