// Background music on its own looping channel.
#include "profile/BackgroundMusic.h"

#include "platform/GameObject.h"
#include "profile/AudioController.h"
#include "profile/ProfileManager.h"

namespace Orvane {

// Keeps one looping track in step with the music switch. Awake must register StartBGMusic by name,
// because Start invokes it by that name one second later. Meanwhile the profile's music event,
// listened to only while this object is enabled, resumes or pauses the same channel.
void BackgroundMusic::Awake() {
    CurrentAudioSource = GetComponent<engine::AudioSource>();
    if (!CurrentAudioSource) CurrentAudioSource = gameObject()->AddComponent<engine::AudioSource>();
    RegisterMethod("StartBGMusic", [this] { StartBGMusic(); });
}

void BackgroundMusic::OnEnable() {
    ProfileManager::OnMusicStatusChangedEvent.Add(this, [this](bool on) { OnMusicStatusChanged(on); });
}

void BackgroundMusic::OnDisable() { ProfileManager::OnMusicStatusChangedEvent.Remove(this); }

void BackgroundMusic::Start() { Invoke("StartBGMusic", 1.0f); }

void BackgroundMusic::PlayTrack() {
    if (!CurrentAudioSource || !AudioController::ClipExists(BGMusicMain)) return;
    CurrentAudioSource->clip = BGMusicMain;
    CurrentAudioSource->loop = true;
    CurrentAudioSource->Play();
}

void BackgroundMusic::StartBGMusic() {
    ProfileManager* profile = ProfileManager::Instance();
    // Reads the switch when the delay ends, so music turned off during that second does not start.
    if (!profile || !profile->isMusicEnabled) return;
    // The event may already have started the track; this check keeps it from being started again.
    if (CurrentAudioSource && !CurrentAudioSource->isPlaying()) PlayTrack();
}

void BackgroundMusic::ResumeBGMusic() {
    if (CurrentAudioSource && !CurrentAudioSource->isPlaying()) PlayTrack();
}

void BackgroundMusic::PauseBGMusic() {
    if (CurrentAudioSource && CurrentAudioSource->isPlaying()) CurrentAudioSource->Pause();
}

void BackgroundMusic::OnMusicStatusChanged(bool isOn) {
    if (isOn)
        ResumeBGMusic();
    else
        PauseBGMusic();
}

}  // namespace Orvane
