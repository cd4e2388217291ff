// ImageSpriteTag: finds its element and applies its tag.
#include "profile/ImageSpriteTag.h"

#include "platform/GameObject.h"
#include "platform/Image.h"

namespace Orvane {

void ImageSpriteTag::TakeTarget() {
    if (!thisImage) thisImage = GetComponent<engine::Image>();
}

void ImageSpriteTag::ApplyTag() {
    ThemeManagerExtentions::SetSpriteWithThemeId(thisImage.get(), spriteTag);
}

ThemedLook ImageSpriteTag::Look() const {
    const engine::Image* t = thisImage.get();
    return {t, spriteTag, t ? t->sprite : nullptr, {}};
}

}  // namespace Orvane
