// The player's profile: the sound, music, vibration and notification switches, best scores per
// mode, and the app-wide settings record.
#pragma once

#include "data/Enums.h"
#include "platform/Event.h"
#include "platform/Singleton.h"
#include "profile/AppSettings.h"

#include <optional>
#include <string>
#include <vector>

namespace Orvane {

class ProfileManager : public engine::Singleton<ProfileManager> {
public:
    // Assigned by the scene, or loaded from "AppSettings" by Initialise.
    std::optional<AppSettings> appSettings;
    bool isSoundEnabled = true;
    bool isMusicEnabled = true;
    bool isVibrationEnabled = true;
    bool isNotificationEnabled = true;
    std::vector<int> appLaunchReviewSessions;
    std::vector<int> gameOverReviewSessions;
    bool hasInitialised = false;

    // Each carries the switch's new state.
    static inline engine::Event<bool> OnSoundStatusChangedEvent;
    static inline engine::Event<bool> OnMusicStatusChangedEvent;
    static inline engine::Event<bool> OnVibrationStatusChangedEvent;
    static inline engine::Event<bool> OnNotificationStatusChangedEvent;

    // Store keys. A switch is stored inverted (0 = on) so a fresh install starts with all on.
    static constexpr const char* kSoundKey = "isSoundEnabled";
    static constexpr const char* kMusicKey = "isMusicEnabled";
    static constexpr const char* kVibrationKey = "isVibrationEnabled";
    static constexpr const char* kNotificationKey = "isNotificationEnabled";
    static constexpr const char* kBestScorePrefix = "bestScore_";

    bool IsSoundEnabled() const { return isSoundEnabled; }
    bool IsMusicEnabled() const { return isMusicEnabled; }
    bool IsVibrationEnabled() const { return isVibrationEnabled; }
    bool IsNotificationEnabled() const { return isNotificationEnabled; }

    void Initialise();
    const AppSettings& GetAppSettings();

    void ToggleSoundStatus();
    void ToggleMusicStatus();
    void TogglVibrationStatus();
    void ToggleNotificationStatus();
    void TurnOnMusic();

    int GetBestScore(GameMode mode) const;
    void SetBestScore(int score, GameMode mode);
    static std::string BestScoreKey(GameMode mode);

protected:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    static void Toggle(bool& state, const char* key, engine::Event<bool>& changed);
};

}  // namespace Orvane
