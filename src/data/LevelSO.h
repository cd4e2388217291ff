// The campaign record "LevelSettings": every level, addressed by a 1-based index.
#pragma once

#include "data/Level.h"

#include <vector>

namespace Orvane {

struct LevelSO {
    std::vector<Level> Levels;

    // The record of the 1-based `levelToLoad`, or null outside 1 .. Levels.size().
    const Level* GetLevel(int levelToLoad) const {
        if (levelToLoad < 1 || levelToLoad > static_cast<int>(Levels.size())) return nullptr;
        return &Levels[static_cast<std::size_t>(levelToLoad - 1)];
    }
};

}  // namespace Orvane
