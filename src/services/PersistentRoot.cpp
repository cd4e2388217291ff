// Storing the ad-free flag.
#include "services/PersistentRoot.h"

#include "platform/KeyValueStore.h"

namespace Orvane {

void PersistentRoot::Awake() { engine::PlayerPrefs::SetInt(kUserAdFreeKey, 1); }

}  // namespace Orvane
