// The resting size of tray pieces.
#include "game/TrayRest.h"

#include "game/BoardMask.h"

#include <algorithm>

namespace Orvane {

float TrayRest::Scale(float authored, float boardPitch, int columns, int rows, float rotation) const {
    if (boardPitch <= 0) return authored;
    // The board's cells vary with the mode and the board's size (small on a level's 10 x 10):
    // a share of them alone left pieces tiny on small screens.
    float scale = std::max(authored, std::min(pitch / boardPitch, maxShare));
    const bool turned = QuarterTurnsOf(rotation) % 2 != 0;
    const float cols = static_cast<float>(turned ? rows : columns);
    const float lines = static_cast<float>(turned ? columns : rows);
    if (cols > 0) scale = std::min(scale, width / (cols * boardPitch));
    if (lines > 0) scale = std::min(scale, height / (lines * boardPitch));
    return scale;
}

}  // namespace Orvane
