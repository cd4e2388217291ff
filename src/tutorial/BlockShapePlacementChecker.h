// Whether a tutorial piece fits anywhere on the tutorial board as it lies.
#pragma once

#include "platform/Component.h"

namespace Orvane::Tutorial {

class BlockShape;
class GamePlay;

class BlockShapePlacementChecker : public engine::Behaviour {
public:
    static bool CheckShapeCanbePlaced(const GamePlay& gamePlay, const BlockShape& shape);
};

}  // namespace Orvane::Tutorial
