// Sound effects on the main and quiet channels, gated by the sound switch.
#include "profile/AudioController.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "profile/ProfileManager.h"

#include <fmt/core.h>

namespace Orvane {

// Plays effects on two channels: the main one carries the named game sounds, the low one takes a
// volume set on each call. Each play request passes the same gate, in order: the profile's sound
// switch, the channel, then the cached check that the clip exists. Awake fills in channels that
// are still unset, and until then requests are dropped silently.
void AudioController::Awake() {
    if (!audioSource) audioSource = gameObject()->AddComponent<engine::AudioSource>();
    if (!lowSoundSource) lowSoundSource = gameObject()->AddComponent<engine::AudioSource>();
}

bool AudioController::SoundOn() {
    ProfileManager* profile = ProfileManager::Instance();
    return profile && profile->isSoundEnabled;
}

bool AudioController::ClipExists(const std::string& clip) {
    // Checked once per clip: effects play many times a second while lines clear.
    static std::unordered_map<std::string, bool> known;
    // The content root is part of the key, so the same clip is looked up afresh if the root
    // changes.
    const std::string key = engine::Resources::ContentRoot() + "|" + clip;
    auto it = known.find(key);
    if (it != known.end()) return it->second;
    const bool exists = !clip.empty() && engine::Resources::Exists(clip);
    if (!exists)
        engine::Log::WarnOnce("sound:" + key, fmt::format("sound \"{}\" is missing from {}; it "
                                                          "stays silent",
                                                          clip, engine::Resources::ContentRoot()));
    // Missing clips are remembered too, so a file added later under the same root stays silent
    // until the program restarts.
    known.emplace(key, exists);
    return exists;
}

void AudioController::PlayClip(const std::string& clip) {
    if (!SoundOn() || !audioSource || !ClipExists(clip)) return;
    audioSource->PlayOneShot(clip);
}

void AudioController::PlayClipLow(const std::string& clip) { PlayClipLow(clip, lowAudioDefaultVolume); }

void AudioController::PlayClipLow(const std::string& clip, float volume) {
    if (!SoundOn() || !lowSoundSource || !ClipExists(clip)) return;
    lowSoundSource->volume = volume;
    lowSoundSource->PlayOneShot(clip);
}

void AudioController::PlayButtonClickSound() { PlayClip(btnPressSound); }
void AudioController::PlayBlockShapePickSound() { PlayClip(blockPickSound); }
void AudioController::PlayBlockShapePlaceSound() { PlayClip(blockPlaceSound); }
void AudioController::PlayBlockShapeResetSound() { PlayClip(blockResetSound); }
void AudioController::PlayBoomerangSound() { PlayClip(boomerangSound); }

// Stops the whole main channel, which the other PlayClip effects share.
void AudioController::StopBoomerangSound() {
    if (!SoundOn() || !audioSource) return;
    audioSource->Stop();
}

void AudioController::PlayLineBreakSound(int lines) {
    switch (lines) {
        case 1: PlayClip(lineBreakSound1); break;
        case 2: PlayClip(lineBreakSound2); break;
        case 3: PlayClip(lineBreakSound3); break;
        // Every count outside 1 to 3 lands here, so 4 and 5 lines sound alike.
        default: PlayClip(lineBreakSound4); break;
    }
}

}  // namespace Orvane
