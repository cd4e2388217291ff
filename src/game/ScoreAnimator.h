// The floating number that shows the points just won, near the finger.
#pragma once

#include "platform/Animator.h"
#include "platform/Component.h"
#include "platform/Text.h"

namespace Orvane {

class ScoreAnimator : public engine::Behaviour {
public:
    engine::Text* txtAnimatingScore = nullptr;
    engine::Animator* scoereAnim = nullptr;

    // Shows `score` 1 world unit above the pointer and plays the "Animate" trigger.
    void Animate(int score);
};

}  // namespace Orvane
