// Reading the "AppSettings" record and its comma-separated session lists.
#include "profile/AppSettings.h"

#include "data/RecordReader.h"
#include "platform/Resources.h"
#include "platform/SettingsRecord.h"

#include <nlohmann/json.hpp>

#include <charconv>

namespace Orvane {

void ReadFields(RecordReader& r, AllDayRewards& d) {
    r.Field("allCoinRewards", d.allCoinRewards);
    r.Field("allLifeRewards", d.allLifeRewards);
    r.Field("allRotateRewards", d.allRotateRewards);
    r.Field("allSingleBlockRewards", d.allSingleBlockRewards);
    r.Field("allBombRewards", d.allBombRewards);
}

void ReadFields(RecordReader& r, DailyRewardSettings& d) {
    r.Field("allDayRewards", d.allDayRewards);
}

void ReadFields(RecordReader& r, AppSettings& a) {
    r.Field("currentAndroidStore", a.currentAndroidStore);
    r.Field("privacyPolicyURL", a.privacyPolicyURL);
    r.Field("enableSupportURL", a.enableSupportURL);
    r.Field("supportURL", a.supportURL);
    r.Field("appleID", a.appleID);
    r.Field("showReviewPopupOnLaunch", a.showReviewPopupOnLaunch);
    r.Field("reviewPopupAppLaunchCount", a.reviewPopupAppLaunchCount);
    r.Field("showReviewPopupOnGameOver", a.showReviewPopupOnGameOver);
    r.Field("reviewPopupGameOverCount", a.reviewPopupGameOverCount);
    r.Field("minRatingToNavigateToStore", a.minRatingToNavigateToStore);
    r.Field("showAppleStoreReviewPopupOniOS", a.showAppleStoreReviewPopupOniOS);
    r.Field("neverShowReviewPopupIfRated", a.neverShowReviewPopupIfRated);
    r.Field("amazonReviewURL", a.amazonReviewURL);
    r.Field("samsungReviewURL", a.samsungReviewURL);
    r.Field("enableVibrations", a.enableVibrations);
    r.Field("defaultCoinAmount", a.defaultCoinAmount);
    r.Field("watchAdsRewardCoin", a.watchAdsRewardCoin);
    r.Field("rescueGameCoinsCost", a.rescueGameCoinsCost);
    r.Field("watchAdsRewardLife", a.watchAdsRewardLife);
    r.Field("watchAdsRewardMoves", a.watchAdsRewardMoves);
    r.Field("watchAdsRewardTime", a.watchAdsRewardTime);
    r.Field("lifeCost", a.lifeCost);
    r.Field("rotatePowerUpCost", a.rotatePowerUpCost);
    r.Field("singleBlockPowerUpCost", a.singleBlockPowerUpCost);
    r.Field("bombPowerUpCost", a.bombPowerUpCost);
    r.Field("useDailyRewards", a.useDailyRewards);
    r.Field("dailyRewardsSettings", a.dailyRewardsSettings);
    r.Field("supportEmailAddress", a.supportEmailAddress);
    r.Field("storeURL", a.storeURL);
}

AppSettings ReadAppSettings(const nlohmann::json& record, const std::string& file) {
    return RecordReader::ReadRecord<AppSettings>(record, file, "");
}

AppSettingsResult LoadAppSettings() {
    static constexpr const char* kFile = "settings/AppSettings.json";
    AppSettingsResult out;
    engine::SettingsResult raw = engine::Resources::TryLoadSettings("AppSettings");
    if (!raw) {
        out.error = raw.error;
        return out;
    }
    try {
        out.value = ReadAppSettings(*raw.value, kFile);
        out.loaded = true;
    } catch (const RecordError& e) {
        out.error = e.what();
    }
    return out;
}

namespace {

std::string_view TrimBlanksForSessions(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

}  // namespace

std::vector<int> ParseSessionList(const std::string& text, std::vector<std::string>* skipped) {
    std::vector<int> out;
    std::string_view rest = text;
    while (true) {
        const auto comma = rest.find(',');
        const std::string_view piece = TrimBlanksForSessions(rest.substr(0, comma));
        std::string_view digits = piece;
        if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
        int value = 0;
        const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        if (!digits.empty() && ec == std::errc() && end == digits.data() + digits.size())
            out.push_back(value);
        else if (skipped)
            skipped->emplace_back(piece);
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    return out;
}

}  // namespace Orvane
