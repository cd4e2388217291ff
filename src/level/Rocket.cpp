// The finale rocket's target, route and landing.
#include "level/Rocket.h"

#include "game/Block.h"
#include "game/BlockShape.h"
#include "game/GamePlay.h"
#include "level/TargetController.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "profile/UIFeedback.h"

#include <algorithm>

using Orvane::Block;
using Orvane::GamePlay;

// Chooses cells to hit, flies a spinning rocket along a curve to one of them and clears them all
// on landing. Start runs GoByTheRoute, which ends by calling Land and destroying the rocket.
// Rockets share two things on GamePlay: rocketPositionIndex, which varies the curve from one
// flight to the next, and movingRocketsList, from which Land learns whether others are still
// flying.
engine::Vector2 Rocket::RoutePoint(engine::Vector2 p0, engine::Vector2 p1, engine::Vector2 p2, float t) {
    const float u = 1 - t;
    return p0 * (u * u * u) + p1 * (3 * t * u * u) + p2 * (t * t * t);
}

engine::Vector2 Rocket::MidPoint(int index) {
    static constexpr engine::Vector2 kMid[3] = {{-3, -3}, {-5, 2}, {2, -5}};
    // The double remainder keeps negative indices in range: -1 gives 2, and 4 gives 1.
    return kMid[((index % 3) + 3) % 3];
}

void Rocket::Start() {
    timeParameter = 0;
    if (auto* feedback = Orvane::UIFeedback::InstanceIfExists()) feedback->PlayBoomerangMovingEffect();
    StartCoroutine(GoByTheRoute());
}

engine::Routine Rocket::GoByTheRoute() {
    GamePlay* gp = GamePlay::InstanceIfExists();
    std::vector<engine::Ref<Block>> cells;
    if (gp) {
        const TargetController* goals = TargetController::InstanceIfExists();
        for (Block* b : gp->GetRandomIsFilledBlockForRocket(goals ? goals->totalRocketGlobal : 1))
            cells.emplace_back(b);
    }
    // Only one cell is aimed at, but the whole list goes to Land.
    if (!cells.empty())
        targetTransform = cells[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(cells.size())))];
    if (gp && targetTransform) {
        const float unit = Orvane::BlockShape::kWorldUnit;
        const int n = gp->BoardSize();
        // Averaging opposite corner cells also works for an even board, which has no middle cell:
        // with 8 x 8 the point falls between cells 3 and 4.
        const engine::Vector2 centre =
            (engine::Vector2(gp->GetBlock(0, 0)->transform()->position()) +
             engine::Vector2(gp->GetBlock(n - 1, n - 1)->transform()->position())) * 0.5f;
        const engine::Vector2 p0 = transform()->position();
        const engine::Vector2 p1 = centre + MidPoint(gp->rocketPositionIndex) * unit;
        // Advanced before the first wait, so a rocket starting during this flight takes the next
        // middle point.
        gp->rocketPositionIndex = (gp->rocketPositionIndex + 1) % 3;
        rocketPos = p0;
        while (timeParameter < 1) {
            // Capped at 1 so the last step lands exactly on the target. At the default speed of
            // 1.4 the flight lasts about 0.71 seconds.
            timeParameter = std::min(1.0f, timeParameter + engine::Time::deltaTime() * speedModifier);
            Block* b = targetTransform.get();
            if (!b) break;  // the board went
            rocketPos = RoutePoint(p0, p1, b->transform()->position(), timeParameter);
            engine::Vector3 e = transform()->localEulerAngles();
            // Turns by frame, not by time: twelve frames make a full circle.
            e.z += kTurnPerFrame;
            transform()->set_localEulerAngles(e);
            transform()->set_position({rocketPos.x, rocketPos.y, 0});
            co_await engine::EndOfFrame{};
        }
        if (auto* rt = rectTransform()) rt->pivot = {2, 0.5f};
    }
    // Runs even when there was no target or the flight broke off, so the rocket still leaves the
    // shared lists.
    Land(cells);
    scene().Destroy(gameObject());
}

void Rocket::Land(const std::vector<engine::Ref<Block>>& cells) {
    GamePlay* gp = GamePlay::InstanceIfExists();
    if (!gp) return;
    // Cells emptied during the flight are passed over.
    for (const auto& ref : cells)
        if (Block* b = ref.get(); b && b->isFilled && !b->isAvailable) b->ClearBlock();
    // The rocket takes itself off the list before the check for the last one, or the list could
    // not be empty there.
    std::erase_if(gp->movingRocketsList, [this](const auto& r) { return !r || r.get() == gameObject(); });
    std::erase_if(gp->instantiatedGameObjects, [this](const auto& r) { return r.get() == gameObject(); });
    const TargetController* goals = TargetController::InstanceIfExists();
    // An empty list is not enough: while rockets are still being launched, more may follow.
    const bool last = gp->movingRocketsList.empty() && !(goals && goals->IsLaunchingRockets());
    if (!last) return;
    // The last rocket down sweeps the board clean.
    for (const auto& row : gp->allRows)
        for (Block* b : row)
            if (b && b->isFilled && !b->isAvailable) b->ClearBlock();
    if (auto* feedback = Orvane::UIFeedback::InstanceIfExists()) feedback->StopAudio();
}
