// Applying theme colours and sprites to drawables, and the base of the theme tag components.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Sprite.h"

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

// What a tag component's element shows of its tag: the element, the tag, and the sprite or
// colour the element holds now.
struct ThemedLook {
    const void* target = nullptr;
    std::string_view tag;
    engine::SpriteHandle sprite;
    engine::Color color;
};

// A component that re-applies one tag to its element whenever the theme is initialised or
// changed. Subclasses say which element they find on their object and how the tag is applied.
class ThemeTagBehaviour : public engine::Behaviour {
  public:
    // Applies the tag now, if the theme manager has initialised (for code that sets the tag
    // after the component awoke).
    void Apply();
    // Every enabled tag applies its tag again: the theme manager calls this as the theme is
    // initialised or switched. A disabled tag catches up when it is enabled again. (One list
    // kept from wake to destruction: screens show and hide often, and subscribing each tag to
    // the theme events at every show cost more than the rest of showing it.)
    static void ApplyEnabledTags();

  protected:
    virtual void TakeTarget() = 0;
    virtual void ApplyTag() = 0;
    virtual ThemedLook Look() const = 0;

    void Awake() override;
    // Re-applies the tag unless nothing it depends on moved since the last apply: same theme
    // generation, tag and element, and the element still shows what that apply left on it.
    // Screens are hidden and shown often; each show would otherwise look up every tag again.
    void OnEnable() override;
    void OnDestroy() override;

  private:
    void ApplyAndRemember();
    bool StillApplied() const;

    bool applied_ = false;
    std::uint64_t appliedGeneration_ = 0;
    const void* appliedTarget_ = nullptr;
    std::string appliedTag_;
    engine::SpriteHandle appliedSprite_;
    engine::Color appliedColor_;
    std::size_t listed_ = kNotListed;  // place in the list of awake tags
    static constexpr std::size_t kNotListed = static_cast<std::size_t>(-1);
};

}  // namespace Orvane
