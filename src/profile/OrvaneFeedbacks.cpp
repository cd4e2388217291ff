// Random choice of the block-break effect.
#include "profile/OrvaneFeedbacks.h"

#include "platform/Random.h"

namespace Orvane::Feedbacks {

void OrvaneFeedbacks::PrepareBlockBreakEffect() {
    if (m_BlockBreakEffects.empty()) return;
    const int index = engine::Random::Range(0, static_cast<int>(m_BlockBreakEffects.size()));
    currentBlockBreakEffect = m_BlockBreakEffects[static_cast<std::size_t>(index)];
}

}  // namespace Orvane::Feedbacks
