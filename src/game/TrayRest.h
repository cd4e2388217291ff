// How big a piece rests in its tray slot: one rule for the game's tray and the tutorial's.
#pragma once

namespace Orvane {

// Resting pieces: blocks of about `pitch` tray units (never smaller than the mode's
// shapeInactiveSize of the board's, never above `maxShare` of it, so a lifted piece still grows),
// each piece within `width` x `height` so it stays clear of its neighbours and of the row under
// the tray.
struct TrayRest {
    float pitch = 72;
    float maxShare = 0.75f;
    float width = 336;
    float height = 380;

    // The scale of a piece at rest: `authored` is the mode's shapeInactiveSize, `boardPitch` the
    // board's cell plus gap in the piece's own units (0 when there is no board: `authored`),
    // `rotation` the piece's turn in degrees (a quarter turn swaps its columns and rows).
    float Scale(float authored, float boardPitch, int columns, int rows, float rotation) const;
};

}  // namespace Orvane
