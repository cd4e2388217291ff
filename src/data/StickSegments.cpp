// Segments of a stick record.
#include "data/StickSegments.h"

namespace Orvane {

std::vector<StickSegment> StickSegments(const Stick& stick, int n) {
    // Positions are authored as floats (x = row, y = column); the board reads them truncated.
    const int x = static_cast<int>(stick.startingPosition.x);
    const int y = static_cast<int>(stick.startingPosition.y);
    std::vector<StickSegment> out;
    // A vertical wall stands between columns y and y + 1.
    if (stick.onVertical && x >= 0 && y >= 0 && y + 1 < n)
        for (int i = 0; i < stick.length && x + i < n; ++i) out.push_back({x + i, y, true});
    // A horizontal wall lies on the upper border of row x.
    if (stick.onHorrizontal && x >= 1 && x < n && y >= 0)
        for (int i = 0; i < stick.length && y + i < n; ++i) out.push_back({x, y + i, false});
    return out;
}

}  // namespace Orvane
