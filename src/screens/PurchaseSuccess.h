// The reward-success popup ("PurchaseSuccessScreen"): coins fly to the counter as it opens.
#pragma once

#include "platform/Component.h"

namespace Orvane {

class PurchaseSuccess : public engine::Behaviour {
public:
    void OnOkButtonPressed();
    void OnCloseButtonPressed();

protected:
    void OnEnable() override;
};

}  // namespace Orvane
