// The shells' change after every placement.
#include "level/PearlAndShellController.h"

#include "data/Level.h"
#include "game/Block.h"
#include "game/GamePlay.h"
#include "game/GamePlayUI.h"

using Orvane::Block;
using Orvane::SpriteType;

void PearlAndShellController::OnEnable() {
    Orvane::GamePlayUI::OnShapePlacedEvent.Add(this, [this] { GamePlayUI_OnShapePlacedEvent(); });
}

void PearlAndShellController::OnDisable() { Orvane::GamePlayUI::OnShapePlacedEvent.Remove(this); }

void PearlAndShellController::StartLevel(const Orvane::Level& level) {
    isConveyorEnabled = level.ConveyorBelts.enabled;
    StoreAllShells();
    active = !shells.empty();
    // Shells under ice count too: they join when the ice breaks.
    for (const auto& row : level.rows)
        for (const auto& cell : row.coloum)
            active = active || cell.secondarySpriteType == SpriteType::OpenShell ||
                     cell.secondarySpriteType == SpriteType::CloseShell;
}

void PearlAndShellController::StopLevel() {
    StopAllCoroutines();
    active = false;
    shells.clear();
}

void PearlAndShellController::StoreAllShells() {
    shells.clear();
    Orvane::GamePlay* gp = Orvane::GamePlay::InstanceIfExists();
    if (!gp) return;
    for (const auto& row : gp->allRows)
        for (Block* b : row)
            if (b && (b->spriteType == SpriteType::OpenShell || b->spriteType == SpriteType::CloseShell))
                shells.emplace_back(b);
}

void PearlAndShellController::GamePlayUI_OnShapePlacedEvent() {
    if (!active) return;
    // Shells uncovered by ice since the last change join here (their first change is skipped),
    // collected ones are gone; conveyors may have moved the rest.
    StoreAllShells();
    StartCoroutine(ChangeSprites());
}

engine::Routine PearlAndShellController::ChangeSprites() {
    if (shells.empty()) co_return;
    co_await engine::WaitForSeconds{kChangeWait};
    for (const auto& ref : shells) {
        Block* b = ref.get();
        if (!b) continue;
        if (b->justBorn) {
            b->justBorn = false;
            continue;
        }
        b->SetShellOpen(b->spriteType == SpriteType::CloseShell);
    }
}
