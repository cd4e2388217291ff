// A musical player standing on a cell: every hit turns a random plain block into a musical note
// (a note flies there from the player); once the notes of the level's note goal are all out, every
// player on the board goes.
#pragma once

#include "level/LevelItem.h"
#include "platform/Object.h"
#include "platform/Routine.h"

namespace Orvane {
class Block;
}

class MusicalPlayer : public LevelItem {
public:
    static constexpr float kProduceWait = 0.5f;
    static constexpr float kProduceWaitWithBelts = 1.0f;  // the belts move first

    void ProduceMusicalNote();

private:
    engine::Routine Produce();
};

// The note flying from its player to the cell it turns into a note.
class MusicalNote : public engine::Behaviour {
public:
    static constexpr float kFlightTime = 0.35f;
    engine::Ref<Orvane::Block> target;

    void MoveTowardsTarget(Orvane::Block* cell);

private:
    engine::Routine Fly();
};
