// The root object that lives for the whole run. It marks the player as ad-free
// ("isUserAdFree" = 1) each time it is created: the game shows no forced interstitials.
#pragma once

#include "platform/Component.h"

namespace Orvane {

class PersistentRoot : public engine::Behaviour {
public:
    static constexpr const char* kUserAdFreeKey = "isUserAdFree";
    void Awake() override;
};

}  // namespace Orvane
