// Goal panel, counting, collected items' flights, the win and the rocket finale.
#include "level/TargetController.h"

#include "game/Block.h"
#include "game/BlockShapesController.h"
#include "game/GamePlay.h"
#include "game/GamePlayUI.h"
#include "level/LevelTemplates.h"
#include "level/Target.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "tween/OVTweenExtentions.h"

#include <algorithm>
#include <cmath>

using Orvane::GamePlay;
using Orvane::GamePlayUI;
using Orvane::SpriteType;

namespace {

namespace GoalTw = Orvane::UITween::OVTweenExtentions;

// Keeps the tally of a level's goals and runs what follows: a reported item flies to its goal, and
// the last count starts the win. Control goes from UpdateTarget to SpawnDestroyingBlock, then
// through Move or MoveTowardsTarget to Count and StartWin. `targets` holds the unmet goals, and
// its becoming empty is the test for the win, while `m_allTargets` keeps met goals too, for layout
// and teardown. InitializeTargets appends, so DestroyTargetsOnReloadLevel has to run before the
// next level's goals are added. The types accepted here fly at once at reduced size.
bool FliesAsEffect(SpriteType t) {
    switch (t) {
        case SpriteType::Ice:
        case SpriteType::Red:
        case SpriteType::Yellow:
        case SpriteType::Blue:
        case SpriteType::Green:
        case SpriteType::Cyan:
        case SpriteType::Purple:
        case SpriteType::Pink:
        case SpriteType::AllColourBlock:
            return true;
        default:
            return false;
    }
}

}  // namespace

void TargetController::Awake() {
    if (!goalHolder) goalHolder = transform();
}

bool TargetController::JewelMachineEnabled() const {
    GamePlay* gp = GamePlay::InstanceIfExists();
    return gp && gp->jewelMachineEnabled;
}

void TargetController::SetInput(bool enabled) {
    GamePlay* gp = GamePlay::InstanceIfExists();
    if (!gp || !gp->blockShapeController) return;
    if (enabled)
        gp->blockShapeController->EnableAllBlockShapeContainerInput();
    else
        gp->blockShapeController->DisableAllBlockShapeContainerInput();
}

void TargetController::InitializeTargets(const std::vector<Orvane::LevelGoal>& goals) {
    for (const auto& goal : goals) {
        engine::GameObject* go = scene().Instantiate(targetPrefab, goalHolder);
        Target* t = go ? go->GetComponent<Target>() : nullptr;
        if (!t) {
            // Without the panel's template the goals still count.
            go = scene().CreateUIObject("Target", goalHolder);
            t = go->AddComponent<Target>();
        }
        go->SetActive(true);
        t->Initialize(goal.target, goal.spriteType);
        targets.push_back(t);
        // `targets` loses a goal once it is met; this list keeps it, through a Ref that is checked
        // before each use.
        m_allTargets.emplace_back(t);
        if (goal.spriteType == SpriteType::AllColourBlock) canCollectAnyEmptyBlock = true;
    }
    // The panel shows the goals side by side, centred.
    const float n = static_cast<float>(m_allTargets.size());
    // Offsets are symmetric around zero: two goals stand at -70 and 70, three at -140, 0 and 140.
    for (std::size_t i = 0; i < m_allTargets.size(); ++i)
        if (Target* t = m_allTargets[i].get())
            t->transform()->set_localPosition({(static_cast<float>(i) - (n - 1) / 2) * kGoalSpacing, 0, 0});
}

int TargetController::GetRemainingTarget(SpriteType type) const {
    for (const Target* t : targets)
        if (t->spriteType == type) return t->target;
    // A goal already met and a type that was never a goal both end here, so the caller cannot tell
    // them apart.
    return -1;
}

// Moves every unmet goal of the type in one pass. erase hands back the next iterator, so the loop
// steps forward itself only when nothing was removed.
void TargetController::AddCompletedTarget(SpriteType type) {
    for (auto it = targets.begin(); it != targets.end();) {
        if ((*it)->spriteType == type) {
            completedTargets.push_back(*it);
            it = targets.erase(it);
        } else {
            ++it;
        }
    }
}

void TargetController::UpdateTarget(engine::GameObject* block, SpriteType type) {
    auto it = std::find_if(targets.begin(), targets.end(),
                           [type](const Target* t) { return t->spriteType == type; });
    if (it == targets.end()) return;  // no unmet goal counts this
    // Copied out of the iterator before counting: AddCompletedTarget erases from `targets`, which
    // would invalidate `it` while the goal is still needed for the flight.
    Target* goal = *it;
    // With the jewel machine on, the goal counts now and the flight is only for show. Otherwise
    // the item stays pending until Count runs, at the start of the flight or, for a bubble, on
    // arrival.
    if (JewelMachineEnabled())
        goal->UpdateTargetCount();
    else
        ++m_pendingCounts;
    // The list held at least this goal a moment ago, so it can be empty only through the count
    // just taken. Input stops here, but the win waits until the item reaches StartWin.
    if (targets.empty()) {
        isAllTargetsCollected = true;
        SetInput(false);
    }
    SpawnDestroyingBlock(block, goal, type);
}

// `type` chooses the movement, while the picture comes from the goal's own type. A null `from`
// starts the flight at the world origin.
void TargetController::SpawnDestroyingBlock(engine::GameObject* from, Target* goal,
                                             SpriteType type) {
    const engine::Vector3 at = from ? from->transform()->position() : engine::Vector3{};
    engine::Transform* parent = destroyingBlockParent ? destroyingBlockParent : transform();
    engine::GameObject* item = scene().Instantiate(destroyingBlockPrefab, parent);
    if (!item) {
        // No picture to fly: the count is taken at once.
        Move(nullptr, goal);
        return;
    }
    item->transform()->set_position(at);
    item->SetActive(true);
    if (auto* image = item->GetComponent<engine::Image>()) {
        const SpriteType shown = goal->goalType == SpriteType::MusicalNode ? SpriteType::MusicalNodeGoal
                                                                           : goal->goalType;
        image->sprite = Orvane::Block::ThemeSprite(Orvane::EnumName(shown));
    }
    if (type == SpriteType::Bubble) {
        MoveTowardsTarget(item, goal);
    } else if (FliesAsEffect(type)) {
        item->transform()->set_localScale({0.6f, 0.6f, 1});
        Move(item, goal);
    } else if (type == SpriteType::Hat) {
        StartCoroutine(GrowThenMove(item, goal, 1.5f, 0.5f));
    } else {
        StartCoroutine(GrowThenMove(item, goal, 1.3f, 0.2f));
    }
}

engine::Routine TargetController::GrowThenMove(engine::Ref<engine::GameObject> item,
                                               engine::Ref<Target> goal, float scale, float time) {
    if (engine::GameObject* go = item.get()) {
        go->transform()->set_localScale({0, 0, 1});
        GoalTw::LocalScale(go->transform(), {scale, scale, 1}, time)->SetEase(Orvane::UITween::Ease::EaseOut);
    }
    co_await engine::WaitForSeconds{time};
    // If the item vanished during the wait, Move gets null and still takes the count; only a
    // missing goal ends the routine without one.
    if (Target* t = goal.get()) Move(item.get(), t);
}

void TargetController::Count(Target* goal) {
    if (JewelMachineEnabled()) return;  // counted at report time
    // SpawnDestroyingBlock is public and can be called without a report from UpdateTarget, so the
    // guard keeps the counter from going below zero.
    if (m_pendingCounts > 0) --m_pendingCounts;
    goal->UpdateTargetCount();
}

void TargetController::Move(engine::GameObject* item, Target* goal) {
    // The count comes before the flight, so the win can start while this item is still in the air.
    // The emptiness test below relies on the count being taken already.
    Count(goal);
    if (targets.empty()) {
        isAllTargetsCollected = true;
        StartWin();
    }
    if (!item) {
        goal->PlayTargetShakeEffect();
        return;
    }
    // The tween ends 0.8 seconds later, when the goal or the item may be gone, so the callback
    // holds Refs and checks both.
    engine::Ref<Target> ref(goal);
    engine::Ref<engine::GameObject> flying(item);
    GoalTw::Position(item->transform(), goal->transform()->position(), kFlightTime)
        ->SetEase(Orvane::UITween::Ease::EaseIn)
        ->OnComplete([ref, flying] {
            if (Target* t = ref.get()) t->PlayTargetShakeEffect();
            if (engine::GameObject* g = flying.get()) g->scene().Destroy(g);
        });
}

void TargetController::MoveTowardsTarget(engine::GameObject* item, Target* goal) {
    // A straight run at a fixed speed towards where the goal stands, ending once within reach:
    // with the goal standing still this is one linear tween to the point of arrival.
    const float unit = engine::Sprite::kReferencePixelsPerUnit;
    const engine::Vector2 from = item->transform()->position();
    const engine::Vector2 to = goal->transform()->position();
    const float dx = to.x - from.x, dy = to.y - from.y;
    const float distance = std::sqrt(dx * dx + dy * dy);
    const float reach = kBubbleArrival * unit;
    // The run stops short of the goal by the reach. With the goal 3 units right and 4 up, distance
    // is 5, run is 4.2, the end lies 2.52 right and 3.36 up, and at 3 units per second the tween
    // takes 1.4 seconds.
    const float run = std::max(0.0f, distance - reach);
    const engine::Vector2 end =
        distance > 1e-5f * unit ? engine::Vector2{from.x + dx / distance * run, from.y + dy / distance * run}
                                : from;
    engine::Ref<Target> ref(goal);
    engine::Ref<engine::GameObject> flying(item);
    // Unlike Move, a bubble counts on arrival, so it stays pending for the whole flight. If the
    // goal has gone by then, the item is still destroyed but nothing is counted.
    auto arrive = [this, ref, flying] {
        if (engine::GameObject* g = flying.get()) g->scene().Destroy(g);
        Target* t = ref.get();
        if (!t) return;
        Count(t);
        t->PlayTargetShakeEffect();
        if (targets.empty()) {
            isAllTargetsCollected = true;
            StartWin();
        }
    };
    // Already within reach: a tween would have zero length, so the arrival runs directly.
    if (run <= 0) {
        arrive();
        return;
    }
    GoalTw::Position(item->transform(), {end.x, end.y, 0}, run / (kBubbleSpeed * unit))
        ->OnComplete(arrive);
}

void TargetController::StartWin() {
    // Items landing after the last goal is met find `targets` empty again and call this each time;
    // the flag lets one win through until the level is reloaded.
    if (m_winStarted) return;
    m_winStarted = true;
    if (engine::Time::activeSceneName() == "LimitedMoves")
        StartCoroutine(SpawnRockets());
    else
        StartCoroutine(WinSequence());
}

engine::Routine TargetController::WinSequence() {
    GamePlayUI* ui = GamePlayUI::InstanceIfExists();
    if (!ui || ui->isGameWon) co_return;
    // Set before the wait, so a second sequence started meanwhile stops at the check above.
    ui->isGameWon = true;
    co_await engine::WaitForSeconds{kWinWait};
    // Fetched again because the UI may have been destroyed while the coroutine was suspended.
    ui = GamePlayUI::InstanceIfExists();
    if (!ui) co_return;
    ui->OnGameWin();
    SetInput(true);
}

void TargetController::LaunchRocket() {
    GamePlay* gp = GamePlay::InstanceIfExists();
    if (!gp) return;
    engine::GameObject* go = scene().Instantiate(Orvane::LevelTemplates::kRocket,
                                                 gp->instantiatedGameObjectsParent);
    if (!go) return;
    engine::Vector3 from = rocketLaunchPoint ? rocketLaunchPoint->position() : transform()->position();
    from.y -= 0.15f * engine::Sprite::kReferencePixelsPerUnit;
    go->transform()->set_position(from);
    go->transform()->set_localScale({1, 1, 1});
    go->SetActive(true);
    gp->instantiatedGameObjects.emplace_back(go);
    gp->movingRocketsList.emplace_back(go);
}

engine::Routine TargetController::SpawnRockets() {
    GamePlay* gp = GamePlay::InstanceIfExists();
    if (!gp) co_return;
    // Shapes with no filled cell are dropped first, since the number of rockets is taken from the
    // shapes that remain.
    std::erase_if(gp->allShapes, [](const std::vector<Orvane::Block*>& cells) {
        return std::none_of(cells.begin(), cells.end(),
                            [](const Orvane::Block* b) { return b && b->isFilled; });
    });
    int total = static_cast<int>(gp->allShapes.size());
    engine::Log::Info("All Shape:{}", total);
    // 25 shapes give 10 rockets. One shape gives one here and one more from the top-up below; none
    // gives two, provided the ice machine still has a filled block.
    total = std::min(total, kMaxRockets);
    if (total <= 0 && !gp->GetFilledBlockForIceMachine()) {
        co_await WinSequence();
        co_return;
    }
    if (GamePlayUI* ui = GamePlayUI::InstanceIfExists()) ui->links().ShowMovesCounter(-1);
    if (boomerangHud) boomerangHud->SetActive(true);
    SetInput(false);
    m_launchingRockets = true;
    for (int i = 0; i < total; ++i) {
        LaunchRocket();
        co_await engine::WaitForSeconds{kRocketInterval};
    }
    totalRocketGlobal = 0;
    if (total <= kMinRockets) {
        totalRocketGlobal = kMinRockets - total;
        for (int i = 0; i < totalRocketGlobal; ++i) {
            LaunchRocket();
            co_await engine::WaitForSeconds{kRocketInterval};
        }
    }
    // Cleared only after the last launch and its interval, so a rocket that lands between launches
    // is not taken for the last one.
    m_launchingRockets = false;
    if (deactivateBoomRangHUD) deactivateBoomRangHUD();
    co_await engine::WaitForSeconds{kFinaleWait};
    co_await WinSequence();
}

void TargetController::DestroyTargetsOnReloadLevel() {
    for (auto& t : m_allTargets)
        if (Target* target = t.get()) scene().Destroy(target->gameObject());
    // Items still flying to the old goals go with them.
    for (engine::Transform* layer : {particleParent, destroyingBlockParent}) {
        // A layer may be this controller's own transform, and sweeping that would destroy children
        // that are not flying items.
        if (!layer || layer == transform()) continue;
        for (engine::Transform* child : layer->children()) scene().Destroy(child->gameObject());
    }
    targets.clear();
    completedTargets.clear();
    m_allTargets.clear();
    isAllTargetsCollected = false;
    canCollectAnyEmptyBlock = false;
    m_winStarted = false;
    m_launchingRockets = false;
    m_pendingCounts = 0;
    // Ends growing items, rocket launches and a win still waiting, which would otherwise resume
    // against the next level's goals.
    StopAllCoroutines();
}
