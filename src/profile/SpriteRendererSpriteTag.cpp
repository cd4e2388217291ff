// SpriteRendererSpriteTag: finds its element and applies its tag.
#include "profile/SpriteRendererSpriteTag.h"

#include "platform/GameObject.h"
#include "platform/SpriteRenderer.h"

namespace Orvane {

// Swaps the renderer's picture for the theme's sprite of the tag; Look reports that picture and
// leaves the colour at its default, so recolouring the sprite does not by itself cause a new
// apply.
void SpriteRendererSpriteTag::TakeTarget() {
    if (!thisRenderer) thisRenderer = GetComponent<engine::SpriteRenderer>();
}

void SpriteRendererSpriteTag::ApplyTag() {
    ThemeManagerExtentions::SetSpriteWithThemeId(thisRenderer.get(), spriteTag);
}

ThemedLook SpriteRendererSpriteTag::Look() const {
    const engine::SpriteRenderer* t = thisRenderer.get();
    return {t, spriteTag, t ? t->sprite : nullptr, {}};
}

}  // namespace Orvane
