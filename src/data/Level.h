// One campaign level and the records it is made of.
#pragma once

#include "data/Enums.h"
#include "data/GameModeSettings.h"
#include "data/GamePlaySettings.h"
#include "platform/Math.h"

#include <string>
#include <vector>

namespace Orvane {

// Several fields below share their type's name, so the types are written qualified.

struct Mode {
    Orvane::GameMode GameMode = Orvane::GameMode::Level;
    // Its boardSize is the side length that stick and conveyor positions are checked against.
    Orvane::GameModeSettings GameModeSettings;
};

// Initial content of one cell.
struct BlockSprite {
    SpriteType spriteType = SpriteType::Empty;
    // What lies beneath the main content; for a coloured gift box, what it reports when opened.
    SpriteType secondarySpriteType = SpriteType::Empty;
    bool hasStages = false;
    // Counts from 1 when hasStages is set and must stay 0 otherwise.
    int stage = 0;
    // Bombs need at least 1, also when they lie under ice; contents without a counter keep 0.
    int remainingCounter = 0;
};

struct Row {
    std::vector<BlockSprite> coloum;  // one per column, column 0 at the left
};

struct LevelGoal {
    SpriteType spriteType = SpriteType::Empty;
    int target = 0;
};

struct SpecialBlock {
    bool allowSpecialBlockShape = false;
    int probability = 0;
    SpriteType spriteType = SpriteType::Empty;
};

struct Guide {
    bool enabled = false;
    SpriteType guideSprite = SpriteType::Empty;
    std::string guideMessage;
};

struct SpriteInfo {
    std::string spriteTag;
    int probability = 0;
};

struct ConveyorLocation {
    bool onRow = false;
    bool onColoum = false;
    bool reverse = false;
    int conveyorWidth = 0;
    int PositionOnGrid = 0;
};

struct LinearConveyor {
    bool enabled = false;
    std::vector<ConveyorLocation> Locations;
};

// The loop runs along the edge of a rectangle: length counts columns, height counts rows, and
// startPosition is the top left cell.
struct CircularConveyor {
    bool enabled = false;
    int length = 0;
    int height = 0;
    engine::Vector2 startPosition;
};

struct BlockConveyors {
    // x is the row and y the column, as in the other grid positions here.
    engine::Vector2 position;
    ConveyorType conveyorType = ConveyorType::Right;
};

struct SingleBlockConveyor {
    bool enabled = false;
    std::vector<BlockConveyors> blockConveyors;
};

struct ConveyorBelts {
    bool enabled = false;
    Orvane::CircularConveyor CircularConveyor;
    Orvane::LinearConveyor LinearConveyor;
    Orvane::SingleBlockConveyor SingleBlockConveyor;
};

struct JewelMachines {
    bool enabled = false;
    int counter = 0;
    int GemsToSpwan = 0;
};

// Both directions may be set together, but at least one must be.
struct Stick {
    bool onVertical = false;
    bool onHorrizontal = false;
    int length = 0;
    engine::Vector2 startingPosition;
};

struct BlockerSticks {
    bool enabled = false;
    std::vector<Orvane::Stick> Stick;
};

struct Level {
    Orvane::Mode Mode;
    std::vector<SpecialBlock> SpecialBlockShape;  // only element 0 is used
    Orvane::ConveyorBelts ConveyorBelts;
    std::vector<SpriteInfo> spriteInfo;
    std::vector<BlockShapeInfo> standardBlockShapesInfo;
    std::vector<BlockShapeInfo> advancedBlockShapesInfo;
    std::vector<BlockShapeInfo> FixedBlockShape;  // dealt first, in order
    std::vector<LevelGoal> Goal;
    JewelMachines JewelMachine;
    BlockerSticks BlockerStick;
    bool allowBombs = false;
    Orvane::BombType BombType = Orvane::BombType::BalloonBomb;
    int remainingcounter = 0;
    int addBombAfterMoves = 0;
    Guide guide;
    std::vector<Row> rows;  // row 0 at the top
};

}  // namespace Orvane
