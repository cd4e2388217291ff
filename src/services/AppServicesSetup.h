// The app-services platform behind crash reporting. Locally there are no dependencies to
// check or fix: it is ready as soon as it starts.
#pragma once

#include "platform/Component.h"

namespace Orvane {

class AppServicesSetup : public engine::Behaviour {
public:
    bool hasInitialized = false;
    void Start() override;
};

}  // namespace Orvane
