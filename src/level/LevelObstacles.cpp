// The obstacle controllers and the board hooks they answer.
#include "level/LevelObstacles.h"

#include "game/BlockShapePlacementChecker.h"
#include "game/BlockShapesController.h"
#include "game/BoardGenerator.h"
#include "game/Block.h"
#include "game/GamePlay.h"
#include "level/BlockerStickSpwaner.h"
#include "level/ConveyorBeltController.h"
#include "level/Diamond.h"
#include "level/JewelMachineController.h"
#include "level/Magnet.h"
#include "level/MilkShop.h"
#include "level/PearlAndShellController.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace Orvane::LevelObstacles {

// Creates one controller object per obstacle kind, then points the board's static hooks at them.
// Building a level starts the controllers and a reset stops them, while the other hooks answer
// calls made during play, such as a landed kite asking for a jewel refill. The lambdas capture
// nothing, so installing again for another scene simply replaces them, and no hook holds on to an
// old scene.
void Install(engine::Scene& scene, engine::Transform* parent) {
    scene.CreateGameObject("BlockerStickSpwaner", parent)->AddComponent<BlockerStickSpwaner>();
    scene.CreateGameObject("PearlAndShellController", parent)->AddComponent<PearlAndShellController>();
    scene.CreateGameObject("ConveyorBeltController", parent)->AddComponent<ConveyorBeltController>();
    scene.CreateGameObject("JewelMachineController", parent)->AddComponent<JewelMachineController>();
    scene.CreateGameObject("Magnet", parent)->AddComponent<Magnet>();

    // The hooks are shared by every scene of the run, so each finds this scene's controllers
    // when it is called.
    BoardGenerator::onLevelBoardBuilt = [](const Level& level, bool, bool) {
        // Each controller is looked up on its own, so one that is absent does not keep the others
        // from starting.
        if (auto* sticks = BlockerStickSpwaner::InstanceIfExists()) sticks->SpawnBlockerStick(level);
        if (auto* shells = PearlAndShellController::InstanceIfExists()) shells->StartLevel(level);
        if (auto* belts = ConveyorBeltController::InstanceIfExists()) belts->SetConveyor(level);
        if (auto* jewels = JewelMachineController::InstanceIfExists()) jewels->StartLevel(level);
    };
    BoardGenerator::onBoardReset = [] {
        if (auto* sticks = BlockerStickSpwaner::InstanceIfExists()) sticks->ResetBlockerStick();
        if (auto* shells = PearlAndShellController::InstanceIfExists()) shells->StopLevel();
        if (auto* belts = ConveyorBeltController::InstanceIfExists()) belts->ResetConveyorBelts();
        if (auto* jewels = JewelMachineController::InstanceIfExists()) jewels->ResetMachine();
    };
    GamePlay::fillJewelBlocks = [] {
        if (auto* jewels = JewelMachineController::InstanceIfExists()) jewels->FillBlocks();
    };
    GamePlay::collectMilkBottle = [](Block& cell) {
        // The cast gives null for a cell with no shop, or with an item of another type there, and
        // the call then does nothing.
        if (auto* shop = dynamic_cast<MilkShop*>(cell.milkShop.get())) shop->CollectMilkBottle();
    };
    BlockShapePlacementChecker::addBlockerStickCells = [](const GamePlay&, BoardMask& mask) {
        if (auto* sticks = BlockerStickSpwaner::InstanceIfExists()) sticks->AddStickCells(mask);
    };
    BlockShapesController::isObstacleMoving = [] {
        const auto* belts = ConveyorBeltController::InstanceIfExists();
        const auto* jewels = JewelMachineController::InstanceIfExists();
        // Belts and jewels are asked first, since they need no search; the diamonds have to be
        // found among the spawned objects.
        if ((belts && belts->isMoving()) || (jewels && jewels->isMoving())) return true;
        const GamePlay* gp = GamePlay::InstanceIfExists();
        // Without a game there are no spawned objects to search, so nothing counts as moving.
        if (!gp) return false;
        // Dead refs and objects that are not diamonds are passed over; a single dropping diamond
        // is enough to report movement.
        for (const auto& ref : gp->instantiatedGameObjects)
            if (const engine::GameObject* go = ref.get())
                if (const auto* diamond = go->GetComponent<Diamond>(); diamond && diamond->IsDropping()) return true;
        return false;
    };
}

}  // namespace Orvane::LevelObstacles
