// The tutorial board's logic: its row and column tables, the line previews under a dragged piece
// and the clearing of completed lines, which reports the step done once per clear.
#pragma once

#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/Routine.h"
#include "platform/Singleton.h"
#include "platform/Sprite.h"
#include "tutorial/Block.h"

#include <vector>

namespace Orvane::Tutorial {

class BoardGenerator;
class BlockShapesController;

class GamePlay : public engine::Singleton<GamePlay> {
public:
    static constexpr float kCellClearStep = 0.03f;  // between two pairs of cells of one line
    static constexpr float kStepCompleteWait = 1.0f;  // after a line has cleared

    BoardGenerator* boardGenerator = nullptr;
    BlockShapesController* blockShapeController = nullptr;
    std::vector<std::vector<Block*>> allRows;     // each row's cells in column order
    std::vector<std::vector<Block*>> allColumns;  // each column's cells in row order
    std::vector<int> highlightingRows, highlightingColumns;
    std::vector<int> cachedHighlightingRows, cachedHighlightingColumns;
    // The step's completion has been reported for the clear in progress.
    bool isChecked = true;

    void OnBoardGridReady();  // builds the column table from the rows
    const std::vector<Block*>& GetEntireRow(int row) const;
    const std::vector<Block*>& GetEntirColumn(int column) const;
    Block* GetBlock(int row, int column) const;
    int BoardSize() const { return static_cast<int>(allRows.size()); }
    // The free cell whose area holds the world point, if any.
    Block* GetFreeBlockAtWorldPoint(engine::Vector2 p) const;

    // Whether the line would be complete with `covered` (a dragged piece's cells) filled too.
    bool IsRowCompleted(int row, const std::vector<Block*>& covered) const;
    bool IsColumnCompleted(int column, const std::vector<Block*>& covered) const;
    bool CanHighlightRow(int row) const;
    bool CanHighlightColumn(int column) const;
    void HighlightRow(int row, const engine::SpriteHandle& sprite);
    void HighlightColumn(int column, const engine::SpriteHandle& sprite);
    void HighlightAllRows(const std::vector<int>& rows, const engine::SpriteHandle& sprite);
    void HighlightAllColmns(const std::vector<int>& columns, const engine::SpriteHandle& sprite);
    void StopHighlight();
    void StopHighlight(const std::vector<int>& keepRows, const std::vector<int>& keepColumns);
    void StopHighlightingRow(int row);
    void StopHighlightingColumn(int column);

    void ClearRow(int row);
    void ClearRows(const std::vector<int>& rows);
    void ClearColumn(int column);
    void ClearColumns(const std::vector<int>& columns);
    // True while a line is being cleared (or waits to report its step).
    bool IsClearing() const { return m_clearing > 0; }

    void ResetGame();

private:
    engine::Routine ClearAllBlocks(std::vector<engine::Ref<Block>> cells);
    int m_clearing = 0;
};

}  // namespace Orvane::Tutorial
