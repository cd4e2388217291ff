// Tuning of one game mode; also embedded in every campaign level.
#pragma once

#include "data/Enums.h"

namespace Orvane {

struct GameModeSettings {
    bool modeEnabled = true;
    // Left at 0 by a record that does not set it; the content checker rejects that for a
    // mode that is played.
    BoardSize boardSize = static_cast<BoardSize>(0);
    float blockSize = 0;
    float blockSpace = 0;
    int maxMoves = 0;
    bool standardShapeAllowed = true;
    bool advancedShapeAllowed = false;
    bool pickShapeColorsFromThisLevel = false;
    bool pickShapeFromThisLevel = false;
    bool allowRotation = false;
    bool alwaysKeepFilled = false;
    float shapeInactiveSize = 0.5f;
    float shapeDragPositionOffset = 1.0f;
    bool allowRescueGame = true;
    bool saveProgress = true;
};

}  // namespace Orvane
