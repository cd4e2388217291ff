// Lives from the lives manager, or straight from the store without one.
#include "screens/LivesLink.h"

#include "economy/HealthController.h"
#include "platform/KeyValueStore.h"

#include <algorithm>

namespace Orvane {

int LivesLink::CurrentLives() const {
    if (const HealthController* health = HealthController::InstanceIfExists())
        return health->GetCurrentHealth();
    return engine::PlayerPrefs::GetInt(HealthController::kEnergyKey, kMaxLives);
}

void LivesLink::UseEnergy() {
    if (HealthController* health = HealthController::InstanceIfExists()) {
        health->UseEnergy();
        return;
    }
    engine::PlayerPrefs::SetInt(HealthController::kEnergyKey, std::max(0, CurrentLives() - 1));
}

}  // namespace Orvane
