// Where a level's conveyor belts lie and how they move what they carry, as plain cells and on bit
// masks: the same layout drives the belts on the board, the bot's look-ahead and the benchmarks.
#pragma once

#include "data/Enums.h"
#include "data/Level.h"
#include "game/BoardMask.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Orvane {

// One lane of cells in travel order: the content of cell i goes to cell i + 1, the last one's to
// the first.
struct ConveyorLane {
    std::vector<BoardCell> cells;
    std::vector<ConveyorType> arrows;  // the arrow drawn on each cell
    bool carriesDiamonds = false;      // linear lanes move a resting diamond too
};

// A single-cell conveyor: pushes its content to `target` when that cell is free.
struct SingleConveyor {
    BoardCell cell;
    BoardCell target;
    ConveyorType type = ConveyorType::Right;
};

// The arrow picture of a belt cell ("ConveyorRight" ...).
std::string ConveyorArrowTag(ConveyorType type);

class ConveyorLayout {
public:
    // Lanes in the order the belts move: the circular belt, then every linear lane (a two-lane
    // belt gives two), then the single-cell conveyors.
    std::vector<ConveyorLane> lanes;
    std::vector<SingleConveyor> singles;

    // The belts of an enabled record on an n x n board. A belt that does not fit the board
    // (the loader refuses those) is left out.
    static ConveyorLayout Of(const ConveyorBelts& belts, int n);
    static std::optional<ConveyorLane> CircularLoop(const CircularConveyor& loop, int n);
    // One lane, or two for a belt two lanes wide; none for any other width.
    static std::vector<ConveyorLane> LinearLanes(const ConveyorLocation& at, int n);
    // None when the conveyor has no cell to push to (a Left one in column 0, an Up one in row 0).
    static std::optional<SingleConveyor> Single(const BlockConveyors& one, int n);

    bool empty() const { return lanes.empty() && singles.empty(); }

    // One shift on a mask whose set bits are the cells holding content: every lane turns by one
    // cell; then each single conveyor pushes into a free target, in order, and those that could
    // not try once more (a target freed meanwhile can take them).
    void Shift(BoardMask& filled) const;
    // The shift, then the clear of the rows and columns it completed, as the board looks for them
    // after a move: only the lines through a belt cell holding content (a single conveyor's cell
    // and its target); a full line elsewhere is not looked at, nor one of `still`. Returns the lines.
    int ShiftAndClear(BoardMask& filled, const StillLines& still) const;
    int ShiftAndClear(BoardMask& filled) const { return ShiftAndClear(filled, StillLines{}); }
};

}  // namespace Orvane
