// The flying kite's route and landing.
#include "level/Kite.h"

#include "game/Block.h"
#include "game/BlockShape.h"
#include "game/BlockShapesController.h"
#include "game/GamePlay.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/Time.h"

#include <algorithm>

using Orvane::Block;
using Orvane::GamePlay;
using Orvane::SpriteType;

void Kite::Start() { StartCoroutine(GoByTheRoute()); }

engine::Routine Kite::GoByTheRoute() {
    GamePlay* gp = GamePlay::InstanceIfExists();
    co_await engine::WaitForSeconds{gp && !gp->isBoardReady ? kStartWaitNotReady : kStartWait};
    gp = GamePlay::InstanceIfExists();
    if (!gp) co_return;
    engine::Ref<Block> target;
    std::erase(gp->blockers, nullptr);
    if (gp->blockers.empty()) {
        noBlockers = true;
        target = gp->GetRandomIsFilledBlock();
    } else {
        engine::Random::Shuffle(gp->blockers);
        Block* first = gp->blockers.front();
        target = first;
        // Obstacles that take several hits stay a target for the next kite.
        const SpriteType t = first->spriteType;
        if (t != SpriteType::Ice && t != SpriteType::Hat && t != SpriteType::MusicalPlayer &&
            t != SpriteType::Panda)
            gp->blockers.erase(gp->blockers.begin());
    }
    if (target) {
        const engine::Vector2 p0 = transform()->position();
        const float unit = Orvane::BlockShape::kWorldUnit;
        const engine::Vector2 p1{p0.x - 1 * unit, p0.y + 1.5f * unit};
        timeParameter = 0;
        while (timeParameter < 1) {
            timeParameter = std::min(1.0f, timeParameter + engine::Time::deltaTime() * speedModifier);
            Block* b = target.get();
            if (!b) break;
            const engine::Vector2 p2 = b->transform()->position();
            const float t = timeParameter, u = 1 - t;
            const engine::Vector2 point = p0 * (u * u) + p1 * (3 * t * u) + p2 * (t * t * t);
            transform()->set_position({point.x, point.y, 0});
            co_await engine::EndOfFrame{};
        }
        if (Block* b = target.get()) {
            if (!noBlockers) b->isHitByKite = true;
            if (!noBlockers && b->hasMilkShop && GamePlay::collectMilkBottle)
                GamePlay::collectMilkBottle(*b);
            else
                b->ClearBlock();
            b->isHitByKite = false;
        }
    }
    gp = GamePlay::InstanceIfExists();
    if (!gp) co_return;
    std::erase_if(gp->movingKitesList,
                  [this](const auto& k) { return !k || k.get() == gameObject(); });
    std::erase_if(gp->instantiatedGameObjects, [this](const auto& k) { return k.get() == gameObject(); });
    if (gp->maxMovesAllowed <= 0 && gp->movingKitesList.empty() &&
        engine::Time::activeSceneName() == "LimitedMoves") {
        gp->maxMovesAllowed = 0;
        if (gp->blockShapeController) gp->blockShapeController->DisableAllBlockShapeContainerInput();
        gp->StartCheckOutOfMove();
    }
    if (gp->blockShapeController) gp->blockShapeController->CheckAllShapesCanbePlaced();
    scene().Destroy(gameObject());
}
