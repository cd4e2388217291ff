// The looping background music, started a second after launch and switched by the music switch.
#pragma once

#include "platform/Audio.h"
#include "platform/Singleton.h"

#include <string>

namespace Orvane {

class BackgroundMusic : public engine::Singleton<BackgroundMusic> {
public:
    std::string BGMusicMain = "sounds/BGMusicMain.wav";
    // Taken from this object when created (added when it has none).
    engine::AudioSource* CurrentAudioSource = nullptr;

    void StartBGMusic();
    void PauseBGMusic();
    void ResumeBGMusic();

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    void PlayTrack();
    void OnMusicStatusChanged(bool isOn);
};

}  // namespace Orvane
