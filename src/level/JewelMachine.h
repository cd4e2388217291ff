// A jewel machine on the top cell of a column: the cells below form a gravity column. Content
// slides down into cleared cells, and the machine refills the column from the top with jewels
// (while the ColouredJewel goal and the jewel limit allow) and plain blocks.
#pragma once

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/Routine.h"

#include <string>
#include <vector>

namespace Orvane {
class Block;
}
class JewelMoverBlock;

class JewelMachine : public engine::Behaviour {
public:
    static constexpr float kFirstFillWait = 0.3f;
    static constexpr float kFirstFillStep = 0.1f;
    static constexpr float m_waitForToFillBlocks = 0.2f;  // between two refills
    static constexpr float m_waitForToMoveBlocks = 0.6f;  // not read

    std::vector<engine::Ref<Orvane::Block>> m_blocks;  // the column below the machine, top first
    std::vector<engine::Ref<JewelMoverBlock>> m_movers;  // one per cell of m_blocks
    int m_jewelCounter = 0;
    engine::Vector3 m_machinePosition;
    int coloumId = 0;
    std::string moverTemplate;  // the mover each cell gets
    std::string jewelTemplate;
    engine::GameObject* gemUnderMachine = nullptr;  // not read

    void Initialize(int _coloumId, int machineTarget, int _jewelCounter);
    void StartMachine(int gemsTarget);
    void SpawnMoverBlock();
    void InitializeMoverBlock(int gemsTarget);
    int GetPresentGemCount() const;
    // Gravity: the content above the lowest gap slides down over it.
    void MoveAllBlocks();
    // The lowest cell that can take new content (empty, not taken for a flight, its mover
    // free); -1 when none.
    int GetEmptyBlockIndex() const;
    int GetFilledBlockAfterEmpty(int emptyBlockIndex) const;
    void MoveBlock(int moving, int destination);
    void FillGem();     // one new jewel into the lowest gap, when the limits allow
    void FillBlocks();  // plain blocks into every gap, lowest first
    bool IsMoving() const;

private:
    engine::Routine PlaceMoverBlockOnBlocks();
    engine::Routine FillGemAtEmptyBlock();
    engine::Routine FillEmptyBlock();
    Orvane::Block* CellAt(int i) const;
    JewelMoverBlock* MoverAt(int i) const;
    int m_running = 0;  // first fill and refills under way
};
