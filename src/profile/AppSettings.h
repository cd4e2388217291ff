// The app-wide settings record "AppSettings" and the daily reward table it carries.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

namespace Orvane {

// One day of the daily reward series.
struct AllDayRewards {
    int allCoinRewards = 0;
    int allLifeRewards = 0;
    int allRotateRewards = 0;
    int allSingleBlockRewards = 0;
    int allBombRewards = 0;
};

struct DailyRewardSettings {
    std::vector<AllDayRewards> allDayRewards;  // entry d - 1 describes day d
};

struct AppSettings {
    int currentAndroidStore = 0;
    std::string privacyPolicyURL;
    bool enableSupportURL = true;
    std::string supportURL;
    std::string appleID;
    bool showReviewPopupOnLaunch = true;
    std::string reviewPopupAppLaunchCount;  // comma-separated launch counts
    bool showReviewPopupOnGameOver = true;
    std::string reviewPopupGameOverCount;  // comma-separated game-over counts
    float minRatingToNavigateToStore = 4.5f;
    bool showAppleStoreReviewPopupOniOS = true;
    bool neverShowReviewPopupIfRated = true;
    std::string amazonReviewURL;
    std::string samsungReviewURL;
    bool enableVibrations = true;
    int defaultCoinAmount = 240;
    int watchAdsRewardCoin = 35;
    int rescueGameCoinsCost = 35;
    int watchAdsRewardLife = 1;
    int watchAdsRewardMoves = 6;
    float watchAdsRewardTime = 30;  // seconds
    int lifeCost = 50;
    int rotatePowerUpCost = 50;
    int singleBlockPowerUpCost = 50;
    int bombPowerUpCost = 50;
    bool useDailyRewards = true;
    DailyRewardSettings dailyRewardsSettings;

    // Build settings of this game: where the support mail goes and the store page the share
    // text links to.
    std::string supportEmailAddress;
    std::string storeURL;
};

// Reads a record strictly: unknown fields and wrong types are errors naming `file` and the field.
// Throws RecordError.
AppSettings ReadAppSettings(const nlohmann::json& record, const std::string& file);

struct AppSettingsResult {
    AppSettings value;
    bool loaded = false;
    std::string error;  // set when `loaded` is false; `value` then holds the defaults
};
// Loads the record "AppSettings" from the content folder.
AppSettingsResult LoadAppSettings();

// Splits "3, 7,12" at commas into integers; blanks around a piece are allowed, pieces that are
// not whole numbers are skipped (and named in `skipped` for a log line).
std::vector<int> ParseSessionList(const std::string& text, std::vector<std::string>* skipped);

}  // namespace Orvane
