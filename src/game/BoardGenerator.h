// Builds the board of the game being started: one cell per position, centred on the board root,
// with a level's initial contents or a saved game's cells, then hands over to the tray.
#pragma once

#include "data/GamePlaySettings.h"
#include "data/Level.h"
#include "game/BoardLayout.h"
#include "game/Block.h"
#include "platform/Component.h"
#include "platform/Image.h"
#include "platform/Object.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace Orvane {

class GamePlay;
struct ProgressData;

// What a board is built from: the mode, its geometry and, in Level, the level record.
struct BoardRequest {
    GameMode mode = GameMode::Classic;
    BoardLayout layout;
    const Level* level = nullptr;

    // In Level the cell size and gap are the level globals; every other mode uses its own.
    static BoardRequest For(GameMode mode, const GameModeSettings& modeSettings,
                            const GamePlaySettings& settings, const Level* level);
};

class BoardGenerator : public engine::Behaviour {
public:
    std::string blockTemplate = "Block";     // template of a cell
    engine::Transform* blockRoot = nullptr;  // parent of all cells
    engine::Image* gridDesign = nullptr;     // board frame
    float gridDesignOffset = 0;
    const GamePlaySettings* gamePlaySettings = nullptr;
    GamePlay* gamePlay = nullptr;

    // Hook of the moving obstacles' controllers: start conveyors, jewel machines, blocker sticks
    // and the shell controller once a level's board exists (its cells are set up by Block).
    static inline std::function<void(const Level&, bool sawJewelMachine, bool sawCloseShell)>
        onLevelBoardBuilt;
    // Tears down what those controllers started (shells, conveyors, jewel machines, blocker
    // sticks, the goal tracker's any-cell flag, the power-up panel) when the board goes.
    static inline std::function<void()> onBoardReset;

    // Builds the board for the session's current mode; `progressData` is the game to restore.
    void GenerateBoard(const ProgressData* progressData);
    void GenerateBoard(const BoardRequest& request, const ProgressData* progressData);

    float GetStartPointX(float blockSize, int rowSize) const;
    float GetStartPointY(float blockSize, int columnSize) const;
    // A new cell under the board root: one made ahead by PrepareCells if any is left, else one
    // built now.
    Block* GetBlockInsideGrid();
    // Builds up to `perCall` cells ahead, until `cells` wait aside (inactive, never awake) for
    // the next board: a screen shown before a game starts spreads the cells' making over its
    // idle frames instead of the first frame of the game. Any board takes them.
    void PrepareCells(int cells, int perCall);
    int preparedCells() const;
    void SetBlockStatus(Block& block, const std::string& statusData);
    void ResetGame();

    const BoardLayout& layout() const { return m_layout; }

    // The cell template: an image with a hit area, overlays and a highlight, registered under
    // `name` on the scene.
    static void RegisterBlockTemplate(engine::Scene& scene, const std::string& name = "Block",
                                      const std::string& emptySpriteTag = "Empty");

protected:
    void Awake() override;

private:
    void ApplyLevelCell(Block& block, const BlockSprite& cell);
    BoardLayout m_layout;
    engine::Transform* m_spareRoot = nullptr;  // inactive holder of the cells made ahead
    std::string m_spareTemplate;               // the template they were made from
    std::vector<engine::Ref<engine::GameObject>> m_spareCells;
    std::size_t m_nextSpare = 0;
};

}  // namespace Orvane
