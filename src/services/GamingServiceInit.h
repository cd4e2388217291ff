// Starts the game-services platform (local: nothing to reach) under an environment name.
#pragma once

#include "platform/Component.h"

#include <string>

namespace Orvane {

class GamingServiceInit : public engine::Behaviour {
public:
    std::string environment = "production";
    bool initialized = false;

    void Awake() override;
};

}  // namespace Orvane
