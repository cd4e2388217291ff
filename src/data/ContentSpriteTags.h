// The theme sprite tags the authored records make the game draw: piece colours, every cell
// content and its stages, goal icons, special piece blocks and dropped bombs. Derived from the
// records themselves, so a new content in a level is checked against the themes without a list
// to keep up to date.
#pragma once

#include "data/BlockShapeTemplate.h"
#include "data/GamePlaySettings.h"
#include "data/LevelSO.h"

#include <string>
#include <vector>

namespace Orvane {

struct SpriteTagUse {
    std::string tag;
    std::string usedBy;  // the first record field that needs it ("LevelSettings.Levels[3].Goal[0]")
};

// Each tag once, in order of first use.
std::vector<SpriteTagUse> SpriteTagsUsedBy(const GamePlaySettings& settings, const LevelSO& levels,
                                           const BlockShapeTemplates& templates);

}  // namespace Orvane
