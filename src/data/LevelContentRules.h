// What a level's cell records and goals may say: the contents a cell can start with, their stages
// and counters, the items a cell can carry beneath, and goals something on the board (or dealt)
// can feed. The level loader rejects a record that breaks them, naming the cell or goal.
#pragma once

#include "data/Level.h"

#include <optional>
#include <string>

namespace Orvane {

struct LevelContentRules {
    static constexpr int kMaxIceLayers = 3;
    static constexpr int kMaxPandaStages = 5;
    static constexpr int kMaxCounter = 99;

    // The problem with one cell record, if any.
    static std::optional<std::string> CellProblem(const BlockSprite& cell);
    // The problem with goal `index` of the level, if no content can ever satisfy it.
    static std::optional<std::string> GoalProblem(const Level& level, std::size_t index);
    // The problem with blocker stick `index` of the level: off the board, on its outer border,
    // or over a wall an earlier stick already lays.
    static std::optional<std::string> StickProblem(const Level& level, std::size_t index);

    // The problem with the jewel machine at (row, column): the level starts its machines, and
    // a machine stands on the top row over a column that starts empty (it fills it).
    static std::optional<std::string> JewelMachineProblem(const Level& level, int row, int column);

    struct FieldProblem {
        std::string field;  // under the level, e.g. "ConveyorBelts.LinearConveyor.Locations[1]"
        std::string problem;
    };
    // The first problem with the level's enabled conveyor belts: a belt leaving the board, a
    // circular belt that is no loop, a linear belt of a width other than 1 or 2, a single-cell
    // conveyor with no cell to push to, or two belts over one cell.
    static std::optional<FieldProblem> ConveyorProblem(const Level& level);
};

}  // namespace Orvane
