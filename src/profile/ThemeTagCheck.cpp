// Every tag the records use, in every enabled theme.
#include "profile/ThemeTagCheck.h"

#include "data/SettingsLoader.h"
#include "platform/Resources.h"
#include "profile/UITheme.h"

#include <fmt/format.h>

#include <exception>

namespace Orvane {

// Checks each enabled theme that has a record against the tags the game records use, and turns
// every gap into one line of text. RunOnContent loads both sides, starts with the catalogue's own
// load problems and appends what Run finds. Run loads no records itself, so it also works on
// themes and tags built by the caller.
std::vector<std::string> ThemeTagCheck::Run(const UIThemeSettings& themes,
                                            const std::vector<SpriteTagUse>& tags) {
    std::vector<std::string> problems;
    for (const auto& config : themes.allThemeConfigs) {
        if (!config.isEnabled || !config.uiTheme) continue;  // the catalogue check reports these
        const std::string file = SettingsLoader::FileOf(config.uiThemeRecord);
        for (const auto& use : tags) {
            const SpriteThemeTag* sprite = config.uiTheme->FindSprite(use.tag);
            if (!sprite) {
                problems.push_back(
                    fmt::format("{}: theme \"{}\" has no sprite tag \"{}\" ({} uses it)", file,
                                config.themeName, use.tag, use.usedBy));
            } else if (const engine::SpriteHandle& s = sprite->sprite();
                       !s || !engine::Resources::Exists(s->path)) {
                // Reached for a null sprite handle as well, which has no path to print, so a
                // question mark takes its place.
                problems.push_back(
                    fmt::format("{}: theme \"{}\": sprite tag \"{}\": {} does not exist", file,
                                config.themeName, use.tag, s ? s->path : "?"));
            }
        }
    }
    return problems;
}

std::vector<std::string> ThemeTagCheck::RunOnContent() {
    UIThemeSettingsResult themes = LoadUIThemeSettings();
    // Filled before the records are loaded, so the catalogue's problems are still returned when a
    // load below throws.
    std::vector<std::string> problems = themes.problems;
    try {
        // The tags come from all three records together: an exception from one load skips the
        // whole comparison instead of checking a partial list.
        const auto tags = SpriteTagsUsedBy(SettingsLoader::LoadGamePlaySettings(),
                                           SettingsLoader::LoadLevelSettings(),
                                           SettingsLoader::LoadBlockShapeTemplates());
        if (themes.value) {
            const auto missing = Run(*themes.value, tags);
            problems.insert(problems.end(), missing.begin(), missing.end());
        }
    } catch (const std::exception&) {
        // The record checks report load errors already; tags of half-loaded records would
        // only repeat them.
    }
    return problems;
}

}  // namespace Orvane
