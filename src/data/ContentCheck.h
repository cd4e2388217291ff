// Checks across the authored records: references between them and values a game needs.
#pragma once

#include "data/BlockShapeTemplate.h"
#include "data/GamePlaySettings.h"
#include "data/LevelSO.h"

#include <string>
#include <vector>

namespace Orvane {

class ContentCheck {
public:
    // Every problem found, one message each ("FILE: RECORD.FIELD: problem"); empty when sound.
    static std::vector<std::string> Run(const GamePlaySettings& settings, const LevelSO& levels,
                                        const BlockShapeTemplates& templates);

    // Loads the three records from the content folder set on engine::Resources and runs the
    // checks; load errors are reported as problems too.
    static std::vector<std::string> RunOnContent();
};

}  // namespace Orvane
