// The board's row and column tables and registries.
#include "game/GamePlay.h"

#include "game/BoardGenerator.h"
#include "platform/Scene.h"

namespace Orvane {

// Turns the finished rows into column lists, then serves lookups and resets on both tables.
// allRows must be filled before this call; rows {a, b} and {c, d} give columns {a, c} and {b, d}.
// Lookups with a bad index give an empty list or null instead of failing.
void GamePlay::OnBoardGridReady() {
    allColumns.clear();
    const std::size_t width = allRows.empty() ? 0 : allRows.front().size();
    for (std::size_t c = 0; c < width; ++c) {
        std::vector<Block*> column;
        column.reserve(allRows.size());
        // A row shorter than the first adds null, so entry r of a column still belongs to row r.
        for (const auto& row : allRows) column.push_back(c < row.size() ? row[c] : nullptr);
        allColumns.push_back(std::move(column));
    }
    // A rebuild within the half second restarts the wait.
    if (m_boardReadyRoutine) StopCoroutine(m_boardReadyRoutine);
    m_boardReadyRoutine = StartCoroutine(MarkBoardReady());
}

engine::Routine GamePlay::MarkBoardReady() {
    co_await engine::WaitForSeconds{0.5f};
    isBoardReady = true;
    m_boardReadyRoutine = 0;
}

const std::vector<Block*>& GamePlay::GetEntireRow(int rowId) const {
    // Shared empty list, so a reference can be returned for a bad id too.
    static const std::vector<Block*> none;
    if (rowId < 0 || rowId >= static_cast<int>(allRows.size())) return none;
    return allRows[static_cast<std::size_t>(rowId)];
}

const std::vector<Block*>& GamePlay::GetEntirColumn(int columnId) const {
    static const std::vector<Block*> none;
    if (columnId < 0 || columnId >= static_cast<int>(allColumns.size())) return none;
    return allColumns[static_cast<std::size_t>(columnId)];
}

Block* GamePlay::GetBlock(int row, int column) const {
    // A bad row yields the empty list, whose size of 0 then fails the column test.
    const auto& r = GetEntireRow(row);
    if (column < 0 || column >= static_cast<int>(r.size())) return nullptr;
    return r[static_cast<std::size_t>(column)];
}

void GamePlay::DestroyInstantiatedGameObjects() {
    while (!instantiatedGameObjects.empty()) {
        if (auto* go = instantiatedGameObjects.front().get()) scene().Destroy(go);
        instantiatedGameObjects.erase(instantiatedGameObjects.begin());
    }
}

void GamePlay::ResetGame() {
    if (boardGenerator) boardGenerator->ResetGame();
    if (resetTray) resetTray();
    m_numberOfMoves = 0;
    ResetLines();
}

}  // namespace Orvane
