// The few marketing events for the social network's app-event service. The shipped service is
// local: its events join the analytics log under their own names.
#pragma once

#include "platform/Singleton.h"
#include "services/AnalyticsEvent.h"

#include <string>

namespace Orvane {

class SocialEventsManager : public engine::Singleton<SocialEventsManager> {
public:
    bool serviceInitialized = true;  // the local service is always ready

    void CompletedTutorial();
    void LevelCompleted(int levelNumber);  // only levels 1, 5, 20 and 100 are reported
    void PowerUpsUsed(const std::string& name);  // "Rotate", "Single_Block", "Bomb", "Boxing_Glove"
    void ClassicModePlayed();
    void SpentCredit(int price, const std::string& item = {});

private:
    void Log(const std::string& name, AnalyticsParams params = {});
};

}  // namespace Orvane
