// Sound: the audio backend interface (channels), its null and recording backends, and the
// AudioSource component the game plays its clips through.
#pragma once

#include "platform/Component.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

using AudioChannel = int;  // 0 is never a valid channel

// A backend plays clips (content paths such as "sounds/place.wav") on channels. Play starts a
// clip on the channel, replacing what it played, once or looping; PlayOneShot layers a clip on
// the channel without replacing it, scaled by volumeScale. Stop ends everything on the channel.
// Unknown channels and missing clips are ignored (a backend logs a missing clip once).
class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    virtual AudioChannel CreateChannel() = 0;
    virtual void DestroyChannel(AudioChannel channel) = 0;
    virtual void Play(AudioChannel channel, const std::string& clip, bool loop) = 0;
    virtual void PlayOneShot(AudioChannel channel, const std::string& clip, float volumeScale) = 0;
    virtual void Stop(AudioChannel channel) = 0;
    virtual void Pause(AudioChannel channel) = 0;
    virtual void Resume(AudioChannel channel) = 0;
    virtual bool IsPlaying(AudioChannel channel) const = 0;
    virtual void SetVolume(AudioChannel channel, float volume) = 0;  // 0..1

    // The backend in use. Never null: a NullAudio answers while none is set. Observed, not owned.
    static AudioDevice& Current();
    static void SetCurrent(AudioDevice* device);
    // Counts SetCurrent calls, so a channel can tell it belongs to a device no longer in use.
    static std::uint64_t CurrentGeneration();
};

// Plays nothing; channels exist so callers behave as with sound.
class NullAudio : public AudioDevice {
public:
    AudioChannel CreateChannel() override { return ++m_last; }
    void DestroyChannel(AudioChannel) override {}
    void Play(AudioChannel, const std::string&, bool) override {}
    void PlayOneShot(AudioChannel, const std::string&, float) override {}
    void Stop(AudioChannel) override {}
    void Pause(AudioChannel) override {}
    void Resume(AudioChannel) override {}
    bool IsPlaying(AudioChannel) const override { return false; }
    void SetVolume(AudioChannel, float) override {}

private:
    AudioChannel m_last = 0;
};

// Records the calls (the most recent ones: see callLimit), and keeps each channel's state for isPlaying: a Play or PlayOneShot makes
// the channel play until Stop, or until a test calls Finish (the clip reached its end).
class RecordingAudio : public AudioDevice {
public:
    struct Call {
        std::string
            op;  // "create", "destroy", "play", "oneshot", "stop", "pause", "resume", "volume"
        AudioChannel channel = 0;
        std::string clip;
        float volume = 0;  // "volume": the volume; "oneshot": the volume scale
        bool loop = false;
    };
    struct ChannelState {
        std::string clip;  // last clip given to Play or PlayOneShot
        bool loop = false;
        bool playing = false;
        bool paused = false;
        float volume = 1;
    };

    AudioChannel CreateChannel() override;
    void DestroyChannel(AudioChannel channel) override;
    void Play(AudioChannel channel, const std::string& clip, bool loop) override;
    void PlayOneShot(AudioChannel channel, const std::string& clip, float volumeScale) override;
    void Stop(AudioChannel channel) override;
    void Pause(AudioChannel channel) override;
    void Resume(AudioChannel channel) override;
    bool IsPlaying(AudioChannel channel) const override;
    void SetVolume(AudioChannel channel, float volume) override;

    // Ends a non-looping clip as if it had played to the end.
    void Finish(AudioChannel channel);
    const ChannelState* State(AudioChannel channel) const;
    // The clips played (Play and PlayOneShot) in order, for short assertions.
    std::vector<std::string> PlayedClips() const;

    std::vector<Call> calls;
    // The log keeps between callLimit and 2 x callLimit of the latest calls (0: all of them);
    // droppedCalls counts the older ones let go.
    std::size_t callLimit = 1024;
    std::uint64_t droppedCalls = 0;

private:
    void Record(Call call);

    AudioChannel m_last = 0;
    std::unordered_map<AudioChannel, ChannelState> m_channels;
};

// A sound channel on a scene object. Each AudioSource owns one channel of the current device,
// created on first use (again if the current device changed) and released when destroyed.
// `volume` and `loop` are read at every call; a volume changed while playing reaches the device
// at the next call or the next LateUpdate.
class AudioSource : public Behaviour {
public:
    ~AudioSource() override;

    std::string clip;  // content path of the clip Play uses
    float volume = 1;  // 0..1
    bool loop = false;

    void Play();  // plays `clip` from the start, replacing what this source played
    void PlayOneShot(const std::string& oneShotClip, float volumeScale = 1);
    void Stop();
    void Pause();
    void UnPause();
    bool isPlaying() const;

protected:
    void LateUpdate() override;
    void OnDestroy() override;

private:
    AudioChannel Channel();
    void ApplyVolume();
    void Release();

    bool HasLiveChannel() const;

    AudioDevice* m_device = nullptr;
    std::uint64_t m_deviceGeneration = 0;  // which SetCurrent the device came from
    AudioChannel m_channel = 0;
    float m_appliedVolume = -1;
};

}  // namespace engine
