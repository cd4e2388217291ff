// Stored keys the screens read and write.
#pragma once

namespace Orvane::ScreenKeys {

inline constexpr const char* kCurrentLevel = "CurrentLevel";
inline constexpr const char* kFirstLevelShown = "firstLevelShown";
inline constexpr const char* kFirstFailClassicMode = "firstFailClassicMode";
inline constexpr const char* kTutorialShown = "tutorialShown";
inline constexpr const char* kTimeTip = "timeTip";
// Set once the moves guide has been shown: a player reads it once.
inline constexpr const char* kMovesGuideShown = "MovesGuideShown";

}  // namespace Orvane::ScreenKeys
