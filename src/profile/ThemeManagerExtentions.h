// Applying theme colours and sprites to drawables, and the base of the theme tag components.
#pragma once

#include <string_view>

#include "platform/Component.h"

namespace engine {
class Image;
class SpriteRenderer;
class Text;
}  // namespace engine

namespace Orvane {

// Each call does nothing while themes are switched off, for a null target, or for a tag the
// current theme lacks (the element then keeps its authored look).
struct ThemeManagerExtentions {
    static void SetColorWithThemeId(engine::Image* target, std::string_view colorTag);
    static void SetColorWithThemeId(engine::SpriteRenderer* target, std::string_view colorTag);
    // UI text and world-space text alike: the engine has one text component for both.
    static void SetColorWithThemeId(engine::Text* target, std::string_view colorTag);
    static void SetSpriteWithThemeId(engine::Image* target, std::string_view spriteTag);
    static void SetSpriteWithThemeId(engine::SpriteRenderer* target, std::string_view spriteTag);
};

// A component that re-applies one tag to its element whenever the theme is initialised or
// changed. Subclasses say which element they find on their object and how the tag is applied.
class ThemeTagBehaviour : public engine::Behaviour {
  public:
    // Applies the tag now, if the theme manager has initialised (for code that sets the tag
    // after the component awoke).
    void Apply();

  protected:
    virtual void TakeTarget() = 0;
    virtual void ApplyTag() = 0;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Orvane
