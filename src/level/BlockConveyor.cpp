// One cell's push.
#include "level/BlockConveyor.h"

#include "game/Block.h"
#include "game/GamePlay.h"
#include "level/BeltCells.h"
#include "level/ConveyorLayout.h"
#include "level/ConveyorMoverBlock.h"

// Resolves a conveyor record into a source cell, a target cell and the mover on the source, then
// pushes content across. SetBlockConveyor has to return true before MoveBlock can work, because
// CanMove and the push both read the references it stores. hasMoved limits the conveyor to one
// push until SetHasMoved(false) re-arms it.
bool BlockConveyor::SetBlockConveyor(const Orvane::BlockConveyors& record) {
    Orvane::GamePlay* gp = Orvane::GamePlay::InstanceIfExists();
    if (!gp) return false;
    const auto single = Orvane::ConveyorLayout::Single(record, gp->BoardSize());
    if (!single) return false;
    conveyorBlock = gp->GetBlock(single->cell.row, single->cell.column);
    m_nextBlock = gp->GetBlock(single->target.row, single->target.column);
    m_conveyorType = single->type;
    m_rowId = single->cell.row;
    m_columId = single->cell.column;
    hasMoved = false;
    Orvane::Block* cell = conveyorBlock.get();
    if (!cell || !m_nextBlock) return false;
    cell->ChangeConveyorSprite(GetSpriteTag());
    mover = Orvane::BeltCells::MoverOf(*cell);
    return true;
}

bool BlockConveyor::CanMove() const {
    const Orvane::Block* cell = conveyorBlock.get();
    const Orvane::Block* next = m_nextBlock.get();
    return cell && next && cell->IsPlaced() && !cell->hasMilkShop && next->IsEmpty();
}

// The carrier has to accept through SetConveyorBlock before hasMoved is set, so a refused push can
// be tried again. The flag is set ahead of the carrier's MoveBlock, which keeps a repeated call
// from starting a second push.
void BlockConveyor::MoveBlock() {
    if (hasMoved || !CanMove()) return;
    ConveyorMoverBlock* carrier = mover.get();
    if (!carrier || !carrier->SetConveyorBlock()) return;
    hasMoved = true;
    carrier->MoveBlock(*m_nextBlock);
}

std::string BlockConveyor::GetSpriteTag() const { return Orvane::ConveyorArrowTag(m_conveyorType); }

void BlockConveyor::CheckForRowOrColumClear(std::vector<int>& rows, std::vector<int>& columns) const {
    if (const Orvane::GamePlay* gp = Orvane::GamePlay::InstanceIfExists())
        Orvane::BeltCells::CollectCompletedLines(*gp, {conveyorBlock.get(), m_nextBlock.get()}, rows, columns);
}
