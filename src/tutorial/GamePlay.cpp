// Tutorial lines: previews, completion and the clear from the middle of a line outwards.
#include "tutorial/GamePlay.h"

#include "platform/GameObject.h"
#include "tutorial/GamePlayUI.h"

#include <algorithm>
#include <cmath>

namespace Orvane::Tutorial {

namespace {

// One shared empty line lets the line getters return a reference even for an index off the board.
// Callers then loop over nothing or see empty(), so they need no null check.
const std::vector<Block*>& NoLine() {
    static const std::vector<Block*> none;
    return none;
}

bool Contains(const std::vector<int>& list, int id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

// A null cell counts as not filled, so a line with a gap in its table cannot be reported complete.
bool FilledOrCovered(const Block* b, const std::vector<Block*>& covered) {
    return b && (b->IsPlaced() || std::find(covered.begin(), covered.end(), b) != covered.end());
}

}  // namespace

// Call this after allRows is filled: the inner index is unchecked, so each row needs at least
// BoardSize() cells. The table is transposed, so allColumns[c][r] is the same pointer as
// allRows[r][c]. Clearing first makes a second call rebuild the columns instead of appending to
// them.
void GamePlay::OnBoardGridReady() {
    allColumns.clear();
    const int n = BoardSize();
    for (int c = 0; c < n; ++c) {
        std::vector<Block*> column;
        for (int r = 0; r < n; ++r) column.push_back(allRows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]);
        allColumns.push_back(std::move(column));
    }
}

const std::vector<Block*>& GamePlay::GetEntireRow(int row) const {
    return row >= 0 && row < BoardSize() ? allRows[static_cast<std::size_t>(row)] : NoLine();
}

const std::vector<Block*>& GamePlay::GetEntirColumn(int column) const {
    return column >= 0 && column < static_cast<int>(allColumns.size())
               ? allColumns[static_cast<std::size_t>(column)]
               : NoLine();
}

Block* GamePlay::GetBlock(int row, int column) const {
    const auto& line = GetEntireRow(row);
    return column >= 0 && column < static_cast<int>(line.size())
               ? line[static_cast<std::size_t>(column)]
               : nullptr;
}

// Solves p = origin + c * du + r * dv for the column and row, with du and dv measured between
// neighbouring cells, so a moved, scaled or turned board still works. With du = (94, 0), dv = (0,
// -94) and p at (200, -90) from the first cell, det is -8836, c is 2.13 and r is 0.96, which round
// to row 1, column 2.
Block* GamePlay::GetFreeBlockAtWorldPoint(engine::Vector2 p) const {
    const int n = BoardSize();
    Block* origin = GetBlock(0, 0);
    // The two steps below are measured to cells (0, 1) and (1, 0), so a single-row board has
    // nothing to measure.
    if (n < 2 || !origin) return nullptr;
    const engine::Vector2 o = origin->transform()->position();
    const engine::Vector2 du = engine::Vector2(GetBlock(0, 1)->transform()->position()) - o;
    const engine::Vector2 dv = engine::Vector2(GetBlock(1, 0)->transform()->position()) - o;
    const float det = du.x * dv.y - du.y * dv.x;
    // A determinant near zero means that the steps are parallel or have no length, as on a board
    // scaled to nothing; dividing by it would give meaningless indices.
    if (std::fabs(det) < 1e-6f) return nullptr;
    const engine::Vector2 d = p - o;
    const int c = static_cast<int>(std::lround((d.x * dv.y - d.y * dv.x) / det));
    const int r = static_cast<int>(std::lround((du.x * d.y - du.y * d.x) / det));
    Block* cell = GetBlock(r, c);
    if (!cell || !cell->isAvailable || !cell->gameObject()->activeInHierarchy()) return nullptr;
    // Rounding finds the nearest cell centre, even for a point beside the cell, so the collider
    // decides whether the point really lies inside. A cell without a collider accepts whatever
    // rounds to it.
    if (cell->thisCollider && (!cell->thisCollider->enabled() || !cell->thisCollider->OverlapPoint(p)))
        return nullptr;
    return cell;
}

// all_of is true for an empty range, so without the empty() test a row index off the board would
// count as completed.
bool GamePlay::IsRowCompleted(int row, const std::vector<Block*>& covered) const {
    const auto& line = GetEntireRow(row);
    return !line.empty() && std::all_of(line.begin(), line.end(),
                                        [&](const Block* b) { return FilledOrCovered(b, covered); });
}

bool GamePlay::IsColumnCompleted(int column, const std::vector<Block*>& covered) const {
    const auto& line = GetEntirColumn(column);
    return !line.empty() && std::all_of(line.begin(), line.end(),
                                        [&](const Block* b) { return FilledOrCovered(b, covered); });
}

bool GamePlay::CanHighlightRow(int row) const { return !Contains(highlightingRows, row); }
bool GamePlay::CanHighlightColumn(int column) const { return !Contains(highlightingColumns, column); }

// The row is recorded once, however often it is highlighted. StopHighlight walks this list, so a
// row that is not in it would keep its preview.
void GamePlay::HighlightRow(int row, const engine::SpriteHandle& sprite) {
    for (Block* b : GetEntireRow(row))
        if (b) b->Highlight(sprite);
    if (CanHighlightRow(row)) highlightingRows.push_back(row);
}

void GamePlay::HighlightColumn(int column, const engine::SpriteHandle& sprite) {
    for (Block* b : GetEntirColumn(column))
        if (b) b->Highlight(sprite);
    if (CanHighlightColumn(column)) highlightingColumns.push_back(column);
}

void GamePlay::HighlightAllRows(const std::vector<int>& rows, const engine::SpriteHandle& sprite) {
    for (int r : rows) HighlightRow(r, sprite);
}

void GamePlay::HighlightAllColmns(const std::vector<int>& columns,
                                  const engine::SpriteHandle& sprite) {
    for (int c : columns) HighlightColumn(c, sprite);
}

// Resets the cells but leaves highlightingRows alone; StopHighlight updates the lists.
void GamePlay::StopHighlightingRow(int row) {
    for (Block* b : GetEntireRow(row))
        if (b) b->Reset();
}

void GamePlay::StopHighlightingColumn(int column) {
    for (Block* b : GetEntirColumn(column))
        if (b) b->Reset();
}

void GamePlay::StopHighlight() { StopHighlight({}, {}); }

// Kept lines are gathered in new lists because the current ones are being iterated. With rows {2,
// 5} highlighted and {5} to keep, row 2 is reset and the list becomes {5}. A kept index that was
// not highlighted is not added.
void GamePlay::StopHighlight(const std::vector<int>& keepRows, const std::vector<int>& keepColumns) {
    std::vector<int> rows, columns;
    for (int r : highlightingRows)
        if (Contains(keepRows, r)) rows.push_back(r); else StopHighlightingRow(r);
    for (int c : highlightingColumns)
        if (Contains(keepColumns, c)) columns.push_back(c); else StopHighlightingColumn(c);
    highlightingRows = std::move(rows);
    highlightingColumns = std::move(columns);
    cachedHighlightingRows = highlightingRows;
    cachedHighlightingColumns = highlightingColumns;
}

// Each line gets its own coroutine, so a row and a column completed by one drop clear at the same
// time. The cells are copied into Refs because the clear runs over many frames, in which the
// tables may be emptied.
void GamePlay::ClearRow(int row) {
    const auto& line = GetEntireRow(row);
    if (!line.empty()) StartCoroutine(ClearAllBlocks({line.begin(), line.end()}));
}

void GamePlay::ClearColumn(int column) {
    const auto& line = GetEntirColumn(column);
    if (!line.empty()) StartCoroutine(ClearAllBlocks({line.begin(), line.end()}));
}

void GamePlay::ClearRows(const std::vector<int>& rows) {
    for (int r : rows) ClearRow(r);
}

void GamePlay::ClearColumns(const std::vector<int>& columns) {
    for (int c : columns) ClearColumn(c);
}

// The list is taken by value so that it lives in the coroutine's frame; a reference could dangle
// after the first wait. The counter covers several lines clearing at once.
engine::Routine GamePlay::ClearAllBlocks(std::vector<engine::Ref<Block>> cells) {
    ++m_clearing;
    // From the middle outwards, a pair of cells at a time.
    const int n = static_cast<int>(cells.size());
    // For 10 cells m is 5 and the pairs are 4/5, 3/6, 2/7, 1/8 and 0/9. For 5 cells m is 3, and in
    // the last pass right is 5, which the bound check skips.
    const int m = (n + 1) / 2;
    int left = m - 1, right = m;
    for (int i = 0; i < m; ++i) {
        if (left >= 0)
            if (Block* b = cells[static_cast<std::size_t>(left)].get()) b->Clear();
        if (right < n)
            if (Block* b = cells[static_cast<std::size_t>(right)].get()) b->Clear();
        co_await engine::WaitForSeconds{kCellClearStep};
        --left;
        ++right;
    }
    // The line still counts as clearing during this wait, so IsClearing() covers the pause as well
    // as the 0.15 seconds that ten cells take.
    co_await engine::WaitForSeconds{kStepCompleteWait};
    --m_clearing;
    // However many lines one drop completed, the step advances once.
    if (!isChecked) {
        // Set before the call, so that another line finishing right after this one finds the step
        // already reported. A clear that starts with isChecked true reports nothing.
        isChecked = true;
        if (GamePlayUI* ui = GamePlayUI::InstanceIfExists()) ui->TutorialStepCompleted();
    }
}

void GamePlay::ResetGame() {
    // Stopped coroutines never reach their decrement, so the counter has to be zeroed by hand;
    // otherwise IsClearing() would stay true.
    StopAllCoroutines();
    m_clearing = 0;
    allRows.clear();
    allColumns.clear();
    highlightingRows.clear();
    highlightingColumns.clear();
    cachedHighlightingRows.clear();
    cachedHighlightingColumns.clear();
    isChecked = true;
}

}  // namespace Orvane::Tutorial
