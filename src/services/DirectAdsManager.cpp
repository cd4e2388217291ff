// The back action's interstitial.
#include "services/DirectAdsManager.h"

#include "platform/KeyValueStore.h"
#include "services/AdManager.h"
#include "services/PersistentRoot.h"

namespace Orvane::Ads {

// Drops the request if the ad-free key exists, whatever its value; otherwise counts it before
// looking for the ad facade, so it counts even without one.
void DirectAdsManager::ShowInterstitialAd() {
    if (engine::PlayerPrefs::HasKey(PersistentRoot::kUserAdFreeKey)) return;
    ++interstitialRequests;
    if (AdManager* ads = AdManager::InstanceIfExists()) ads->ShowInterstitial();
}

}  // namespace Orvane::Ads
