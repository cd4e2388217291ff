// SpriteRendererSpriteTag: finds its element and applies its tag.
#include "profile/SpriteRendererSpriteTag.h"

#include "platform/GameObject.h"
#include "platform/SpriteRenderer.h"

namespace Orvane {

void SpriteRendererSpriteTag::TakeTarget() {
    if (!thisRenderer) thisRenderer = GetComponent<engine::SpriteRenderer>();
}

void SpriteRendererSpriteTag::ApplyTag() {
    ThemeManagerExtentions::SetSpriteWithThemeId(thisRenderer.get(), spriteTag);
}

}  // namespace Orvane
