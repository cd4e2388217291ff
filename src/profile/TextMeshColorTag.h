// TextMeshColorTag: gives a text on a world-space canvas the theme colour of its tag.
#pragma once

#include <string>

#include "platform/Object.h"
#include "profile/ThemeManagerExtentions.h"

namespace engine {
class Text;
}  // namespace engine

namespace Orvane {

class TextMeshColorTag : public ThemeTagBehaviour {
  public:
    engine::Ref<engine::Text> thisText;  // taken from this object when left unset
    std::string colorTag;

  protected:
    void TakeTarget() override;
    void ApplyTag() override;
    ThemedLook Look() const override;
};

}  // namespace Orvane
