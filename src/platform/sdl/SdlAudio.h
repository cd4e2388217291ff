// Sound through SDL_mixer: engine audio channels mapped onto mixer channels, clips cached by path.
#pragma once

#include "platform/Audio.h"

#include <string>
#include <unordered_map>
#include <vector>

struct Mix_Chunk;

namespace engine::sdl {

// Every clip is decoded once into memory (the game's clips are short WAV files, its music loop
// included). A channel plays its Play clip on one mixer channel and layers one-shots on others.
// The device opens at Open (the app calls it after its first frame: sound is not needed to
// draw it); until then calls keep their bookkeeping, one-shots are dropped and a looping Play
// starts when the device opens. Without a sound library or device (or with
// SDL_AUDIODRIVER=dummy) the calls keep their bookkeeping and play nothing.
class SdlAudio : public AudioDevice {
public:
    SdlAudio();
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // Loads the mixer and opens the device, once; a failure is logged and sound stays off.
    void Open();
    bool isOpen() const { return m_open; }

    AudioChannel CreateChannel() override;
    void DestroyChannel(AudioChannel channel) override;
    void Play(AudioChannel channel, const std::string& clip, bool loop) override;
    void PlayOneShot(AudioChannel channel, const std::string& clip, float volumeScale) override;
    void Stop(AudioChannel channel) override;
    void Pause(AudioChannel channel) override;
    void Resume(AudioChannel channel) override;
    bool IsPlaying(AudioChannel channel) const override;
    void SetVolume(AudioChannel channel, float volume) override;

    // The app went to the background and back: everything holds, then continues.
    void PauseAll();
    void ResumeAll();

private:
    struct Channel {
        float volume = 1;
        bool paused = false;
        std::vector<int> voices;  // mixer channels started by this channel
        std::string pendingLoop;  // a loop asked for before the device opened
    };
    struct Voice {
        AudioChannel owner = 0;
        float scale = 1;  // one-shot volume scale
    };
    Mix_Chunk* Clip(const std::string& path);
    bool Owns(AudioChannel channel, int voice) const;
    int StartVoice(AudioChannel channel, Mix_Chunk* chunk, bool loop, float scale);
    void Prune(Channel& c, AudioChannel id);

    bool m_opened = false;  // Open was called
    bool m_open = false;
    bool m_subsystemOnly = false;  // SDL audio started but no device opened
    bool m_backgrounded = false;
    AudioChannel m_last = 0;
    std::unordered_map<AudioChannel, Channel> m_channels;
    std::unordered_map<std::string, Mix_Chunk*> m_clips;  // null: could not be loaded
    std::vector<Voice> m_voices;                          // by mixer channel
};

}  // namespace engine::sdl
