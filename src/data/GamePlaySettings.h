// The global settings record "GamePlaySettings": per-mode tuning, piece catalogues, scoring.
#pragma once

#include "data/GameModeSettings.h"

#include <string>
#include <vector>

namespace Orvane {

// One entry of a piece catalogue. `blockShape` names a piece template (BlockShapeTemplates).
struct BlockShapeInfo {
    std::string blockShape;
    std::string blockSpriteTag;
    // In a catalogue: copies of the template in the draw pool (0 = never). In a level's
    // `FixedBlockShape` list: quarter turns of the piece.
    int spawnProbability = 0;
};

// One entry of a level-range distribution; `spawnProbability` is a percentage, below 1 ignored.
struct BlockShapeLevelListInfo {
    std::string blockShape;
    float spawnProbability = 0;
};

// A piece distribution for the campaign levels minLevel .. maxLevel (inclusive).
struct BlockShapeLevelInfo {
    int minLevel = 0;
    int maxLevel = 0;
    std::vector<BlockShapeLevelListInfo> blockShapeInfoList;
};

// Built while a game runs, never authored: target share and how often it was dealt.
struct BlockShapeProbabilityInfo {
    std::string blockShape;
    float spawnProbality = 0;
    float spawnCount = 0;
};

struct GamePlaySettings {
    std::vector<BlockShapeInfo> standardBlockShapesInfo;  // first entry: the single block
    std::vector<BlockShapeInfo> advancedBlockShapesInfo;
    std::vector<std::string> blockSpriteColorTags;

    float globalLevelModeBlockSize = 0;
    float globalLevelModeBlockSpace = 0;
    float globalLevelShapeDragPositionOffset = 1.0f;
    int globalLevelModeMaxMovesOffset = 0;
    std::vector<BlockShapeLevelInfo> blockShapeLevelInfo;
    // Displayed level n -> 1-based index into LevelSO::Levels, at element n - 1.
    std::vector<int> levelToLoadInfo;

    GameModeSettings tutorialModeSettings;
    GameModeSettings classicModeSettings;
    GameModeSettings timeModeSettings;
    GameModeSettings blastModeSettings;
    GameModeSettings advancedModeSettings;

    int initialTime = 60;
    int addSecondsOnLineBreak = 10;
    int blastModeCounter = 9;
    int addBombAfterMoves = 5;
    int blockScore = 20;
    int singleLineBreakScore = 100;
    int multiLineScoreMultiplier = 50;

    // Economy values kept in the record; the game does not consult them.
    bool rewardOnGameOver = true;
    bool giveFixedReward = false;
    int fixedRewardAmount = 0;
    float rewardPerLineCompleted = 1.0f;
};

}  // namespace Orvane
