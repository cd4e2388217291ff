// When to ask the player for a rating, and where a high rating is sent.
#pragma once

#include "platform/Event.h"

#include <string>

namespace Orvane {

struct AppSettings;

class ReviewPrompt {
public:
    static constexpr const char* kAppRatedKey = "AppRated";

    // A rule asked for the review popup: the screens queue "ReviewAppScreen".
    static inline engine::Event<> OnReviewPopupRequestedEvent;

    // The launch rule: on, not rated (when rated players are spared), count in the launch list.
    static bool ShouldShowOnLaunch(int sessionCount);
    // The game-over rule, on the running game-over count.
    static bool ShouldShowOnGameOver(int gameOverCount);
    // The store page for the settings' store: 0 the main Android store page of the package,
    // 1 the Amazon link, 2 the Samsung link; empty for any other store or an empty link.
    static std::string StoreUrl(const AppSettings& settings, const std::string& packageId);
    // A rating at or above the minimum opens the store page and marks the app as rated.
    // Returns whether the page was opened.
    static bool NavigateToStore(float rating);
};

}  // namespace Orvane
