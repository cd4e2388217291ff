// A theme record: the named colours and sprites of one look, read from "UIThemes/<name>".
#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"
#include "platform/Sprite.h"

namespace Orvane {

struct ColorThemeTag {
    std::string tagName;
    engine::Color tagColor;
};

struct SpriteThemeTag {
    std::string tagName;
    // Set by a record built in code; a record read from a file leaves it empty until `sprite()`
    // first asks, so a theme's files are read (and measured) only once something of it is shown
    // (a start reads the current theme's sprites it uses, not every theme's).
    mutable engine::SpriteHandle loaded;
    std::string path;                            // content path of a record read from a file
    std::optional<engine::SpriteBorder> border;  // the record's nine-slice border, if it has one

    // The tag's sprite, loaded at the first call (a missing file gives the placeholder handle
    // and one warning, as Sprite::Load does).
    const engine::SpriteHandle& sprite() const;
};

struct UITheme {
    std::vector<ColorThemeTag> colorTags;
    std::vector<SpriteThemeTag> spriteTags;

    // The first tag of that name (exact, case-sensitive), or null.
    const SpriteThemeTag* FindSprite(std::string_view tagName) const;
    const ColorThemeTag* FindColor(std::string_view tagName) const;
};

// Records are shared read-only between the manager, the catalogue and the theme list.
using UIThemeHandle = std::shared_ptr<const UITheme>;

// Reads a theme record strictly. Colours are "#RRGGBB" or "#RRGGBBAA"; a sprite is a content
// path ("themes/Dark/b1.svg") with an optional nine-slice "border" [left, bottom, right, top] in
// sprite pixels. Throws RecordError naming `file` and the field.
UITheme ReadUITheme(const nlohmann::json& record, const std::string& file);

// Loads a theme record by name ("UIThemes/Theme-6-Dark"); on failure `error` says why.
struct UIThemeResult {
    UIThemeHandle value;
    std::string error;
};
UIThemeResult LoadUITheme(std::string_view name);

// "#RRGGBB" / "#RRGGBBAA" to a colour; none for any other text.
std::optional<engine::Color> ParseThemeColor(std::string_view text);

}  // namespace Orvane
