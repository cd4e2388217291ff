// ImageColorTag: finds its element and applies its tag.
#include "profile/ImageColorTag.h"

#include "platform/GameObject.h"
#include "platform/Image.h"

namespace Orvane {

void ImageColorTag::TakeTarget() {
    if (!thisImage) thisImage = GetComponent<engine::Image>();
}

void ImageColorTag::ApplyTag() {
    ThemeManagerExtentions::SetColorWithThemeId(thisImage.get(), colorTag);
}

ThemedLook ImageColorTag::Look() const {
    const engine::Image* t = thisImage.get();
    return {t, colorTag, nullptr, t ? t->color : engine::Color{}};
}

}  // namespace Orvane
