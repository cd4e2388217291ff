// The mode-selection screen: one button per mode, back to home and close.
#pragma once

#include "platform/Component.h"

namespace Orvane {

class SelectMode : public engine::Behaviour {
public:
    void OnClassicModeButtonPressed();
    void OnTimeModeButtonPressed();
    void OnBlastModeButtonPressed();
    void OnAdvanceModeButtonPressed();
    void OnLevelModeButtonPressed();
    void OnBackButtonPressed();
    void OnCloseButtonPressed();
};

}  // namespace Orvane
