// The board logic's line tests, line previews, clearing sequences, rescue actions and random-cell
// queries (the board tables themselves are in GamePlay.cpp).
#include "game/BlockShapesController.h"
#include "game/GamePlay.h"
#include "game/GamePlayUI.h"
#include "game/TimeModeProgresssBar.h"
#include "level/Bomb.h"
#include "level/TargetController.h"
#include "powerups/BoxingGlove.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Saturating.h"
#include "platform/Transform.h"
#include "profile/ProfileManager.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Orvane {

namespace {

// Tests lines for completion, previews and clears them, and picks cells for bombs, rockets and
// rescues. Each cleared line runs as its own coroutine; m_clearingSequences counts those running,
// and the one that brings it to 0 has the tray check whether its pieces still fit. Previews paint
// whole lines and record them in the cached lists, so a line is not painted again until it is
// stopped. The out-of-moves check waits for clears, moving obstacles and pending goal counts
// before it offers a rescue, and PerformRescueAction applies what that rescue grants.
constexpr float kBombDropWait = 0.7f;
constexpr float kOutOfMoveWait = 0.7f;
constexpr float kObstacleWait = 0.1f;
// Inclusive: a rescue removes a bomb with 4 left and keeps one with 5.
constexpr int kCriticalBombCounter = 4;

bool ObstaclesBusy(int clearingSequences) {
    return clearingSequences > 0 ||
           (BlockShapesController::isObstacleMoving && BlockShapesController::isObstacleMoving());
}

bool LineContains(const std::vector<int>& list, int id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

bool LineFilled(const std::vector<Block*>& line) {
    // A bad id arrives here as an empty list; without this test the loop would find no gap and
    // call it full.
    if (line.empty()) return false;
    for (const Block* b : line)
        if (!b || !b->isFilled) return false;
    return true;
}

// Unlike LineFilled this reads isAvailable, so a cell that is merely previewed still counts as
// free. Each free cell must be in the covering list: in a row whose only free cells are 3 and 4,
// covering both completes it and covering 3 alone does not.
bool LineFilledWith(const std::vector<Block*>& line, const std::vector<Block*>& covering) {
    if (line.empty()) return false;
    for (const Block* b : line) {
        if (!b) return false;
        if (!b->isAvailable) continue;
        if (std::find(covering.begin(), covering.end(), b) == covering.end()) return false;
    }
    return true;
}

// Cells whose look a line preview may replace.
bool PreviewableContent(SpriteType t) {
    // Painting and resetting both use this test, so the two stay matched; a type added to only one
    // of them would leave cells painted or reset cells that no preview touched.
    return t == SpriteType::Empty || IsPlainColour(t) || t == SpriteType::Magnet ||
           t == SpriteType::Bubble || t == SpriteType::MusicalNode || t == SpriteType::Star;
}

// Gathers the matching cells and shuffles them, so a caller gets a random pick by taking the
// front. The result is empty when nothing matches.
template <class Pred>
std::vector<Block*> ShuffledCells(const std::vector<std::vector<Block*>>& rows, Pred pred) {
    std::vector<Block*> cells;
    for (const auto& row : rows)
        for (Block* b : row)
            if (b && pred(*b)) cells.push_back(b);
    engine::Random::Shuffle(cells);
    return cells;
}

}  // namespace

// Decrements the running-sequence count however the sequence ends (also when stopped). Outside
// the anonymous namespace: it lives in a coroutine frame.
struct GamePlayClearingSequenceCount {
    // Points at the board's own counter, so the board has to outlive the coroutine frame holding
    // this.
    int* count;
    // Makes the decrement happen once: ClearLine releases early, and the destructor then finds
    // nothing left to do.
    bool armed = true;
    explicit GamePlayClearingSequenceCount(int* c) : count(c) { ++*count; }
    void Release() {
        if (armed) --*count;
        armed = false;
    }
    ~GamePlayClearingSequenceCount() { Release(); }
};

bool GamePlay::IsRowCompleted(int rowId) const { return LineFilled(GetEntireRow(rowId)); }

bool GamePlay::IsColumnCompleted(int columnId) const {
    return LineFilled(GetEntirColumn(columnId));
}

bool GamePlay::IsRowCompletedBy(int rowId, const std::vector<Block*>& covering) const {
    return LineFilledWith(GetEntireRow(rowId), covering);
}

bool GamePlay::IsColumnCompletedBy(int columnId, const std::vector<Block*>& covering) const {
    return LineFilledWith(GetEntirColumn(columnId), covering);
}

// Expresses the point as steps along the board's column and row directions, solved with 2x2
// determinants, and rounds to the nearest cell. With the origin at (0, 0), du (1, 0) and dv (0,
// -1), the point (2.3, -1.2) gives det -1, u 2.3 and v 1.2, hence row 1, column 2.
Block* GamePlay::GetFreeBlockAtWorldPoint(engine::Vector2 p) const {
    const int n = BoardSize();
    if (n == 0) return nullptr;
    Block* origin = GetBlock(0, 0);
    if (!origin) return nullptr;
    // The board may be moved, scaled or turned: measure its pitch from neighbouring cells.
    const engine::Vector2 o = origin->transform()->position();
    // Fallback pitch of one unit right and one unit down, used when there is no neighbour to
    // measure.
    engine::Vector2 du{1, 0}, dv{0, -1};
    if (n > 1) {
        if (Block* right = GetBlock(0, 1)) du = engine::Vector2(right->transform()->position()) - o;
        if (Block* down = GetBlock(1, 0)) dv = engine::Vector2(down->transform()->position()) - o;
    }
    const float det = du.x * dv.y - du.y * dv.x;
    // A board scaled to nothing has no usable pitch, and the divisions below would blow up.
    if (std::fabs(det) < 1e-6f) return nullptr;
    const engine::Vector2 d = p - o;
    const float u = (d.x * dv.y - d.y * dv.x) / det;  // columns
    const float v = (du.x * d.y - du.y * d.x) / det;  // rows
    // Rounding also accepts points up to half a pitch outside the edge cells; further out the
    // index leaves the table and GetBlock returns null.
    const int c = static_cast<int>(std::lround(u));
    const int r = static_cast<int>(std::lround(v));
    Block* cell = GetBlock(r, c);
    if (!cell || !cell->isAvailable || !cell->gameObject()->activeInHierarchy()) return nullptr;
    // The collider narrows the rounded match to the real hit area; a cell without one is accepted
    // on rounding alone.
    if (cell->thisCollider) {
        if (!cell->thisCollider->enabled() || !cell->thisCollider->OverlapPoint(p)) return nullptr;
    }
    return cell;
}

// A row already in the cached list is left as it is, even for another sprite, so it must be
// stopped before it can be repainted in a new colour.
void GamePlay::HighlightRow(int rowId, const engine::SpriteHandle& sprite) {
    if (LineContains(cachedHighlightingRows, rowId)) return;
    for (Block* b : GetEntireRow(rowId))
        if (b && PreviewableContent(b->spriteType)) b->Highlight(sprite);
    cachedHighlightingRows.push_back(rowId);
}

void GamePlay::HighlightColumn(int columnId, const engine::SpriteHandle& sprite) {
    if (LineContains(cachedHighlightingColumns, columnId)) return;
    for (Block* b : GetEntirColumn(columnId))
        if (b && PreviewableContent(b->spriteType)) b->Highlight(sprite);
    cachedHighlightingColumns.push_back(columnId);
}

void GamePlay::HighlightAllRows(const std::vector<int>& hittingRows,
                                const engine::SpriteHandle& sprite) {
    for (int r : hittingRows) HighlightRow(r, sprite);
}

void GamePlay::HighlightAllColmns(const std::vector<int>& hittingColumns,
                                  const engine::SpriteHandle& sprite) {
    for (int c : hittingColumns) HighlightColumn(c, sprite);
}

// Only what a preview painted is reset: an item's cell (a hat, a player) has no block picture of
// its own, and resetting it showed a bare white square.
void GamePlay::StopHighlightingRow(int rowId) {
    for (Block* b : GetEntireRow(rowId))
        if (b && PreviewableContent(b->spriteType)) b->Reset();
    // Dropping the cached entry is what lets HighlightRow paint this row again.
    std::erase(cachedHighlightingRows, rowId);
}

void GamePlay::StopHighlightingColumn(int columnId) {
    for (Block* b : GetEntirColumn(columnId))
        if (b && PreviewableContent(b->spriteType)) b->Reset();
    std::erase(cachedHighlightingColumns, columnId);
}

// Walks highlightingRows and highlightingColumns, which the Highlight methods do not fill: they
// record only in the cached lists. A painted line missing from these two lists is not reset here.
void GamePlay::StopHighlight() {
    for (int r : highlightingRows) StopHighlightingRow(r);
    for (int c : highlightingColumns) StopHighlightingColumn(c);
    highlightingRows.clear();
    highlightingColumns.clear();
}

void GamePlay::StopHighlight(const std::vector<int>& excludingRows,
                             const std::vector<int>& excludingColumns) {
    for (int r : highlightingRows)
        if (!LineContains(excludingRows, r)) StopHighlightingRow(r);
    for (int c : highlightingColumns)
        if (!LineContains(excludingColumns, c)) StopHighlightingColumn(c);
    // Excluded lines stay painted and cached but leave these lists too, so the caller has to list
    // them again for a later StopHighlight to reach them.
    highlightingRows.clear();
    highlightingColumns.clear();
}

void GamePlay::ClearRow(int rowId) {
    const auto& row = GetEntireRow(rowId);
    if (row.empty()) return;
    // Copied into Refs because clearing spans several frames, during which cells may be destroyed.
    // The early return above means a bad id starts no sequence and raises no event.
    std::vector<engine::Ref<Block>> cells(row.begin(), row.end());
    StartCoroutine(ClearLine(std::move(cells)));
}

void GamePlay::ClearColoum(int coloumId) {
    const auto& column = GetEntirColumn(coloumId);
    if (column.empty()) return;
    std::vector<engine::Ref<Block>> cells(column.begin(), column.end());
    StartCoroutine(ClearLine(std::move(cells)));
}

// Starts one sequence per row, all running side by side. The total grows by the number of ids
// passed, and the saturating add holds it at the limit instead of wrapping.
void GamePlay::ClearRows(const std::vector<int>& rowIds) {
    for (int r : rowIds) ClearRow(r);
    if (GamePlayUI* ui = GamePlayUI::InstanceIfExists())
        ui->totalLinesCompleted = engine::SaturatingAdd(ui->totalLinesCompleted,
                                                         static_cast<std::int64_t>(rowIds.size()));
}

void GamePlay::ClearColumns(const std::vector<int>& columnIds) {
    for (int c : columnIds) ClearColoum(c);
    if (GamePlayUI* ui = GamePlayUI::InstanceIfExists())
        ui->totalLinesCompleted = engine::SaturatingAdd(
            ui->totalLinesCompleted, static_cast<std::int64_t>(columnIds.size()));
}

// Clears one cell per frame, so a line of 8 ordinary cells raises the cleared event after 8 frame
// waits; bottles and destroyed cells use no frame. A cell where a row and a column cross is
// visited by both sequences.
engine::Routine GamePlay::ClearLine(std::vector<engine::Ref<Block>> cells) {
    GamePlayClearingSequenceCount running(&m_clearingSequences);
    bool canClear = true;
    int bottleCount = 0;
    for (auto& ref : cells) {
        Block* b = ref.get();
        if (!b) continue;  // the board was torn down meanwhile
        if (b->spriteType == SpriteType::MilkBottle) {
            // Within one line the 1st, 3rd, 5th ... bottle cell collects.
            if (bottleCount > 1) {
                // The third bottle arrives with a count of 2, which restarts the pair: it
                // collects, the count goes back to 1, and the fourth is passed over.
                bottleCount = 0;
                canClear = true;
            }
            if (canClear) {
                if (collectMilkBottle) collectMilkBottle(*b);
                canClear = false;
            }
            ++bottleCount;
            continue;
        }
        // Counted ahead of ClearBlock, while spriteType still tells what the cell held.
        if (TargetController* goals = TargetController::InstanceIfExists();
            goals && goals->canCollectAnyEmptyBlock && IsPlainColour(b->spriteType))
            goals->UpdateTarget(b->gameObject(), SpriteType::AllColourBlock);
        b->ClearBlock();
        co_await engine::NextFrame{};
    }
    isRowCompletedByPlacingMagnet = false;
    OnRowColoumCleared.Raise();
    // Must come before the test below: while this sequence still counted itself, the total could
    // not reach 0 and the tray check would never run. Listeners of the event above still see it as
    // running.
    running.Release();
    // Only the last of several simultaneous sequences checks the tray: an earlier one would see
    // cells of the other lines not yet cleared and could end a game that still has a move.
    if (m_clearingSequences == 0) {
        completedLineSpriteTag.reset();
        if (blockShapeController) blockShapeController->CheckAllShapesCanbePlaced();
    }
    co_await engine::NextFrame{};
}

// Only forgets the records; no cell is repainted. m_clearingSequences is left alone because each
// sequence still running lowers it itself when it ends.
void GamePlay::ResetLines() {
    highlightingRows.clear();
    highlightingColumns.clear();
    cachedHighlightingRows.clear();
    cachedHighlightingColumns.clear();
    completedLineSpriteTag = std::string();
    canHatOrMusicDiscClear = false;
    movingKitesList.clear();
    movingRocketsList.clear();
    rocketPositionIndex = 0;
}

void GamePlay::StartCheckOutOfMove() { StartCoroutine(CheckOutOfMove()); }

// Ends in one of three ways: quietly when the goals are met or a kite is still flying, with the
// boxing glove, or with a rescue offer. The waits come first so that the goals are judged on their
// final counts.
engine::Routine GamePlay::CheckOutOfMove() {
    co_await engine::WaitForSeconds{kOutOfMoveWait};
    // Belts still moving, and the lines they complete, may yet meet the level's last goal: their
    // clear gets the time a drop's own clear has.
    if (ObstaclesBusy(m_clearingSequences)) {
        while (ObstaclesBusy(m_clearingSequences)) co_await engine::WaitForSeconds{kObstacleWait};
        co_await engine::WaitForSeconds{kOutOfMoveWait};
    }
    // Items still on their way to a goal may meet it: the level ends after they are counted.
    while (TargetController::InstanceIfExists() && TargetController::InstanceIfExists()->PendingCounts() > 0)
        co_await engine::NextFrame{};
    if (TargetController* goals = TargetController::InstanceIfExists();
        goals && goals->isAllTargetsCollected)
        co_return;
    if (!movingKitesList.empty()) {
        // Refs to destroyed kites are dropped first, so that only a live one can hold back the end
        // of the level.
        std::erase_if(movingKitesList, [](const auto& k) { return !k; });
        if (!movingKitesList.empty()) co_return;
    }
    if (blockShapeController) blockShapeController->DisableAllBlockShapeContainerInput();
    // Zeroed so that a rescue's addition starts from nothing: a reward of 6 moves leaves a budget
    // of 6.
    maxMovesAllowed = 0;
    // The glove takes precedence over the rescue: whether it is pressed here or was already
    // active, no rescue is offered.
    if (BoxingGlove* glove = BoxingGlove::InstanceIfExists()) {
        if (glove->CanBoxingGloveUse()) {
            glove->OnBoxingGloveButtonPress();
            co_return;
        }
        if (glove->IsBoxingGloveAlreadyActivated()) co_return;
    }
    if (GamePlayUI* ui = GamePlayUI::InstanceIfExists())
        ui->TryRescueGame(GameOverReason::OUT_OF_MOVE);
}

// Loads the reward sizes, then applies the help that suits the reason and the game mode. Without a
// profile the values already in the members are used.
void GamePlay::PerformRescueAction(GameOverReason reason) {
    // The economy record in force, when the profile has one.
    if (ProfileManager* profile = ProfileManager::InstanceIfExists()) {
        const AppSettings& app = profile->GetAppSettings();
        watchAdsRewardMoves = app.watchAdsRewardMoves;
        watchAdsRewardTime = app.watchAdsRewardTime;
    }
    GamePlayUI* ui = GamePlayUI::InstanceIfExists();
    // With no session UI the mode counts as Classic, so the Timed and Blast extras are skipped
    // while a filled grid still gets its single blocks.
    const GameMode mode = ui ? ui->currentGameMode : GameMode::Classic;
    auto addRescueTime = [&] {
        if (ui && ui->timeModeProgresssBar) ui->timeModeProgresssBar->AddTime(watchAdsRewardTime);
    };
    switch (reason) {
        case GameOverReason::GRID_FILLED:
            if (mode == GameMode::Timed) {
                addRescueTime();
            } else if (mode == GameMode::Blast) {
                RemoveCriticalBombs();
            }
            SpawnSingleBlocksForRescue();
            break;
        case GameOverReason::TIME_OVER:
            // In modes other than Timed this reason grants nothing.
            if (mode == GameMode::Timed) {
                addRescueTime();
                SpawnSingleBlocksForRescue();
            }
            break;
        case GameOverReason::BOMB_BLAST:
            // Bombs go first, so the fit test below sees the board after their removal; single
            // blocks are dealt only when that test fails.
            RemoveCriticalBombs();
            if (!(blockShapeController && blockShapeController->CheckBlockShapeCanPlaced()))
                SpawnSingleBlocksForRescue();
            break;
        case GameOverReason::OUT_OF_MOVE:
            maxMovesAllowed += watchAdsRewardMoves;
            if (ui) ui->links().ShowMovesCounter(maxMovesAllowed);
            break;
    }
}

// Draws one random colour for each tray slot, then hands the whole list to the tray in one call.
void GamePlay::SpawnSingleBlocksForRescue() {
    if (!blockShapeController) return;
    std::vector<std::string> tags;
    for (int i = 0; i < BlockShapesController::kSlotCount; ++i)
        tags.push_back(blockShapeController->GetRandomColor());
    blockShapeController->SetSingleBlock(tags);
}

// Works on a list of bomb details copied beforehand, so clearing a bomb cannot disturb the loop. A
// flagged cell with no bomb object is listed with counter 0 and is therefore cleared as well.
void GamePlay::RemoveCriticalBombs() {
    for (const BombInfo& bomb : GetAllBombInfo()) {
        if (bomb.remainCounter > kCriticalBombCounter) continue;
        if (Block* cell = GetBlock(bomb.rowId, bomb.columnId)) cell->ClearBombExplicitly();
    }
}

Block* GamePlay::GetRandomIsFilledBlock() const {
    auto cells = ShuffledCells(allRows, [](const Block& b) {
        // A cell links one time bomb: a second one goes to another cell. A dragged piece's
        // preview is no block yet.
        return b.isFilled && !b.isAvailable && !b.hasTimeBomb &&
               (b.spriteType == SpriteType::Empty || IsPlainColour(b.spriteType));
    });
    return cells.empty() ? nullptr : cells.front();
}

Block* GamePlay::GetRandomEmptyBlockForRocket() const {
    auto cells = ShuffledCells(allRows, [](const Block& b) { return b.isAvailable; });
    return cells.empty() ? nullptr : cells.front();
}

Block* GamePlay::GetFilledBlockForIceMachine() const {
    // Unlike GetRandomIsFilledBlock, this also accepts cells holding items, apart from the three
    // types named here.
    auto cells = ShuffledCells(allRows, [](const Block& b) {
        return b.isFilled && b.spriteType != SpriteType::IceMachine &&
               b.spriteType != SpriteType::MagnetWithBubble &&
               b.spriteType != SpriteType::MilkBottle;
    });
    return cells.empty() ? nullptr : cells.front();
}

// Hands out the cells of one random placed piece and removes that piece from allShapes, so no
// entry is picked twice. The requested total matters only when no pieces are recorded; otherwise
// the piece's own size decides.
std::vector<Block*> GamePlay::GetRandomIsFilledBlockForRocket(int totalRockets) {
    if (allShapes.empty()) return GetEmptyOrFilledBlockForRocket(totalRockets);
    const int k = engine::Random::Range(0, static_cast<int>(allShapes.size()));
    std::vector<Block*> picked = allShapes[static_cast<std::size_t>(k)];
    allShapes.erase(allShapes.begin() + k);
    return picked;
}

// The number is a minimum, not a limit: with 5 wanted, 9 filled cells return all 9, and 3 filled
// cells are topped up with 2 picks. Each pick is drawn separately, so an empty cell can appear
// twice, and a board with no free cell yields null entries that callers must check for.
std::vector<Block*> GamePlay::GetEmptyOrFilledBlockForRocket(int rocketNumber) const {
    std::vector<Block*> cells;
    for (const auto& row : allRows)
        for (Block* b : row)
            if (b && b->isFilled) cells.push_back(b);
    // Too few filled cells: top up with random empty ones (none stays as an empty entry).
    while (static_cast<int>(cells.size()) < rocketNumber)
        cells.push_back(GetRandomEmptyBlockForRocket());
    return cells;
}

std::vector<BombInfo> GamePlay::GetAllBombInfo() const {
    std::vector<BombInfo> out;
    for (const auto& row : allRows)
        for (const Block* b : row)
            if (b && b->hasTimeBomb)
                out.emplace_back(b->RowId, b->ColumnId,
                                 b->thisTimeBomb ? b->thisTimeBomb->remainingCounter : 0);
    return out;
}

void GamePlay::PlaceBombAtRandomPlace() { StartCoroutine(PlaceLevelBomb()); }

// The session and the target cell are looked up after the wait, so the bomb lands on the board as
// it is then.
engine::Routine GamePlay::PlaceLevelBomb() {
    co_await engine::WaitForSeconds{kBombDropWait};
    GamePlayUI* ui = GamePlayUI::InstanceIfExists();
    if (!ui) co_return;
    const Level& level = ui->currentLevel;
    Block* cell = GetRandomIsFilledBlock();
    if (!cell) co_return;
    if (level.BombType == BombType::BalloonBomb) {
        cell->PlaceBalloonBomb(level.remainingcounter);
        // The balloon bomb may leave its row or column full, so both are tested at once. These
        // direct calls do not add to totalLinesCompleted, as ClearRows and ClearColumns would.
        if (IsRowCompleted(cell->RowId)) ClearRow(cell->RowId);
        if (IsColumnCompleted(cell->ColumnId)) ClearColoum(cell->ColumnId);
    } else if (level.BombType == BombType::IceBomb) {
        cell->PlaceIceBomb(level.remainingcounter);
    }
}

// Places the bomb at once, without the drop wait of PlaceLevelBomb, and uses the default counter
// when there is no session UI.
void GamePlay::PlaceBlastModeBombAtRandomPlace() {
    GamePlayUI* ui = GamePlayUI::InstanceIfExists();
    Block* cell = GetRandomIsFilledBlock();
    if (cell) cell->PlaceBomb(ui ? ui->blastModeCounter() : ::Bomb::kDefaultCounter);
}

void GamePlay::ClearAllBlockHat() { StartCoroutine(ClearAllOf(SpriteType::Hat, 2.0f)); }

void GamePlay::ClearAllBlockMusicDiscs() {
    StartCoroutine(ClearAllOf(SpriteType::MusicalPlayer, 0.8f));
}

// Removes every cell whose main or secondary type matches, one per frame. Cells are gathered after
// the wait, so the list reflects the board at that moment, and the secondary type finds items
// lying under a cover such as ice.
engine::Routine GamePlay::ClearAllOf(SpriteType type, float wait) {
    canHatOrMusicDiscClear = true;
    co_await engine::WaitForSeconds{wait};
    std::vector<engine::Ref<Block>> items;
    for (const auto& row : allRows)
        for (Block* b : row)
            if (b && (b->spriteType == type || b->secondarySpriteType == type)) items.emplace_back(b);
    for (auto& ref : items) {
        Block* b = ref.get();
        if (!b) continue;
        // Taken off the blockers list before the cell is cleared, so the list does not keep a cell
        // that no longer blocks.
        std::erase(blockers, b);
        // Ice over the item breaks with it.
        if (b->spriteType == SpriteType::Ice)
            b->PlaySimpleBlockBreakEffect(b->blockImageLayer2 ? b->blockImageLayer2->sprite : nullptr);
        b->Clear();
        // Lowered before the tray check, which is meant to wait while this flag is up.
        canHatOrMusicDiscClear = false;
        if (blockShapeController) blockShapeController->CheckAllShapesCanbePlaced();
        co_await engine::NextFrame{};
    }
    // Needed when no cell matched and the loop never ran; otherwise the flag would stay up.
    canHatOrMusicDiscClear = false;
    if (blockShapeController) blockShapeController->CheckAllShapesCanbePlaced();
}

}  // namespace Orvane
