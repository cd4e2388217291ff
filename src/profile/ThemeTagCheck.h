// The content check of the themes against what the records draw: every enabled theme has a
// sprite, on disk, for every tag the levels and pieces use (see SpriteTagsUsedBy).
#pragma once

#include "data/ContentSpriteTags.h"
#include "profile/UIThemeSettings.h"

#include <string>
#include <vector>

namespace Orvane {

struct ThemeTagCheck {
    // One problem per missing tag or file and theme; empty when every theme draws every tag.
    static std::vector<std::string> Run(const UIThemeSettings& themes,
                                        const std::vector<SpriteTagUse>& tags);
    // Loads the themes and the three game records from the content folder set on
    // engine::Resources and runs the check; load errors are problems too.
    static std::vector<std::string> RunOnContent();
};

}  // namespace Orvane
