// The review prompt rules.
#include "profile/ReviewPrompt.h"

#include "platform/Device.h"
#include "platform/KeyValueStore.h"
#include "profile/AppSettings.h"
#include "profile/ProfileManager.h"

#include <algorithm>

namespace Orvane {

using engine::PlayerPrefs;

namespace {
// Decides whether a launch or a finished game may ask for a rating, and sends a high enough rating
// to the store. Both questions end in this one check: the rule must be on, a rated player may be
// spared by the settings, and the count must stand in the rule's list, so an empty list never
// prompts. NavigateToStore sets the rated key that this check reads later.
bool ReviewPromptAllowed(bool ruleOn, const std::vector<int>& counts, int count,
                         const AppSettings& settings) {
    if (!ruleOn) return false;
    if (PlayerPrefs::HasKey(ReviewPrompt::kAppRatedKey) && settings.neverShowReviewPopupIfRated)
        return false;
    return std::find(counts.begin(), counts.end(), count) != counts.end();
}
}  // namespace

bool ReviewPrompt::ShouldShowOnLaunch(int sessionCount) {
    ProfileManager* profile = ProfileManager::Instance();
    if (!profile) return false;
    // Must come before the session list is read: GetAppSettings may run Initialise, which fills
    // that list.
    const AppSettings& s = profile->GetAppSettings();
    return ReviewPromptAllowed(s.showReviewPopupOnLaunch, profile->appLaunchReviewSessions,
                               sessionCount, s);
}

bool ReviewPrompt::ShouldShowOnGameOver(int gameOverCount) {
    ProfileManager* profile = ProfileManager::Instance();
    if (!profile) return false;
    const AppSettings& s = profile->GetAppSettings();
    return ReviewPromptAllowed(s.showReviewPopupOnGameOver, profile->gameOverReviewSessions,
                               gameOverCount, s);
}

// An empty result means there is no page to open. Without a package id the first store gives empty
// too, rather than a link that names no app.
std::string ReviewPrompt::StoreUrl(const AppSettings& settings, const std::string& packageId) {
    switch (settings.currentAndroidStore) {
        case 0:
            return packageId.empty()
                       ? std::string()
                       : "https://play.google.com/store/apps/details?id=" + packageId;
        case 1:
            return settings.amazonReviewURL;
        case 2:
            return settings.samsungReviewURL;
        default:
            return {};
    }
}

bool ReviewPrompt::NavigateToStore(float rating) {
    ProfileManager* profile = ProfileManager::Instance();
    if (!profile) return false;
    const AppSettings& s = profile->GetAppSettings();
    // The minimum itself passes: with a minimum of 4, a rating of 3.5 stops here and leaves the
    // app unmarked, while 4 goes on.
    if (rating < s.minRatingToNavigateToStore) return false;
    const std::string url = StoreUrl(s, engine::Device::Current().PackageId());
    if (!url.empty()) engine::Device::Current().OpenUrl(url);
    // The mark follows the rating, not the page, so it is set with an empty link as well; the
    // return value tells the two cases apart.
    PlayerPrefs::SetInt(kAppRatedKey, 1);
    return !url.empty();
}

}  // namespace Orvane
