// Lives straight from the store, until the lives manager answers.
#include "screens/LivesLink.h"

#include "platform/KeyValueStore.h"

#include <algorithm>

namespace Orvane {

namespace {
constexpr const char* kCurrentEnergyKey = "currentEnergy";
}

int LivesLink::CurrentLives() const {
    return engine::PlayerPrefs::GetInt(kCurrentEnergyKey, kMaxLives);
}

void LivesLink::UseEnergy() {
    engine::PlayerPrefs::SetInt(kCurrentEnergyKey, std::max(0, CurrentLives() - 1));
}

}  // namespace Orvane
