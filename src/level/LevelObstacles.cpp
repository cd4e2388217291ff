// The obstacle controllers and the board hooks they answer.
#include "level/LevelObstacles.h"

#include "game/BlockShapePlacementChecker.h"
#include "game/BlockShapesController.h"
#include "game/BoardGenerator.h"
#include "game/Block.h"
#include "game/GamePlay.h"
#include "level/BlockerStickSpwaner.h"
#include "level/ConveyorBeltController.h"
#include "level/MilkShop.h"
#include "level/PearlAndShellController.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace Orvane::LevelObstacles {

void Install(engine::Scene& scene, engine::Transform* parent) {
    scene.CreateGameObject("BlockerStickSpwaner", parent)->AddComponent<BlockerStickSpwaner>();
    scene.CreateGameObject("PearlAndShellController", parent)->AddComponent<PearlAndShellController>();
    scene.CreateGameObject("ConveyorBeltController", parent)->AddComponent<ConveyorBeltController>();

    // The hooks are shared by every scene of the run, so each finds this scene's controllers
    // when it is called.
    BoardGenerator::onLevelBoardBuilt = [](const Level& level, bool, bool) {
        if (auto* sticks = BlockerStickSpwaner::InstanceIfExists()) sticks->SpawnBlockerStick(level);
        if (auto* shells = PearlAndShellController::InstanceIfExists()) shells->StartLevel(level);
        if (auto* belts = ConveyorBeltController::InstanceIfExists()) belts->SetConveyor(level);
    };
    BoardGenerator::onBoardReset = [] {
        if (auto* sticks = BlockerStickSpwaner::InstanceIfExists()) sticks->ResetBlockerStick();
        if (auto* shells = PearlAndShellController::InstanceIfExists()) shells->StopLevel();
        if (auto* belts = ConveyorBeltController::InstanceIfExists()) belts->ResetConveyorBelts();
    };
    GamePlay::collectMilkBottle = [](Block& cell) {
        if (auto* shop = dynamic_cast<MilkShop*>(cell.milkShop.get())) shop->CollectMilkBottle();
    };
    BlockShapePlacementChecker::addBlockerStickCells = [](const GamePlay&, BoardMask& mask) {
        if (auto* sticks = BlockerStickSpwaner::InstanceIfExists()) sticks->AddStickCells(mask);
    };
    BlockShapesController::isObstacleMoving = [] {
        const auto* belts = ConveyorBeltController::InstanceIfExists();
        return belts && belts->isMoving();
    };
}

}  // namespace Orvane::LevelObstacles
