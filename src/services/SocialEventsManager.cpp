// Social app events, sent through the analytics log.
#include "services/SocialEventsManager.h"

#include "services/AnalyticsManager.h"

#include <utility>

namespace Orvane {

// Turns game moments into named events and passes them to AnalyticsManager through Log, which
// drops them when the service is off or no manager exists.
void SocialEventsManager::Log(const std::string& name, AnalyticsParams params) {
    if (!serviceInitialized) return;
    if (auto* analytics = AnalyticsManager::InstanceIfExists()) analytics->Send(name, std::move(params));
}

void SocialEventsManager::CompletedTutorial() { Log("fb_mobile_tutorial_completion"); }

void SocialEventsManager::LevelCompleted(int levelNumber) {
    // Exact matches only: level 6 sends nothing. Nothing is remembered, so completing level 5
    // twice sends its event twice.
    if (levelNumber == 1 || levelNumber == 5 || levelNumber == 20 || levelNumber == 100)
        Log("AchievedLevel_" + std::to_string(levelNumber));
}

void SocialEventsManager::PowerUpsUsed(const std::string& name) {
    Log("PowerUp_used", {{"PowerUp", name}});
}

void SocialEventsManager::ClassicModePlayed() { Log("Classic_Mode_Played"); }

void SocialEventsManager::SpentCredit(int price, const std::string& item) {
    // An empty item, which is also the default argument, is reported as a continued game.
    Log("fb_mobile_spent_credits",
        {{"Value", price}, {"Reason", item.empty() ? std::string("Continued game") : item}});
}

}  // namespace Orvane
