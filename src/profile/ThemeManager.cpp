// Restoring, switching and looking up themes.
#include "profile/ThemeManager.h"

#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "profile/ThemeManagerExtentions.h"

#include <fmt/core.h>

namespace Orvane {

namespace {

// Awake loads the catalogue unless one was assigned, then either restores the stored theme or,
// with themes off, takes one fixed record for lookups. Initialise and SetTheme both put the new
// theme in place first, then move the generation on, re-apply the enabled tags and raise their
// event, so listeners already find the new theme and themed elements. Lookups read only the
// current record and warn when it lacks the tag.
bool IsThemeFreeAndUsable(const ThemeConfig& c) { return c.IsUsable() && c.defaultStatus == 1; }

// The key joins kind, theme and tag, so a sprite tag and a colour tag of the same name each get
// their own warning, and again for another theme.
void WarnMissingThemeTag(const char* kind, const std::string& theme, std::string_view tag) {
    const std::string key = fmt::format("theme-{}:{}:{}", kind, theme, tag);
    engine::Log::WarnOnce(key, fmt::format("Theme \"{}\" has no {} tag \"{}\"", theme, kind, tag));
}

}  // namespace

std::string ThemeManager::ThemeUnlockStatusKey(std::string_view themeName) {
    return std::string(kThemeUnlockStatusPrefix) + std::string(themeName);
}

// Only usable free entries are counted: with defaultTheme 1 and entries locked, free, free, the
// second entry is position 0 and the third is returned. A negative or too large position gives
// null. The result points into settings and must not outlive it.
const ThemeConfig* ThemeManager::FindDefaultTheme(const UIThemeSettings& settings) {
    int position = 0;
    for (const auto& c : settings.allThemeConfigs) {
        if (!IsThemeFreeAndUsable(c)) continue;
        if (position == settings.defaultTheme) return &c;
        ++position;
    }
    return nullptr;
}

void ThemeManager::Awake() {
    ++generation_;
    if (!uiThemeSettings) {
        UIThemeSettingsResult loaded = LoadUIThemeSettings();
        for (const auto& p : loaded.problems) engine::Log::Error("Themes: {}", p);
        uiThemeSettings = std::move(loaded.value);
    }
    if (uiThemeSettings && uiThemeSettings->useUIThemes) {
        UIThemeEnabled = true;
        Initialise();
        return;
    }
    // Themes switched off (or no catalogue): tagged elements keep their authored look, while
    // cell and piece pictures still come from one fixed record.
    UIThemeResult fixed = LoadUITheme(kFixedThemeRecord);
    if (!fixed.value) engine::Log::Error("Themes: {}", fixed.error);
    // hasInitialised stays false on this path, so a tag component's Apply does nothing, while
    // sprite and colour lookups still answer from this record.
    currentUITheme = fixed.value;
}

void ThemeManager::Initialise() {
    if (hasInitialised) return;
    const UIThemeSettings& settings = *uiThemeSettings;

    if (engine::PlayerPrefs::HasKey(kCurrentThemeNameKey)) {
        currentThemeName = engine::PlayerPrefs::GetString(kCurrentThemeNameKey);
    } else if (const ThemeConfig* first = FindDefaultTheme(settings)) {
        currentThemeName = first->themeName;
        // Storing the default fixes it for the player: later runs find the key and keep this theme
        // even if the catalogue's defaultTheme changes.
        engine::PlayerPrefs::SetString(kCurrentThemeNameKey, currentThemeName);
    }

    const ThemeConfig* chosen = nullptr;
    for (const auto& c : settings.allThemeConfigs) {
        if (c.themeName == currentThemeName) {
            chosen = &c;
            break;
        }
    }
    if (!chosen || !chosen->HasThemeRecord() || chosen->themeName.empty()) {
        // A theme removed by an update, a broken record or a bad catalogue: show the default
        // theme (or any usable one) for this run. The stored choice is left alone, so a theme
        // that comes back is still the player's.
        const ThemeConfig* fallback = FindDefaultTheme(settings);
        // Runs only as a second resort, since a default already found ends it at once; here a
        // usable entry counts even if it is locked.
        for (const auto& c : settings.allThemeConfigs) {
            if (fallback) break;
            if (c.IsUsable()) fallback = &c;
        }
        const std::string shown = fallback ? fallback->themeName : std::string(kFixedThemeRecord);
        if (currentThemeName.empty())
            engine::Log::Warn("Themes: no usable free theme at position {}; showing \"{}\"",
                              settings.defaultTheme, shown);
        else
            engine::Log::Warn("Themes: no usable theme named \"{}\"; showing \"{}\"",
                              currentThemeName, shown);
        chosen = fallback;
    }
    if (chosen) {
        currentThemeName = chosen->themeName;
        currentUITheme = chosen->uiTheme;
    } else {
        UIThemeResult fixed = LoadUITheme(kFixedThemeRecord);
        if (!fixed.value) engine::Log::Error("Themes: {}", fixed.error);
        currentUITheme = fixed.value;
    }

    // The settings reference and the chosen pointer lead into this catalogue, so it is released
    // only after the name and the theme handle were copied out. Neither may be used below this
    // line.
    uiThemeSettings.reset();
    hasInitialised = true;
    ++generation_;
    // A copy, because the event passes a reference: a listener that calls SetTheme changes
    // currentThemeName, and the listeners after it would otherwise receive the wrong name.
    const std::string name = currentThemeName;
    ThemeTagBehaviour::ApplyEnabledTags();
    OnThemeInitializedEvent.Raise(name);
}

engine::SpriteHandle ThemeManager::GetBlockSpriteWithTag(std::string_view tag) const {
    if (!currentUITheme) return nullptr;
    if (const SpriteThemeTag* t = currentUITheme->FindSprite(tag)) return t->sprite();
    WarnMissingThemeTag("sprite", currentThemeName, tag);
    return nullptr;
}

engine::SpriteHandle ThemeManager::GetThemeSpriteWithTag(std::string_view tag) const {
    return GetBlockSpriteWithTag(tag);
}

std::optional<engine::Color> ThemeManager::TryGetThemeColorWithTag(std::string_view tag) const {
    if (!currentUITheme) return std::nullopt;
    if (const ColorThemeTag* t = currentUITheme->FindColor(tag)) return t->tagColor;
    WarnMissingThemeTag("colour", currentThemeName, tag);
    return std::nullopt;
}

engine::Color ThemeManager::GetThemeColorWithTag(std::string_view tag) const {
    // White also stands in when there is no current theme at all, and then no warning is logged.
    return TryGetThemeColorWithTag(tag).value_or(engine::Color::white());
}

// Does not look at the unlock status; the caller checks that first, as ThemeButton does before it
// passes its entry.
void ThemeManager::SetTheme(const ThemeConfig& config) {
    if (!config.HasThemeRecord()) {
        engine::Log::Warn("Themes: \"{}\" has no theme record; keeping \"{}\"", config.themeName,
                          currentThemeName);
        return;
    }
    currentUITheme = config.uiTheme;
    currentThemeName = config.themeName;
    engine::PlayerPrefs::SetString(kCurrentThemeNameKey, currentThemeName);
    // Moved on before the tags are applied, as each tag records the generation it was applied at.
    // In the other order every tag would count as stale at its next enable.
    ++generation_;
    const std::string name = currentThemeName;
    ThemeTagBehaviour::ApplyEnabledTags();
    OnThemeChangedEvent.Raise(name);
}

}  // namespace Orvane
