// The board logic manager: the board's row and column tables, its registries and the move count.
// (Line completion, clearing and rescue actions build on these tables.)
#pragma once

#include "game/Block.h"
#include "game/ProgressData.h"
#include "platform/Event.h"
#include "platform/Object.h"
#include "platform/Routine.h"
#include "platform/Singleton.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Orvane {

class BoardGenerator;
class BlockShapesController;
class ScoreManager;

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

    // ---- Lines, clearing, rescue actions and random cells (defined in GamePlayLines.cpp) ----
    static inline engine::Event<> OnRowColoumCleared;  // end of every line-clearing sequence

    BlockShapesController* blockShapeController = nullptr;
    ScoreManager* scoreManager = nullptr;
    std::vector<int> highlightingRows, highlightingColumns;
    std::vector<int> cachedHighlightingRows, cachedHighlightingColumns;
    // Colour of the piece whose drop completed the lines being cleared; none once a clearing
    // sequence has ended.
    std::optional<std::string> completedLineSpriteTag = std::string();
    bool canHatOrMusicDiscClear = false;
    bool jewelMachineEnabled = false;
    bool blockerStickEnabled = false;
    std::vector<engine::Ref<engine::GameObject>> movingKitesList;
    std::vector<engine::Ref<engine::GameObject>> movingRocketsList;
    int rocketPositionIndex = 0;  // which of three curves the next finale rocket takes
    // Economy values of "AppSettings" used by the rescue.
    int watchAdsRewardMoves = 6;
    float watchAdsRewardTime = 30.0f;

    // Campaign counters and flags (goal counts copied from the level's Bird and MusicalNode goals;
    // a line completed by placing a magnet opens gift boxes of any colour).
    int birdCount = 0;
    int musicNoteCount = 0;
    bool isRowCompletedByPlacingMagnet = false;
    // Columns under a jewel machine; the jewel machine controller drops jewels into them.
    std::vector<int> jewelMachineColumnIds;

    // Hook of the milk shop, installed by its owner; unset, the step is a no-op.
    static inline std::function<void(Block&)> collectMilkBottle;
    static inline std::function<void()> fillJewelBlocks;  // jewel machines refill (kite landing)

    bool IsRowCompleted(int rowId) const;
    bool IsColumnCompleted(int columnId) const;
    bool CanHighlightRow(int rowId) const { return IsRowCompleted(rowId); }
    bool CanHighlightColumn(int columnId) const { return IsColumnCompleted(columnId); }
    // Would the line be full once the given cells are covered too (placed cells count, previews
    // do not)?
    bool IsRowCompletedBy(int rowId, const std::vector<Block*>& covering) const;
    bool IsColumnCompletedBy(int columnId, const std::vector<Block*>& covering) const;
    // The empty cell whose hit area holds the world point, or none.
    Block* GetFreeBlockAtWorldPoint(engine::Vector2 worldPoint) const;

    void HighlightRow(int rowId, const engine::SpriteHandle& sprite);
    void HighlightColumn(int columnId, const engine::SpriteHandle& sprite);
    void HighlightAllRows(const std::vector<int>& hittingRows, const engine::SpriteHandle& sprite);
    void HighlightAllColmns(const std::vector<int>& hittingColumns,
                            const engine::SpriteHandle& sprite);
    void StopHighlightingRow(int rowId);
    void StopHighlightingColumn(int columnId);
    void StopHighlight();
    void StopHighlight(const std::vector<int>& excludingRows, const std::vector<int>& excludingColumns);

    void ClearRow(int rowId);
    void ClearColoum(int coloumId);
    void ClearRows(const std::vector<int>& rowIds);
    void ClearColumns(const std::vector<int>& columnIds);
    int ClearingSequencesRunning() const { return m_clearingSequences; }

    void StartCheckOutOfMove();
    void PerformRescueAction(GameOverReason reason);
    void SpawnSingleBlocksForRescue();
    void RemoveCriticalBombs();

    Block* GetRandomIsFilledBlock() const;
    Block* GetRandomEmptyBlockForRocket() const;
    Block* GetFilledBlockForIceMachine() const;
    std::vector<Block*> GetRandomIsFilledBlockForRocket(int totalRockets);
    std::vector<Block*> GetEmptyOrFilledBlockForRocket(int rocketNumber) const;
    std::vector<BombInfo> GetAllBombInfo() const;
    void PlaceBombAtRandomPlace();
    // After the last hat is hit (the last note produced) every hat (musical player) on the board
    // goes; the no-fit check waits meanwhile.
    void ClearAllBlockHat();
    void ClearAllBlockMusicDiscs();
    void PlaceBlastModeBombAtRandomPlace();
    void SetBlockerStickStatus(bool status) { blockerStickEnabled = status; }
    void SetJewelMachineStatus(bool status) { jewelMachineEnabled = status; }
    // Forgets line previews and the completed-line colour of the game being reset.
    void ResetLines();
    // ---- end of the lines section ----

private:
    engine::Routine ClearLine(std::vector<engine::Ref<Block>> cells);
    engine::Routine CheckOutOfMove();
    engine::Routine PlaceLevelBomb();
    engine::Routine ClearAllOf(SpriteType type, float wait);
    int m_clearingSequences = 0;

    engine::Routine MarkBoardReady();
    engine::RoutineId m_boardReadyRoutine = 0;
};

}  // namespace Orvane
