// The consent question: what the player's data is used for, a link to the privacy policy, and
// the answer (Continue allows, Not Now declines). Either answer settles the question for good.
#pragma once

#include "platform/Component.h"

namespace Orvane {

class ConsentSetting : public engine::Behaviour {
public:
    static constexpr const char* kConsentRequiredKey = "ConsentRequired";

    void Awake() override;

    void OnPrivacyPolicyButtonPressed();
    void OnContinueButtonPressed();
    void OnNotNowButtonPressed();

private:
    void Answer(bool allowed);
};

}  // namespace Orvane
