// The consent screen's buttons.
#include "screens/ConsentSetting.h"

#include "platform/Device.h"
#include "platform/KeyValueStore.h"
#include "profile/ProfileManager.h"
#include "screens/EndOfGameFlow.h"
#include "services/AdManager.h"

namespace Orvane {

void ConsentSetting::Awake() {
    engine::PlayerPrefs::SetInt(kConsentRequiredKey, 1);
    RegisterMethod("OpenPrivacyPolicy", [] {
        ProfileManager* profile = ProfileManager::Instance();
        const std::string url = profile ? profile->GetAppSettings().privacyPolicyURL : std::string();
        if (!url.empty()) engine::Device::Current().OpenUrl(url);
    });
}

void ConsentSetting::OnPrivacyPolicyButtonPressed() {
    if (!EndOfGameFlow::PassGate()) return;
    Invoke("OpenPrivacyPolicy", 0.2f);
}

// The question closing without an answer would ask again at every start and keep ads off for
// good: each button also gives the answer it says.
void ConsentSetting::Answer(bool allowed) {
    if (!EndOfGameFlow::PassGate()) return;
    EndOfGameFlow::Hide(gameObject());
    if (Ads::AdManager* ads = Ads::AdManager::InstanceIfExists()) ads->SetConsentStatus(allowed);
}

void ConsentSetting::OnContinueButtonPressed() { Answer(true); }
void ConsentSetting::OnNotNowButtonPressed() { Answer(false); }

}  // namespace Orvane
