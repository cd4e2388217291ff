// Reads the fixed cells off the board: the line tests ask every cell of a line to be filled,
// and a started jewel machine's cell has left its column's list.
#include "automation/BotFixedCells.h"

#include "data/Enums.h"
#include "game/Block.h"
#include "game/GamePlay.h"
#include "level/JewelMachine.h"
#include "level/JewelMachineController.h"

namespace Orvane::Automation {

namespace {

bool MachineStarted(int column) {
    const auto* controller = ::JewelMachineController::InstanceIfExists();
    if (!controller) return false;
    for (const auto& ref : controller->jewelMachines)
        if (const ::JewelMachine* m = ref.get(); m && m->coloumId == column && !m->m_blocks.empty()) return true;
    return false;
}

}  // namespace

StillLines StillLinesOf(const GamePlay& gamePlay) {
    StillLines still;
    for (const auto& row : gamePlay.allRows)
        for (const Block* b : row)
            if (b && !b->isFilled && !b->isAvailable)
                still.Add(b->RowId, b->ColumnId,
                          b->spriteType == SpriteType::JewelMachine && b->RowId == 0 && MachineStarted(b->ColumnId));
    return still;
}

}  // namespace Orvane::Automation
