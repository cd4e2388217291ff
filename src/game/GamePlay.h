// The board logic manager: the board's row and column tables, its registries and the move count.
// (Line completion, clearing and rescue actions build on these tables.)
#pragma once

#include "game/Block.h"
#include "platform/Object.h"
#include "platform/Routine.h"
#include "platform/Singleton.h"

#include <functional>
#include <vector>

namespace Orvane {

class BoardGenerator;
struct ProgressData;

class GamePlay : public engine::Singleton<GamePlay> {
public:
    BoardGenerator* boardGenerator = nullptr;

    std::vector<std::vector<Block*>> allRows;     // N rows, each its cells in column order
    std::vector<std::vector<Block*>> allColumns;  // N columns, each its cells in row order
    bool isBoardReady = false;                    // true 0.5 s after the board is built
    std::vector<Block*> blockers;                 // cells holding a blocking content
    std::vector<engine::Ref<engine::GameObject>> instantiatedGameObjects;
    engine::Transform* instantiatedGameObjectsParent = nullptr;

    int maxMovesAllowed = 0;                    // a level's move budget
    std::vector<std::vector<Block*>> allShapes;  // cells of every piece placed in a level
    int m_numberOfMoves = 0;
    int NumberOfMoves() const { return m_numberOfMoves; }
    void set_NumberOfMoves(int value) { m_numberOfMoves = value; }

    // The tray's entry points, installed by the tray when it wakes: deal (or restore) pieces for
    // a freshly built board, and empty the slots and pools.
    std::function<void(const ProgressData*)> prepareTray;
    std::function<void()> resetTray;

    // Derives allColumns from allRows and marks the board ready 0.5 s later.
    void OnBoardGridReady();
    const std::vector<Block*>& GetEntireRow(int rowId) const;
    const std::vector<Block*>& GetEntirColumn(int columnId) const;
    void DestroyInstantiatedGameObjects();
    Block* GetBlock(int row, int column) const;
    int BoardSize() const { return static_cast<int>(allRows.size()); }

    // The board builder removes all cells and board objects, the tray empties, moves return to 0.
    void ResetGame();

private:
    engine::Routine MarkBoardReady();
    engine::RoutineId m_boardReadyRoutine = 0;
};

}  // namespace Orvane
