// A rocket of the win finale: flies from the banner to a piece left on the board and clears it;
// the last rocket to land clears every filled cell.
#pragma once

#include "platform/Component.h"
#include "platform/Routine.h"

class Rocket : public engine::Behaviour {
public:
    static constexpr float kFlightTime = 0.6f;

protected:
    void Start() override;

private:
    engine::Routine Fly();
};
