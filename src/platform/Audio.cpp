// The current audio device, the recording backend and the AudioSource component.
#include "platform/Audio.h"

#include "platform/CallLog.h"

#include <algorithm>

namespace engine {

namespace {
// Routes AudioSource playback to the current device, and implements a recording device that logs
// calls and tracks channel state without making sound. An AudioSource opens its channel on first
// playback and remembers the device generation it belongs to. SetCurrent raises the generation,
// which makes channels opened earlier stale. Play and PlayOneShot then open a new channel, while
// the other controls do nothing on a stale one.
AudioDevice* g_currentAudioDevice = nullptr;
// A counter rather than a pointer comparison: a new device could be created at the address of an
// old one.
std::uint64_t g_audioDeviceGeneration = 1;

RecordingAudio::Call RecordedAudioCall(std::string op, AudioChannel channel, std::string clip = {},
                                       float volume = 0, bool loop = false) {
    RecordingAudio::Call call;
    call.op = std::move(op);
    call.channel = channel;
    call.clip = std::move(clip);
    call.volume = volume;
    call.loop = loop;
    return call;
}

NullAudio& FallbackAudioDevice() {
    static NullAudio device;
    return device;
}
}  // namespace

AudioDevice& AudioDevice::Current() {
    // Null means no device was chosen, so callers get the fallback and need no check of their own.
    return g_currentAudioDevice ? *g_currentAudioDevice : FallbackAudioDevice();
}
void AudioDevice::SetCurrent(AudioDevice* device) {
    g_currentAudioDevice = device;
    ++g_audioDeviceGeneration;
}
std::uint64_t AudioDevice::CurrentGeneration() { return g_audioDeviceGeneration; }

void RecordingAudio::Record(Call call) {
    AppendBounded(calls, std::move(call), callLimit, droppedCalls);
}

AudioChannel RecordingAudio::CreateChannel() {
    // Ids count upwards and are not reused, so a late call on a destroyed channel finds no entry
    // instead of another channel's state.
    const AudioChannel channel = ++m_last;
    m_channels[channel] = ChannelState{};
    Record(RecordedAudioCall("create", channel));
    return channel;
}

void RecordingAudio::DestroyChannel(AudioChannel channel) {
    m_channels.erase(channel);
    Record(RecordedAudioCall("destroy", channel));
}

void RecordingAudio::Play(AudioChannel channel, const std::string& clip, bool loop) {
    // Logged before the lookup, so a call on an unknown channel still shows in `calls` though it
    // changes no state.
    Record(RecordedAudioCall("play", channel, clip, 0, loop));
    auto it = m_channels.find(channel);
    if (it == m_channels.end()) return;
    it->second.clip = clip;
    it->second.loop = loop;
    it->second.playing = true;
    it->second.paused = false;
}

void RecordingAudio::PlayOneShot(AudioChannel channel, const std::string& clip, float volumeScale) {
    Record(RecordedAudioCall("oneshot", channel, clip, volumeScale, false));
    auto it = m_channels.find(channel);
    if (it == m_channels.end()) return;
    // A one-shot over a running clip leaves that clip's name in place: with "a" playing, a
    // one-shot of "b" is logged but the state still says "a".
    if (!it->second.playing) it->second.clip = clip;
    it->second.playing = true;
    it->second.paused = false;
}

void RecordingAudio::Stop(AudioChannel channel) {
    Record(RecordedAudioCall("stop", channel));
    auto it = m_channels.find(channel);
    if (it == m_channels.end()) return;
    it->second.playing = false;
    it->second.paused = false;
}

void RecordingAudio::Pause(AudioChannel channel) {
    Record(RecordedAudioCall("pause", channel));
    auto it = m_channels.find(channel);
    // `playing` stays true during a pause, so Resume only has to clear `paused`.
    if (it != m_channels.end() && it->second.playing) it->second.paused = true;
}

void RecordingAudio::Resume(AudioChannel channel) {
    Record(RecordedAudioCall("resume", channel));
    auto it = m_channels.find(channel);
    if (it != m_channels.end()) it->second.paused = false;
}

bool RecordingAudio::IsPlaying(AudioChannel channel) const {
    auto it = m_channels.find(channel);
    return it != m_channels.end() && it->second.playing && !it->second.paused;
}

void RecordingAudio::SetVolume(AudioChannel channel, float volume) {
    Record(RecordedAudioCall("volume", channel, "", volume));
    auto it = m_channels.find(channel);
    if (it != m_channels.end()) it->second.volume = volume;
}

// Stands in for a clip reaching its end. A looping clip has no end, so it keeps playing, and
// nothing is logged as this is not a device call.
void RecordingAudio::Finish(AudioChannel channel) {
    auto it = m_channels.find(channel);
    if (it != m_channels.end() && !it->second.loop) it->second.playing = false;
}

const RecordingAudio::ChannelState* RecordingAudio::State(AudioChannel channel) const {
    auto it = m_channels.find(channel);
    return it == m_channels.end() ? nullptr : &it->second;
}

// Built from the call log and not from channel state, so it lists clips in call order, including
// those of channels since destroyed.
std::vector<std::string> RecordingAudio::PlayedClips() const {
    std::vector<std::string> clips;
    for (const auto& call : calls) {
        if (call.op == "play" || call.op == "oneshot") clips.push_back(call.clip);
    }
    return clips;
}

AudioSource::~AudioSource() { Release(); }

// Channel 0 means none was opened. `m_device` may be used only after this holds, as the pointer
// can outlive the device behind it.
bool AudioSource::HasLiveChannel() const {
    return m_channel != 0 && m_deviceGeneration == AudioDevice::CurrentGeneration();
}

AudioChannel AudioSource::Channel() {
    if (!HasLiveChannel()) {
        // First use, or the device changed under us (a backend swap): the old channel is gone.
        m_device = &AudioDevice::Current();
        m_deviceGeneration = AudioDevice::CurrentGeneration();
        m_channel = m_device->CreateChannel();
        // Lies outside the clamped range of 0 to 1, so the next ApplyVolume is sure to send the
        // volume to the new channel.
        m_appliedVolume = -1;
    }
    return m_channel;
}

// Needs a live channel, which callers ensure first. Only a changed value is sent: going from 1 to
// 1.7 clamps to 1 again and makes no call.
void AudioSource::ApplyVolume() {
    const float v = std::clamp(volume, 0.0f, 1.0f);
    if (v != m_appliedVolume) {
        m_device->SetVolume(m_channel, v);
        m_appliedVolume = v;
    }
}

void AudioSource::Play() {
    const AudioChannel channel = Channel();
    // Applied before playback starts, so the clip does not begin at the channel's previous volume.
    ApplyVolume();
    m_device->Play(channel, clip, loop);
}

void AudioSource::PlayOneShot(const std::string& oneShotClip, float volumeScale) {
    const AudioChannel channel = Channel();
    ApplyVolume();
    // The scale has no upper limit here: 1.5 passes unchanged, while a negative value becomes 0.
    m_device->PlayOneShot(channel, oneShotClip, std::max(volumeScale, 0.0f));
}

void AudioSource::Stop() {
    // Does not go through Channel(), which would open a channel just to stop it.
    if (HasLiveChannel()) m_device->Stop(m_channel);
}

void AudioSource::Pause() {
    if (HasLiveChannel()) m_device->Pause(m_channel);
}

void AudioSource::UnPause() {
    if (!HasLiveChannel()) return;
    ApplyVolume();
    m_device->Resume(m_channel);
}

bool AudioSource::isPlaying() const { return HasLiveChannel() && m_device->IsPlaying(m_channel); }

void AudioSource::LateUpdate() {
    // Carries changes of `volume` to the device while a clip plays, without a setter and without
    // opening a channel.
    if (HasLiveChannel()) ApplyVolume();
}

void AudioSource::OnDestroy() { Release(); }

void AudioSource::Release() {
    // Only hand the channel back to the device that made it, and only while it is still current:
    // a device that is no longer current may already be gone.
    if (HasLiveChannel()) {
        m_device->Stop(m_channel);
        m_device->DestroyChannel(m_channel);
    }
    // Both OnDestroy and the destructor come here; with the channel at 0 the second call finds
    // nothing to hand back.
    m_channel = 0;
    m_device = nullptr;
}

}  // namespace engine
