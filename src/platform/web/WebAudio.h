// Sound in the browser: WebAudio channels (one gain node each), clips decoded from the content.
#pragma once

#include "platform/Audio.h"

namespace engine::web {

// Browsers keep audio silent until the first touch or key: the page makes its AudioContext
// then (Unlock); earlier Play calls of looping music start at that moment.
class WebAudio : public AudioDevice {
public:
    AudioChannel CreateChannel() override { return ++m_last; }
    void DestroyChannel(AudioChannel channel) override;
    void Play(AudioChannel channel, const std::string& clip, bool loop) override;
    void PlayOneShot(AudioChannel channel, const std::string& clip, float volumeScale) override;
    void Stop(AudioChannel channel) override;
    void Pause(AudioChannel channel) override;
    void Resume(AudioChannel channel) override;
    bool IsPlaying(AudioChannel channel) const override;
    void SetVolume(AudioChannel channel, float volume) override;

    static void Unlock();
    // Silences everything while the tab is hidden.
    static void SuspendAll(bool suspend);

private:
    AudioChannel m_last = 0;
};

}  // namespace engine::web
