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

}  // namespace Orvane
