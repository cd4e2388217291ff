// The local app-services start.
#include "services/AppServicesSetup.h"

#include "platform/Log.h"

namespace Orvane {

void AppServicesSetup::Start() {
    hasInitialized = true;
    engine::Log::Debug("app services ready (local)");
}

}  // namespace Orvane
