// The flying kite's target, route and landing.
#include "level/Kite.h"

#include "game/Block.h"
#include "game/BlockShape.h"
#include "game/BlockShapesController.h"
#include "game/GamePlay.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/Time.h"

#include <algorithm>
#include <cmath>

using Orvane::Block;
using Orvane::GamePlay;
using Orvane::SpriteType;

// Carries a launched kite from its wait to its hit in one coroutine: Start runs GoByTheRoute,
// which waits, lets ChooseTarget pick a cell, moves along RoutePoint's curve once a frame, then
// calls Land and Leave. The curve's weights give exactly p0 at t = 0 and exactly p2 at t = 1.
// Leave runs even when no target was found or it vanished in flight, so the kite still comes off
// the board's lists.
engine::Vector2 Kite::RoutePoint(engine::Vector2 p0, engine::Vector2 p1, engine::Vector2 p2, float t) {
    const float u = 1 - t;
    return p0 * (u * u) + p1 * (3 * t * u) + p2 * (t * t * t);
}

void Kite::Start() { StartCoroutine(GoByTheRoute()); }

Block* Kite::ChooseTarget() {
    GamePlay* gp = GamePlay::InstanceIfExists();
    if (!gp) return nullptr;
    // Cells that are gone leave null refs in the list; one of them could otherwise be picked as
    // the target.
    std::erase(gp->blockers, nullptr);
    if (gp->blockers.empty()) {
        noBlockers = true;
        return gp->GetRandomIsFilledBlock();
    }
    // Shuffles the board's own list, so its front is a random pick. Removing that entry below
    // keeps the next kite off a cell this one will already hit.
    engine::Random::Shuffle(gp->blockers);
    Block* first = gp->blockers.front();
    // Obstacles that take several hits stay a target for the next kite.
    const SpriteType t = first->spriteType;
    if (t != SpriteType::Ice && t != SpriteType::Hat && t != SpriteType::MusicalPlayer &&
        t != SpriteType::Panda)
        gp->blockers.erase(gp->blockers.begin());
    return first;
}

engine::Routine Kite::GoByTheRoute() {
    timeParameter = 0;
    GamePlay* gp = GamePlay::InstanceIfExists();
    const bool busy = gp && (!gp->isBoardReady || (gp->jewelMachineEnabled &&
                                                    Orvane::BlockShapesController::isObstacleMoving &&
                                                    Orvane::BlockShapesController::isObstacleMoving()));
    co_await engine::WaitForSeconds{busy ? kStartWaitNotReady : kStartWait};
    // Chosen only after the wait, so the pick fits the board as it stands at take-off.
    targetTransform = ChooseTarget();
    if (targetTransform) {
        const engine::Vector2 p0 = transform()->position();
        const float unit = Orvane::BlockShape::kWorldUnit;
        const engine::Vector2 p1{p0.x - 1 * unit, p0.y + 1.5f * unit};
        kitePos = p0;
        while (timeParameter < 1) {
            const float dt = engine::Time::deltaTime();
            // At 1.2 per second the flight lasts about 0.83 s; the cap at 1 makes the last step
            // end exactly on the target.
            timeParameter = std::min(1.0f, timeParameter + dt * speedModifier);
            Block* b = targetTransform.get();
            if (!b) break;  // the board went
            // The target may move (a belt): the curve ends where it stands now.
            const engine::Vector2 next = RoutePoint(p0, p1, b->transform()->position(), timeParameter);
            const engine::Vector2 step = next - kitePos;
            // A step of almost no length has no usable direction, so the kite keeps its heading.
            if (step.magnitude() > 1e-3f) {
                const float want = std::atan2(step.y, step.x) * 180.0f / engine::Mathf::PI;
                engine::Vector3 e = transform()->localEulerAngles();
                // Takes the short way round: from -170 to 170 degrees the difference is 340, which
                // becomes a turn of -20.
                const float turn = std::remainder(want - e.z, 360.0f);
                e.z += turn * engine::Mathf::Clamp01(turnSpeed * dt);
                transform()->set_localEulerAngles(e);
            }
            kitePos = next;
            transform()->set_position({next.x, next.y, 0});
            co_await engine::EndOfFrame{};
        }
        if (auto* rt = rectTransform()) rt->pivot = {2, 0.5f};
        Land(targetTransform.get());
    }
    Leave();
}

void Kite::Land(Block* b) {
    // A cell a line clear emptied meanwhile has nothing left to hit.
    if (!b || (b->spriteType == SpriteType::Empty && !b->isFilled)) return;
    if (noBlockers) {
        b->ClearBlock();
    } else {
        // Raised only around the hit, so code run by it can tell a kite's hit from others; it must
        // drop again afterwards.
        b->isHitByKite = true;
        if (b->hasMilkShop && GamePlay::collectMilkBottle)
            GamePlay::collectMilkBottle(*b);
        else
            b->ClearBlock();
        b->isHitByKite = false;
    }
    GamePlay* gp = GamePlay::InstanceIfExists();
    // The hit may have opened a gap in a jewel machine's column, so the machine is asked to
    // refill.
    if (gp && gp->jewelMachineEnabled && GamePlay::fillJewelBlocks) GamePlay::fillJewelBlocks();
}

void Kite::Leave() {
    GamePlay* gp = GamePlay::InstanceIfExists();
    if (gp) {
        // Must come before the check below, or this kite would count itself as still flying.
        std::erase_if(gp->movingKitesList, [this](const auto& k) { return !k || k.get() == gameObject(); });
        std::erase_if(gp->instantiatedGameObjects, [this](const auto& k) { return k.get() == gameObject(); });
        // The last kite down runs the out-of-moves check the last move left waiting.
        if (gp->maxMovesAllowed <= 0 && gp->movingKitesList.empty() &&
            engine::Time::activeSceneName() == "LimitedMoves") {
            gp->maxMovesAllowed = 0;
            if (gp->blockShapeController) gp->blockShapeController->DisableAllBlockShapeContainerInput();
            gp->StartCheckOutOfMove();
        }
        if (gp->blockShapeController) gp->blockShapeController->CheckAllShapesCanbePlaced();
    }
    scene().Destroy(gameObject());
}
