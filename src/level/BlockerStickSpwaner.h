// Lays a level's blocker sticks on the board and takes them away again: the walls of each
// `Stick` record, the cells they make untakeable for the placement checks, and their breaking
// row by row (vertical walls) or column by column (horizontal walls).
#pragma once

#include "data/Level.h"
#include "data/StickSegments.h"
#include "game/BoardMask.h"
#include "platform/Object.h"
#include "platform/Routine.h"
#include "platform/Singleton.h"

#include <string>
#include <vector>

namespace Orvane {
class GamePlay;
}

class BlockerStick;

class BlockerStickSpwaner : public engine::Singleton<BlockerStickSpwaner> {
public:
    static constexpr float kDestroyWait = 0.1f;
    static constexpr float kExtraLength = 15;  // a wall overlaps the cell gaps at both ends
    static constexpr float kThickness = 14;

    std::string VerticalBlockerStickPrefab = "VerticalBlockerStick";
    std::string HorizontalBlockerStickPrefab = "HorizontalBlockerStick";
    // Refs: a segment may go with the board's objects before the spawner hears of it.
    std::vector<engine::Ref<BlockerStick>> verticalBlockerSticks;
    std::vector<engine::Ref<BlockerStick>> horizontalBlockerSticks;
    float blockHeight = 0;

    void SpawnBlockerStick(const Orvane::Level& level);
    void SpawnVerticalBlockerStick(const Orvane::Stick& stick);
    void SpawnHorizontalBlockerStick(const Orvane::Stick& stick);
    void DestroyVerticalBlockerStick(int rowId);
    void DestroyHorizontalBlockerStick(int columnId);
    void ResetBlockerStick();

    // Marks the cells a wall touches (both sides of it) as untakeable.
    void AddStickCells(Orvane::BoardMask& mask) const;

private:
    engine::Routine DestroyVertical(int rowId);
    engine::Routine DestroyHorizontal(int columnId);
    BlockerStick* Spawn(const std::string& prefab, const Orvane::StickSegment& at);
    void Forget(BlockerStick* stick);
};
