// The finale rocket's flight.
#include "level/Rocket.h"

#include "game/Block.h"
#include "game/GamePlay.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "tween/OVTweenExtentions.h"

#include <algorithm>
#include <vector>

using Orvane::Block;
using Orvane::GamePlay;

void Rocket::Start() { StartCoroutine(Fly()); }

engine::Routine Rocket::Fly() {
    namespace tw = Orvane::UITween::OVTweenExtentions;
    GamePlay* gp = GamePlay::InstanceIfExists();
    if (!gp) co_return;
    std::vector<engine::Ref<Block>> piece;
    for (Block* b : gp->GetRandomIsFilledBlockForRocket(1))
        if (b) piece.emplace_back(b);
    if (!piece.empty() && piece.front())
        tw::Position(transform(), piece.front()->transform()->position(), kFlightTime)
            ->SetEase(Orvane::UITween::Ease::EaseIn);
    co_await engine::WaitForSeconds{kFlightTime};
    for (auto& ref : piece)
        if (Block* b = ref.get(); b && b->isFilled) b->Clear();
    gp = GamePlay::InstanceIfExists();
    if (!gp) co_return;
    std::erase_if(gp->movingRocketsList,
                  [this](const auto& r) { return !r || r.get() == gameObject(); });
    // The last rocket down sweeps the board clean.
    if (gp->movingRocketsList.empty())
        for (const auto& row : gp->allRows)
            for (Block* b : row)
                if (b && b->isFilled) b->Clear();
    std::erase_if(gp->instantiatedGameObjects,
                  [this](const auto& r) { return r.get() == gameObject(); });
    scene().Destroy(gameObject());
}
