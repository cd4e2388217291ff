// SpriteRendererColorTag: finds its element and applies its tag.
#include "profile/SpriteRendererColorTag.h"

#include "platform/GameObject.h"
#include "platform/SpriteRenderer.h"

namespace Orvane {

// The inherited lifecycle takes the renderer once on waking, colours it by tag, and later compares
// Look with what that apply left to decide whether showing the object needs another apply.
void SpriteRendererColorTag::TakeTarget() {
    if (!thisRenderer) thisRenderer = GetComponent<engine::SpriteRenderer>();
}

void SpriteRendererColorTag::ApplyTag() {
    ThemeManagerExtentions::SetColorWithThemeId(thisRenderer.get(), colorTag);
}

ThemedLook SpriteRendererColorTag::Look() const {
    const engine::SpriteRenderer* t = thisRenderer.get();
    return {t, colorTag, nullptr, t ? t->color : engine::Color{}};
}

}  // namespace Orvane
