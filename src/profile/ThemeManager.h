// The theme manager: restores the chosen theme, answers sprite and colour lookups by tag and
// announces theme changes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Event.h"
#include "platform/Math.h"
#include "platform/Singleton.h"
#include "platform/Sprite.h"
#include "profile/UITheme.h"
#include "profile/UIThemeSettings.h"

namespace Orvane {

class ThemeManager : public engine::Singleton<ThemeManager> {
  public:
    std::string currentThemeName;
    // Assigned by the scene before the manager awakes, or loaded from "UIThemeSettings".
    // Released once the theme is initialised.
    std::optional<UIThemeSettings> uiThemeSettings;
    UIThemeHandle currentUITheme;
    bool hasInitialised = false;
    // Theme colours and sprites are applied to tagged elements.
    bool UIThemeEnabled = false;

    // Each carries the theme's name.
    static inline engine::Event<const std::string&> OnThemeInitializedEvent;
    static inline engine::Event<const std::string&> OnThemeChangedEvent;

    // Moves on whenever tag lookups may answer differently (a manager awakes, the theme is
    // initialised or switched), across manager instances too: an element themed at the current
    // generation still shows the current theme.
    static std::uint64_t Generation() { return generation_; }

    static constexpr const char* kCurrentThemeNameKey = "currentThemeName";
    static constexpr const char* kThemeUnlockStatusPrefix = "ThemeUnlockStatus_";
    // The record every lookup uses while themes are switched off.
    static constexpr const char* kFixedThemeRecord = "UIThemes/Theme-6-Dark";
    static std::string ThemeUnlockStatusKey(std::string_view themeName);

    // The sprite of the first sprite tag named `tag` in the current theme; null (draw nothing)
    // for a tag the theme lacks, with one warning per theme and tag.
    engine::SpriteHandle GetBlockSpriteWithTag(std::string_view tag) const;
    engine::SpriteHandle GetThemeSpriteWithTag(std::string_view tag) const;
    // The colour of the first colour tag named `tag`; white for a missing tag (with a warning).
    engine::Color GetThemeColorWithTag(std::string_view tag) const;
    // The same without a fallback: none for a missing tag.
    std::optional<engine::Color> TryGetThemeColorWithTag(std::string_view tag) const;

    UIThemeHandle GetCurrentTheme() const { return currentUITheme; }
    const std::string& GetCurrentThemeName() const { return currentThemeName; }

    // Applies and stores the theme of a catalogue entry and raises OnThemeChangedEvent. An entry
    // without a theme record is ignored.
    void SetTheme(const ThemeConfig& config);

    // The entry the catalogue starts with: the `defaultTheme`-th usable default-unlocked entry.
    static const ThemeConfig* FindDefaultTheme(const UIThemeSettings& settings);

  protected:
    void Awake() override;

  private:
    void Initialise();

    static inline std::uint64_t generation_ = 0;
};

}  // namespace Orvane
