// Sound effects: the two effect channels and the game's named effect clips.
#pragma once

#include "platform/Audio.h"
#include "platform/Singleton.h"

#include <string>
#include <unordered_map>

namespace Orvane {

class AudioController : public engine::Singleton<AudioController> {
public:
    // Channels; when the scene assigns none, Awake adds them to this object.
    engine::AudioSource* audioSource = nullptr;     // main effects channel
    engine::AudioSource* lowSoundSource = nullptr;  // quiet effects
    float lowAudioDefaultVolume = 0.1f;

    // Content paths of the clips.
    std::string btnPressSound = "sounds/btnPress.wav";
    std::string addCoinsSound = "sounds/addCoins.wav";
    std::string addScoreSoundChord = "sounds/addScoreChord.wav";
    std::string addCoinsSoundChord = "sounds/addCoinsChord.wav";
    std::string blockPickSound = "sounds/blockPick.wav";
    std::string blockPlaceSound = "sounds/blockPlace.wav";
    std::string blockResetSound = "sounds/blockReset.wav";
    std::string lineBreakSound1 = "sounds/lineBreak1.wav";
    std::string lineBreakSound2 = "sounds/lineBreak2.wav";
    std::string lineBreakSound3 = "sounds/lineBreak3.wav";
    std::string lineBreakSound4 = "sounds/lineBreak4.wav";
    std::string boomerangSound = "sounds/boomerang.wav";
    std::string newBestScoreSound = "sounds/newBestScore.wav";
    std::string bombExplosionSound = "sounds/bombExplosion.wav";
    std::string punchSound = "sounds/punch.wav";

    // Every operation does nothing while sound is off.
    void PlayClip(const std::string& clip);
    void PlayClipLow(const std::string& clip);
    void PlayClipLow(const std::string& clip, float volume);
    void PlayButtonClickSound();
    void PlayBlockShapePickSound();
    void PlayBlockShapePlaceSound();
    void PlayBlockShapeResetSound();
    void PlayBoomerangSound();
    void StopBoomerangSound();
    void PlayLineBreakSound(int lines);

    // False for an empty path or a file missing from the content folder; a missing file is
    // logged the first time it is asked for.
    static bool ClipExists(const std::string& clip);

protected:
    void Awake() override;

private:
    static bool SoundOn();
};

}  // namespace Orvane
