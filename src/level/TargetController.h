// The goal tracker of a campaign level: the goal panel, the count of every collected item (each
// flies from its cell to its goal), the win once every goal is met and the rocket finale.
// `UpdateTarget` is the single entry through which contents report a collected item.
//
// Extension point: the moving obstacles report through UpdateTarget too (magnet lines, diamonds
// reaching the bottom, milk bottles, musical notes, birds); `jewelMachineEnabled` on the board
// makes counts drop at report time instead of at flight start.
#pragma once

#include "data/Level.h"
#include "platform/Object.h"
#include "platform/Routine.h"
#include "platform/Singleton.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class Target;

class TargetController : public engine::Singleton<TargetController> {
public:
    static constexpr float kFlightTime = 0.8f;
    static constexpr float kWinWait = 0.8f;
    static constexpr float kRocketInterval = 0.2f;
    static constexpr float kFinaleWait = 2.6f;
    static constexpr int kMaxRockets = 10;
    static constexpr int kMinRockets = 2;
    static constexpr float kBubbleSpeed = 3.0f;     // world units per second
    static constexpr float kBubbleArrival = 0.8f;   // world units
    static constexpr float kGoalSpacing = 140;      // goal panel units between goal items

    std::string targetPrefab = "Target";
    std::string destroyingBlockPrefab = "DestroyingBlock";
    engine::Transform* goalHolder = nullptr;  // parent of the goal items (the goal panel)
    engine::Transform* particleParent = nullptr;
    engine::Transform* destroyingBlockParent = nullptr;
    engine::Transform* rocketLaunchPoint = nullptr;  // the finale's banner
    bool canCollectAnyEmptyBlock = false;
    int totalRocketGlobal = 0;
    bool isAllTargetsCollected = false;
    std::vector<Target*> targets;           // goals not yet met, in level order
    std::vector<Target*> completedTargets;  // goals met

    void InitializeTargets(const std::vector<Orvane::LevelGoal>& goals);
    // One item of `spriteType` collected at `block` (a cell or an item object).
    void UpdateTarget(engine::GameObject* block, Orvane::SpriteType spriteType);
    int GetRemainingTarget(Orvane::SpriteType spriteType) const;
    bool IstargetsRemaining() const { return !targets.empty(); }
    void AddCompletedTarget(Orvane::SpriteType spriteType);
    void SpawnDestroyingBlock(engine::GameObject* destroyingBlock, Target* target,
                              Orvane::SpriteType spriteType);
    void DestroyTargetsOnReloadLevel();
    // Every goal in level order, met or not.
    const std::vector<engine::Ref<Target>>& AllTargets() const { return m_allTargets; }
    // Items reported but not yet counted (still growing or flying to their goal): the level's
    // end waits for them, so the count that meets a goal is never lost to an out-of-moves end.
    int PendingCounts() const { return m_pendingCounts; }
    // The finale is still sending rockets off: a rocket landing now is not the last one.
    bool IsLaunchingRockets() const { return m_launchingRockets; }
    // The finale's spinning banner (shown while the rockets go; the screen controller hides it).
    engine::GameObject* boomerangHud = nullptr;
    static inline std::function<void()> deactivateBoomRangHUD;  // installed by the game scene

protected:
    void Awake() override;

private:
    void Move(engine::GameObject* destroyingBlock, Target* target);
    void MoveTowardsTarget(engine::GameObject* item, Target* target);
    engine::Routine GrowThenMove(engine::Ref<engine::GameObject> item, engine::Ref<Target> target,
                                 float scale, float time);
    void StartWin();
    engine::Routine WinSequence();
    engine::Routine SpawnRockets();
    void LaunchRocket();
    bool JewelMachineEnabled() const;
    void SetInput(bool enabled);
    void Count(Target* goal);
    std::vector<engine::Ref<Target>> m_allTargets;
    bool m_winStarted = false;
    bool m_launchingRockets = false;
    int m_pendingCounts = 0;
};
