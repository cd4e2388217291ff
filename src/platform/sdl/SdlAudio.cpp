// SDL_mixer backend of the engine's audio channels.
#include "platform/sdl/SdlAudio.h"

#include "platform/Log.h"
#include "platform/Resources.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace engine::sdl {

namespace {
constexpr int kInitialVoices = 32;
constexpr int kMaxVoices = 256;

int MixVolume(float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
}  // namespace

SdlAudio::SdlAudio() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Info("no sound device ({}): running silently", SDL_GetError());
        return;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        Log::Info("cannot open the sound device ({}): running silently", Mix_GetError());
        // The subsystem stays up until the end: quitting it now waits for ALSA's device watch
        // thread to wake (up to 100 ms of the start-up).
        m_subsystemOnly = true;
        return;
    }
    m_open = true;
    m_voices.resize(static_cast<std::size_t>(Mix_AllocateChannels(kInitialVoices)));
}

SdlAudio::~SdlAudio() {
    if (m_subsystemOnly) {
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    if (!m_open) return;
    Mix_HaltChannel(-1);
    for (auto& [path, chunk] : m_clips)
        if (chunk) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudio::Clip(const std::string& path) {
    auto it = m_clips.find(path);
    if (it != m_clips.end()) return it->second;
    Mix_Chunk* chunk = nullptr;
    if (auto file = Resources::PathOf(path)) chunk = Mix_LoadWAV(file->c_str());
    if (!chunk)
        Log::WarnOnce("sdl-clip:" + path,
                      fmt::format("sound \"{}\" cannot be played: {}", path, Mix_GetError()));
    m_clips.emplace(path, chunk);
    return chunk;
}

bool SdlAudio::Owns(AudioChannel channel, int voice) const {
    return voice >= 0 && voice < static_cast<int>(m_voices.size()) &&
           m_voices[static_cast<std::size_t>(voice)].owner == channel && Mix_Playing(voice);
}

void SdlAudio::Prune(Channel& c, AudioChannel id) {
    std::erase_if(c.voices, [&](int v) { return !Owns(id, v); });
}

int SdlAudio::StartVoice(AudioChannel channel, Mix_Chunk* chunk, bool loop, float scale) {
    int voice = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (voice < 0 && static_cast<int>(m_voices.size()) < kMaxVoices) {
        m_voices.resize(
            static_cast<std::size_t>(Mix_AllocateChannels(static_cast<int>(m_voices.size()) * 2)));
        voice = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    }
    if (voice < 0) return -1;  // every voice busy: drop the sound
    if (voice >= static_cast<int>(m_voices.size()))
        m_voices.resize(static_cast<std::size_t>(voice) + 1);
    m_voices[static_cast<std::size_t>(voice)] = {channel, scale};
    const Channel& c = m_channels[channel];
    Mix_Volume(voice, MixVolume(c.volume * scale));
    if (c.paused || m_backgrounded) Mix_Pause(voice);
    return voice;
}

AudioChannel SdlAudio::CreateChannel() {
    const AudioChannel id = ++m_last;
    m_channels[id] = Channel{};
    return id;
}

void SdlAudio::DestroyChannel(AudioChannel channel) {
    Stop(channel);
    m_channels.erase(channel);
}

void SdlAudio::Play(AudioChannel channel, const std::string& clip, bool loop) {
    auto it = m_channels.find(channel);
    if (it == m_channels.end()) return;
    Stop(channel);
    it->second.paused = false;
    if (!m_open) return;
    if (Mix_Chunk* chunk = Clip(clip)) {
        const int voice = StartVoice(channel, chunk, loop, 1);
        if (voice >= 0) it->second.voices.push_back(voice);
    }
}

void SdlAudio::PlayOneShot(AudioChannel channel, const std::string& clip, float volumeScale) {
    auto it = m_channels.find(channel);
    if (it == m_channels.end() || !m_open) return;
    Prune(it->second, channel);
    if (Mix_Chunk* chunk = Clip(clip)) {
        const int voice = StartVoice(channel, chunk, false, std::clamp(volumeScale, 0.0f, 1.0f));
        if (voice >= 0) it->second.voices.push_back(voice);
    }
}

void SdlAudio::Stop(AudioChannel channel) {
    auto it = m_channels.find(channel);
    if (it == m_channels.end()) return;
    for (int v : it->second.voices) {
        if (m_open && Owns(channel, v)) Mix_HaltChannel(v);
        if (v >= 0 && v < static_cast<int>(m_voices.size()) &&
            m_voices[static_cast<std::size_t>(v)].owner == channel)
            m_voices[static_cast<std::size_t>(v)].owner = 0;
    }
    it->second.voices.clear();
    it->second.paused = false;
}

void SdlAudio::Pause(AudioChannel channel) {
    auto it = m_channels.find(channel);
    if (it == m_channels.end()) return;
    it->second.paused = true;
    if (!m_open) return;
    Prune(it->second, channel);
    for (int v : it->second.voices) Mix_Pause(v);
}

void SdlAudio::Resume(AudioChannel channel) {
    auto it = m_channels.find(channel);
    if (it == m_channels.end()) return;
    it->second.paused = false;
    if (!m_open || m_backgrounded) return;
    Prune(it->second, channel);
    for (int v : it->second.voices) Mix_Resume(v);
}

bool SdlAudio::IsPlaying(AudioChannel channel) const {
    auto it = m_channels.find(channel);
    if (it == m_channels.end() || it->second.paused || !m_open) return false;
    for (int v : it->second.voices)
        if (Owns(channel, v)) return true;
    return false;
}

void SdlAudio::SetVolume(AudioChannel channel, float volume) {
    auto it = m_channels.find(channel);
    if (it == m_channels.end()) return;
    it->second.volume = std::clamp(volume, 0.0f, 1.0f);
    if (!m_open) return;
    for (int v : it->second.voices)
        if (Owns(channel, v))
            Mix_Volume(v,
                       MixVolume(it->second.volume * m_voices[static_cast<std::size_t>(v)].scale));
}

void SdlAudio::PauseAll() {
    m_backgrounded = true;
    if (m_open) Mix_Pause(-1);
}

void SdlAudio::ResumeAll() {
    m_backgrounded = false;
    if (!m_open) return;
    for (auto& [id, c] : m_channels) {
        if (c.paused) continue;
        for (int v : c.voices)
            if (Owns(id, v)) Mix_Resume(v);
    }
}

}  // namespace engine::sdl
