// The choice of the particle effect shown where a cell breaks.
#pragma once

#include "platform/Singleton.h"

#include <string>
#include <vector>

namespace Orvane::Feedbacks {

class OrvaneFeedbacks : public engine::Singleton<OrvaneFeedbacks> {
public:
    // Template names of the block-break particle effects.
    std::vector<std::string> m_BlockBreakEffects;
    // The effect the next cleared cell creates; empty while there is none to choose from.
    std::string currentBlockBreakEffect;

    // Picks a uniformly random entry of m_BlockBreakEffects.
    void PrepareBlockBreakEffect();
};

}  // namespace Orvane::Feedbacks
