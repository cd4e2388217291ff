// ImageSpriteTag: gives a UI image the theme sprite of its tag.
#pragma once

#include <string>

#include "platform/Object.h"
#include "profile/ThemeManagerExtentions.h"

namespace engine {
class Image;
}  // namespace engine

namespace Orvane {

class ImageSpriteTag : public ThemeTagBehaviour {
  public:
    engine::Ref<engine::Image> thisImage;  // taken from this object when left unset
    std::string spriteTag;

  protected:
    void TakeTarget() override;
    void ApplyTag() override;
    ThemedLook Look() const override;
};

}  // namespace Orvane
