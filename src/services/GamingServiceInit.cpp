// The game-services start.
#include "services/GamingServiceInit.h"

#include "platform/Log.h"

namespace Orvane {

void GamingServiceInit::Awake() {
    engine::Log::Debug("Initialize Gaming service ({})", environment);
    initialized = true;
}

}  // namespace Orvane
