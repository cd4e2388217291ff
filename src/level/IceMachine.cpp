// The ice machine's countdown and shot.
#include "level/IceMachine.h"

#include "game/Block.h"
#include "game/GamePlay.h"
#include "game/GamePlayUI.h"
#include "level/IceBomb.h"
#include "platform/GameObject.h"
#include "platform/Text.h"
#include "tween/OVTweenExtentions.h"

#include <string>

using Orvane::Block;
using Orvane::SpriteType;

// Counts placements down and, at zero, sends one ice layer to a filled cell the board picks. A
// placement lowers currentCounter and starts CountDown, which changes the label while it is shrunk
// to nothing and then decides whether to start Move. Move waits, picks its target, flies the trail
// and hands the cell to IceBomb::AddIceLayer. currentCounter is the working copy; remainingCounter
// keeps the period it restarts from.
void IceMachine::SetCounter(int remainCounter) {
    LevelItem::SetCounter(remainCounter);
    currentCounter = remainCounter;
}

void IceMachine::OnEnable() {
    Orvane::GamePlayUI::OnShapePlacedEvent.Add(this, [this] { GamePlayUI_OnShapePlacedEvent(); });
}

void IceMachine::OnDisable() { Orvane::GamePlayUI::OnShapePlacedEvent.Remove(this); }

void IceMachine::GamePlayUI_OnShapePlacedEvent() {
    Block* cell = block.get();
    // A machine on its way out no longer counts.
    if (!cell || cell->justBorn || remainingCounter <= 0) return;
    // Lowered at once rather than in the coroutine, so placements closer together than the label
    // animation are all counted.
    --currentCounter;
    StartCoroutine(CountDown());
}

engine::Routine IceMachine::CountDown() {
    namespace tw = Orvane::UITween::OVTweenExtentions;
    if (txtCounter) tw::LocalScale(txtCounter->transform(), {0, 0, 1}, kLabelTime);
    co_await engine::WaitForSeconds{kLabelTime};
    if (txtCounter) {
        txtCounter->set_text(std::to_string(currentCounter));
        tw::LocalScale(txtCounter->transform(), {1, 1, 1}, kLabelTime);
    }
    co_await engine::WaitForSeconds{kLabelTime};
    // The cell is looked up again because it may have been emptied or changed type during the two
    // label waits.
    Block* cell = block.get();
    if (!cell || cell->isAvailable || currentCounter > 0 || cell->spriteType != SpriteType::IceMachine)
        co_return;
    StartCoroutine(Move());
    // Restarts without waiting for the shot. With a period of 3 and two quick placements taking 1
    // to -1, the first countdown fires and sets 3; the second then finds 3 and does not fire
    // again.
    currentCounter = remainingCounter;
    if (txtCounter) txtCounter->set_text(std::to_string(currentCounter));
}

engine::Routine IceMachine::Move() {
    Orvane::GamePlay* gp = Orvane::GamePlay::InstanceIfExists();
    Orvane::GamePlayUI* ui = Orvane::GamePlayUI::InstanceIfExists();
    // Conveyors and jewel machines move cells first; the shot aims at the board they leave.
    const bool movers = ui && (ui->currentLevel.ConveyorBelts.enabled || ui->currentLevel.JewelMachine.enabled);
    co_await engine::WaitForSeconds{movers ? kWaitForMovers : kWait};
    gp = Orvane::GamePlay::InstanceIfExists();
    if (!gp) co_return;
    engine::Ref<Block> target = gp->GetFilledBlockForIceMachine();
    if (!target) co_return;
    namespace tw = Orvane::UITween::OVTweenExtentions;
    // The trail is only for show: without it the flight time still passes and the ice still lands.
    if (trailEffect) {
        trailEffect->transform()->set_position(transform()->position());
        trailEffect->SetActive(true);
        tw::Position(trailEffect->transform(), target->transform()->position(), kFlightTime);
    }
    co_await engine::WaitForSeconds{kFlightTime};
    if (trailEffect) trailEffect->SetActive(false);
    // The target may have been cleared during the flight; the shot is then lost, not aimed again.
    if (Block* b = target.get(); b && b->isFilled) IceBomb::AddIceLayer(*b);
}
