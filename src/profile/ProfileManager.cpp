// The profile switches, best scores and the loading of "AppSettings".
#include "profile/ProfileManager.h"

#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "profile/HapticFeedbackGenerator.h"

namespace Orvane {

using engine::PlayerPrefs;

// Keeps four on/off switches and the best scores in the key-value store, and the settings record
// in memory. Initialise runs from Start or from an earlier GetAppSettings call, and hasInitialised
// stops those two from running it twice. A switch change goes to the field first, then the store,
// then the event, so listeners find the new state in place. The haptic generator lives from
// OnEnable to OnDisable.
void ProfileManager::OnEnable() { HapticFeedback::HapticFeedbackGenerator::InitHapticFeedbackGenerator(); }

void ProfileManager::OnDisable() {
    HapticFeedback::HapticFeedbackGenerator::ReleaseHapticFeedbackGenerator();
}

void ProfileManager::Start() {
    if (!hasInitialised) Initialise();
}

void ProfileManager::Initialise() {
    if (!appSettings) {
        AppSettingsResult loaded = LoadAppSettings();
        if (!loaded.loaded) {
            // Without the record the game still runs on the record's defaults; the player's
            // switches below are read either way.
            engine::Log::Error("AppSettings could not be loaded, using defaults: {}",
                               loaded.error);
        }
        appSettings = std::move(loaded.value);
        std::vector<std::string> skipped;
        // A list is parsed only while its rule is on and its text is not empty. Both calls share
        // skipped, so one loop reports the bad pieces of both.
        if (appSettings->showReviewPopupOnLaunch && !appSettings->reviewPopupAppLaunchCount.empty())
            appLaunchReviewSessions =
                ParseSessionList(appSettings->reviewPopupAppLaunchCount, &skipped);
        if (appSettings->showReviewPopupOnGameOver &&
            !appSettings->reviewPopupGameOverCount.empty())
            gameOverReviewSessions =
                ParseSessionList(appSettings->reviewPopupGameOverCount, &skipped);
        for (const auto& piece : skipped)
            engine::Log::Warn("AppSettings: review count \"{}\" is not a whole number, skipped",
                              piece);
    }
    // Set before the events below go out: a listener that calls GetAppSettings gets the record
    // instead of starting Initialise again.
    hasInitialised = true;

    isSoundEnabled = PlayerPrefs::GetInt(kSoundKey, 0) == 0;
    isMusicEnabled = PlayerPrefs::GetInt(kMusicKey, 0) == 0;
    isVibrationEnabled = PlayerPrefs::GetInt(kVibrationKey, 0) == 0;
    isNotificationEnabled = PlayerPrefs::GetInt(kNotificationKey, 0) == 0;

    // The fields start as true, so only a switch found off is announced here.
    if (!isSoundEnabled) OnSoundStatusChangedEvent.Raise(false);
    if (!isMusicEnabled) OnMusicStatusChangedEvent.Raise(false);
    if (!isVibrationEnabled) OnVibrationStatusChangedEvent.Raise(false);
    // Overrides the field alone; the player's stored choice is not written here.
    if (!appSettings->enableVibrations) isVibrationEnabled = false;
    if (!isNotificationEnabled) OnNotificationStatusChangedEvent.Raise(false);
}

const AppSettings& ProfileManager::GetAppSettings() {
    if (!hasInitialised) Initialise();
    return *appSettings;
}

// Example: a switch that is on has old = true, so the field becomes false, the store gets 1 and
// the event carries false.
void ProfileManager::Toggle(bool& state, const char* key, engine::Event<bool>& changed) {
    const bool old = state;
    state = !old;
    // The old state is the inverted value of the new one: 1 when the switch is now off.
    PlayerPrefs::SetInt(key, old ? 1 : 0);
    changed.Raise(state);
}

void ProfileManager::ToggleSoundStatus() {
    Toggle(isSoundEnabled, kSoundKey, OnSoundStatusChangedEvent);
}
void ProfileManager::ToggleMusicStatus() {
    Toggle(isMusicEnabled, kMusicKey, OnMusicStatusChangedEvent);
}
void ProfileManager::TogglVibrationStatus() {
    Toggle(isVibrationEnabled, kVibrationKey, OnVibrationStatusChangedEvent);
}
void ProfileManager::ToggleNotificationStatus() {
    Toggle(isNotificationEnabled, kNotificationKey, OnNotificationStatusChangedEvent);
}

// Both fields and keys are written before either event, so a music listener already finds sound
// on. The events go out even if both were on.
void ProfileManager::TurnOnMusic() {
    isSoundEnabled = true;
    isMusicEnabled = true;
    PlayerPrefs::SetInt(kSoundKey, 0);
    PlayerPrefs::SetInt(kMusicKey, 0);
    OnMusicStatusChangedEvent.Raise(true);
    OnSoundStatusChangedEvent.Raise(true);
}

// The mode's text is part of the key: changing what ToString returns would leave saved scores
// under the old key.
std::string ProfileManager::BestScoreKey(GameMode mode) {
    return std::string(kBestScorePrefix) + ToString(mode);
}

int ProfileManager::GetBestScore(GameMode mode) const {
    return PlayerPrefs::GetInt(BestScoreKey(mode), 0);
}

void ProfileManager::SetBestScore(int score, GameMode mode) {
    PlayerPrefs::SetInt(BestScoreKey(mode), score);
}

}  // namespace Orvane
