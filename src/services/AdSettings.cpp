// Strict reading of "AdSettings".
#include "services/AdSettings.h"

#include "data/RecordReader.h"
#include "platform/Resources.h"
#include "platform/SettingsRecord.h"

#include <nlohmann/json.hpp>

namespace Orvane::Ads {

namespace {

// Turns an ad settings record into AdSettings, or into disabled settings with an error text. Text
// and resource loading both meet in FromJson, which reads into this raw form and copies it over
// only once the whole record has passed. Failures come back in the result's error, whereas a file
// that does not exist counts as a valid case of its own.
struct RawAdSettings {
    bool enableConsent = true;
    int consentSelection = 1;
    bool adsEnabled = true;
    int selectedAdNetwork = 0;
    bool bannerAdsEnabled = false;
    bool showBannerOnLoad = false;
    bool interstitialAdsEnabled = true;
    bool showInterstitialOnGameOver = true;
    int delayBetweenIngerstitials = 0;
    bool rewardedAdsEnabled = true;
};

// The two enum choices are read as plain integers so that a bad number can be reported as it was
// written, before any cast.
void ReadFields(RecordReader& r, RawAdSettings& a) {
    r.Field("enableConsent", a.enableConsent);
    r.Field("consentSelection", a.consentSelection);
    r.Field("adsEnabled", a.adsEnabled);
    r.Field("selectedAdNetwork", a.selectedAdNetwork);
    r.Field("bannerAdsEnabled", a.bannerAdsEnabled);
    r.Field("showBannerOnLoad", a.showBannerOnLoad);
    r.Field("interstitialAdsEnabled", a.interstitialAdsEnabled);
    r.Field("showInterstitialOnGameOver", a.showInterstitialOnGameOver);
    r.Field("delayBetweenIngerstitials", a.delayBetweenIngerstitials);
    r.Field("rewardedAdsEnabled", a.rewardedAdsEnabled);
    if (a.consentSelection < 0 || a.consentSelection > 1)
        r.FailField("consentSelection", std::to_string(a.consentSelection) +
                                            " is not a ConsentSelection (0 NotRequired, 1 RequiredAll)");
    // The limits mirror the values of AdNetworkSelection, so a new network needs the upper one
    // raised too.
    if (a.selectedAdNetwork < 0 || a.selectedAdNetwork > 4)
        r.FailField("selectedAdNetwork",
                    std::to_string(a.selectedAdNetwork) + " is not an AdNetworkSelection (0 to 4)");
    // Zero is accepted and turns pacing off, since no elapsed time is below it.
    if (a.delayBetweenIngerstitials < 0)
        r.FailField("delayBetweenIngerstitials",
                    std::to_string(a.delayBetweenIngerstitials) + " seconds is negative");
}

AdSettingsResult Disabled(std::string error) {
    AdSettingsResult result;
    // The struct's default has ads on, so a failure must switch them off explicitly; the other
    // fields keep their defaults.
    result.settings.adsEnabled = false;
    result.error = std::move(error);
    return result;
}

AdSettingsResult FromJson(const nlohmann::json& record, const std::string& sourceName) {
    try {
        const auto raw = RecordReader::ReadRecord<RawAdSettings>(record, sourceName, "");
        AdSettingsResult result;
        auto& s = result.settings;
        s.enableConsent = raw.enableConsent;
        // This cast and the network's rely on the range checks in ReadFields, as static_cast would
        // accept other integers without complaint.
        s.consentSelection = static_cast<ConsentSelection>(raw.consentSelection);
        s.adsEnabled = raw.adsEnabled;
        s.selectedAdNetwork = static_cast<AdNetworkSelection>(raw.selectedAdNetwork);
        s.bannerAdsEnabled = raw.bannerAdsEnabled;
        s.showBannerOnLoad = raw.showBannerOnLoad;
        s.interstitialAdsEnabled = raw.interstitialAdsEnabled;
        s.showInterstitialOnGameOver = raw.showInterstitialOnGameOver;
        s.delayBetweenIngerstitials = raw.delayBetweenIngerstitials;
        s.rewardedAdsEnabled = raw.rewardedAdsEnabled;
        return result;
    } catch (const std::exception& e) {
        // Whatever was copied before the exception is dropped with the local result, so callers
        // get a full record or a disabled one, never a mixture.
        return Disabled(e.what());
    }
}

}  // namespace

AdSettingsResult ReadAdSettingsText(const std::string& text, const std::string& sourceName) {
    auto parsed = engine::Resources::ParseJson(text, sourceName);
    if (!parsed) return Disabled(parsed.error);
    return FromJson(*parsed.value, sourceName);
}

AdSettingsResult LoadAdSettings(const std::string& name) {
    const std::string file = "settings/" + name + ".json";
    // Tested before loading because the outcomes differ: an absent file leaves ads enabled with no
    // error, while an unreadable one disables them.
    if (!engine::Resources::Exists(file)) {
        AdSettingsResult result;
        // The struct's default is the local test network, so the empty adapter has to be chosen
        // here.
        result.settings.selectedAdNetwork = AdNetworkSelection::Custom;
        return result;
    }
    auto loaded = engine::Resources::TryLoadSettings(name);
    if (!loaded) return Disabled(loaded.error);
    return FromJson(*loaded.value, file);
}

}  // namespace Orvane::Ads
