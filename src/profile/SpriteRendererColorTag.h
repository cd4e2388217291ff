// SpriteRendererColorTag: gives a world sprite the theme colour of its tag.
#pragma once

#include <string>

#include "platform/Object.h"
#include "profile/ThemeManagerExtentions.h"

namespace engine {
class SpriteRenderer;
}  // namespace engine

namespace Orvane {

class SpriteRendererColorTag : public ThemeTagBehaviour {
  public:
    engine::Ref<engine::SpriteRenderer> thisRenderer;  // taken from this object when left unset
    std::string colorTag;

  protected:
    void TakeTarget() override;
    void ApplyTag() override;
    ThemedLook Look() const override;
};

}  // namespace Orvane
