// SDL_mixer backend of the engine's audio channels.
#include "platform/sdl/SdlAudio.h"

#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/sdl/LoadedLibrary.h"

#include <fmt/core.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

namespace engine::sdl {

namespace {
// Open starts with 32 mixer channels and StartVoice doubles them when all are busy: 32, 64, 128,
// then 256, where growth stops.
constexpr int kInitialVoices = 32;
constexpr int kMaxVoices = 256;

int MixVolume(float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// SDL_mixer and the decoders it links (FluidSynth, its GLib, JACK, FLAC, MP3 ...) are loaded when
// the device opens, after the first frame, instead of at process start: some 16 libraries the
// first frame has no use for.
struct Mixer {
    // decltype takes each pointer's type from SDL_mixer's own declaration without referring to the
    // symbol, so these entries need no link to the library.
    decltype(&Mix_Init) Init = nullptr;
    decltype(&Mix_Quit) Quit = nullptr;
    decltype(&Mix_OpenAudio) OpenAudio = nullptr;
    decltype(&Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&Mix_LoadWAV) LoadWAV = nullptr;
    decltype(&Mix_FreeChunk) FreeChunk = nullptr;
    decltype(&Mix_PlayChannel) PlayChannel = nullptr;
    decltype(&Mix_HaltChannel) HaltChannel = nullptr;
    decltype(&Mix_Pause) Pause = nullptr;
    decltype(&Mix_Resume) Resume = nullptr;
    decltype(&Mix_Playing) Playing = nullptr;
    decltype(&Mix_Volume) Volume = nullptr;
};

// Its pointers are null until LoadMixer succeeds, so calls through it must stay behind m_open, or
// m_subsystemOnly in the destructor. Owns has no such check of its own, but before the device
// opens m_voices is empty and its range test fails first.
Mixer g_mix;

// Loads the library once per process (it stays loaded; SDL_mixer keeps global state anyway).
// Empty on success, else why not.
std::string LoadMixer() {
    // The static initialiser runs on the first call only, so a failure is remembered too and later
    // calls return the same message.
    static std::string error = [] {
        void* library = SDL_LoadObject("libSDL2_mixer-2.0.so.0");
        if (!library) return std::string(SDL_GetError());
        Mixer m;
        const bool ok = LoadFunction(library, "Mix_Init", m.Init) &&
                        LoadFunction(library, "Mix_Quit", m.Quit) &&
                        LoadFunction(library, "Mix_OpenAudio", m.OpenAudio) &&
                        LoadFunction(library, "Mix_CloseAudio", m.CloseAudio) &&
                        LoadFunction(library, "Mix_AllocateChannels", m.AllocateChannels) &&
                        LoadFunction(library, "Mix_LoadWAV", m.LoadWAV) &&
                        LoadFunction(library, "Mix_FreeChunk", m.FreeChunk) &&
                        LoadFunction(library, "Mix_PlayChannel", m.PlayChannel) &&
                        LoadFunction(library, "Mix_HaltChannel", m.HaltChannel) &&
                        LoadFunction(library, "Mix_Pause", m.Pause) &&
                        LoadFunction(library, "Mix_Resume", m.Resume) &&
                        LoadFunction(library, "Mix_Playing", m.Playing) &&
                        LoadFunction(library, "Mix_Volume", m.Volume);
        if (!ok) return std::string(SDL_GetError());
        // Copied only once every function was found, so g_mix is either complete or still all
        // null.
        g_mix = m;
        return std::string();
    }();
    return error;
}
}  // namespace

SdlAudio::SdlAudio() = default;

void SdlAudio::Open() {
    if (m_opened) return;
    // Set before anything can fail: a failed opening is not tried again, and from here on Play no
    // longer stores loops for later.
    m_opened = true;
    if (const std::string error = LoadMixer(); !error.empty()) {
        Log::Info("no sound library ({}): running silently", error);
        return;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Info("no sound device ({}): running silently", SDL_GetError());
        return;
    }
    g_mix.Init(MIX_INIT_OGG);
    // 16-bit stereo at 44100 Hz; a buffer of 1024 sample frames holds about 23 ms of sound.
    if (g_mix.OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        Log::Info("cannot open the sound device ({}): running silently", Mix_GetError());
        // The subsystem stays up until the end: quitting it now waits for ALSA's device watch
        // thread to wake (up to 100 ms of the start-up).
        m_subsystemOnly = true;
        return;
    }
    m_open = true;
    // m_voices is indexed by mixer channel number, so its size follows the count AllocateChannels
    // returns.
    m_voices.resize(static_cast<std::size_t>(g_mix.AllocateChannels(kInitialVoices)));
    // Loops asked for before the device opened (the music of the first screen) start now.
    for (auto& [id, c] : m_channels) {
        if (c.pendingLoop.empty()) continue;
        // Takes the clip out of the channel, so the loop is started once. StartVoice looks the
        // same id up in m_channels, which adds no entry and leaves this iteration valid.
        const std::string clip = std::exchange(c.pendingLoop, {});
        if (Mix_Chunk* chunk = Clip(clip)) {
            const int voice = StartVoice(id, chunk, true, 1);  // held if the channel is paused
            if (voice >= 0) c.voices.push_back(voice);
        }
    }
}

SdlAudio::~SdlAudio() {
    if (m_subsystemOnly) {
        g_mix.Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    if (!m_open) return;
    // Playback stops before the chunks are freed, since playing voices read from them.
    g_mix.HaltChannel(-1);
    for (auto& [path, chunk] : m_clips)
        if (chunk) g_mix.FreeChunk(chunk);
    g_mix.CloseAudio();
    g_mix.Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Loads a clip on first use and keeps it until the destructor. A failure is cached as null, so a
// missing or unreadable file is not tried again at each play; callers must check for null.
Mix_Chunk* SdlAudio::Clip(const std::string& path) {
    auto it = m_clips.find(path);
    if (it != m_clips.end()) return it->second;
    Mix_Chunk* chunk = nullptr;
    if (auto file = Resources::PathOf(path)) chunk = g_mix.LoadWAV(file->c_str());
    if (!chunk)
        Log::WarnOnce("sdl-clip:" + path,
                      fmt::format("sound \"{}\" cannot be played: {}", path, Mix_GetError()));
    m_clips.emplace(path, chunk);
    return chunk;
}

// The mixer reuses a voice number once its sound ends, so a number in a channel's list may by now
// belong to another channel. Both the recorded owner and Mix_Playing must agree. Mix_Playing also
// counts paused voices, so pausing does not lose them.
bool SdlAudio::Owns(AudioChannel channel, int voice) const {
    return voice >= 0 && voice < static_cast<int>(m_voices.size()) &&
           m_voices[static_cast<std::size_t>(voice)].owner == channel && g_mix.Playing(voice);
}

void SdlAudio::Prune(Channel& c, AudioChannel id) {
    std::erase_if(c.voices, [&](int v) { return !Owns(id, v); });
}

// Passing -1 lets the mixer pick a free voice. If none is free the pool is doubled and the play
// tried once more, so a 33rd simultaneous sound grows it from 32 to 64. Returns the voice, or -1
// when the sound is dropped; the caller adds it to the channel's list.
int SdlAudio::StartVoice(AudioChannel channel, Mix_Chunk* chunk, bool loop, float scale) {
    int voice = g_mix.PlayChannel(-1, chunk, loop ? -1 : 0);
    if (voice < 0 && static_cast<int>(m_voices.size()) < kMaxVoices) {
        m_voices.resize(
            static_cast<std::size_t>(g_mix.AllocateChannels(static_cast<int>(m_voices.size()) * 2)));
        voice = g_mix.PlayChannel(-1, chunk, loop ? -1 : 0);
    }
    if (voice < 0) return -1;  // every voice busy: drop the sound
    if (voice >= static_cast<int>(m_voices.size()))
        m_voices.resize(static_cast<std::size_t>(voice) + 1);
    // The scale is kept per voice so that SetVolume can later recompute the level from it.
    m_voices[static_cast<std::size_t>(voice)] = {channel, scale};
    const Channel& c = m_channels[channel];
    // A mixer channel keeps its volume between sounds, so a reused voice would otherwise play at
    // the previous one's level. A channel at 0.5 with a scale of 0.5 gives 32 of 128.
    g_mix.Volume(voice, MixVolume(c.volume * scale));
    // A sound started on a paused channel or in the background is held at once, and Resume or
    // ResumeAll lets it go.
    if (c.paused || m_backgrounded) g_mix.Pause(voice);
    return voice;
}

AudioChannel SdlAudio::CreateChannel() {
    const AudioChannel id = ++m_last;
    m_channels[id] = Channel{};
    return id;
}

void SdlAudio::DestroyChannel(AudioChannel channel) {
    // Must come before the erase: Stop finds the voices to halt through the channel's entry.
    Stop(channel);
    m_channels.erase(channel);
}

void SdlAudio::Play(AudioChannel channel, const std::string& clip, bool loop) {
    auto it = m_channels.find(channel);
    if (it == m_channels.end()) return;
    Stop(channel);
    it->second.paused = false;
    if (!m_open) {
        // Before Open only a loop is remembered, the latest one replacing any earlier; a clip that
        // plays once is dropped.
        if (!m_opened && loop) it->second.pendingLoop = clip;
        return;
    }
    if (Mix_Chunk* chunk = Clip(clip)) {
        const int voice = StartVoice(channel, chunk, loop, 1);
        if (voice >= 0) it->second.voices.push_back(voice);
    }
}

void SdlAudio::PlayOneShot(AudioChannel channel, const std::string& clip, float volumeScale) {
    auto it = m_channels.find(channel);
    if (it == m_channels.end() || !m_open) return;
    // Drops finished voices first. The mixer may hand one of their numbers out again, and it would
    // then stand in the list twice.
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
        // Halts only voices still owned, as a reused number may be playing another channel's
        // sound. The owner is cleared after this, because Owns depends on it.
        if (m_open && Owns(channel, v)) g_mix.HaltChannel(v);
        if (v >= 0 && v < static_cast<int>(m_voices.size()) &&
            m_voices[static_cast<std::size_t>(v)].owner == channel)
            m_voices[static_cast<std::size_t>(v)].owner = 0;
    }
    it->second.voices.clear();
    it->second.pendingLoop.clear();
    it->second.paused = false;
}

void SdlAudio::Pause(AudioChannel channel) {
    auto it = m_channels.find(channel);
    if (it == m_channels.end()) return;
    it->second.paused = true;
    if (!m_open) return;
    Prune(it->second, channel);
    for (int v : it->second.voices) g_mix.Pause(v);
}

void SdlAudio::Resume(AudioChannel channel) {
    auto it = m_channels.find(channel);
    if (it == m_channels.end()) return;
    it->second.paused = false;
    // In the background only the flag changes; ResumeAll later starts the voices of channels that
    // are not paused.
    if (!m_open || m_backgrounded) return;
    Prune(it->second, channel);
    for (int v : it->second.voices) g_mix.Resume(v);
}

// A paused channel counts as not playing, and so does a loop still waiting for the device to open.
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
    // Stored even while the device is closed, so StartVoice applies it to sounds started later.
    it->second.volume = std::clamp(volume, 0.0f, 1.0f);
    if (!m_open) return;
    for (int v : it->second.voices)
        if (Owns(channel, v))
            g_mix.Volume(v,
                       MixVolume(it->second.volume * m_voices[static_cast<std::size_t>(v)].scale));
}

void SdlAudio::PauseAll() {
    // Kept apart from each channel's paused flag, so ResumeAll can tell which channels were paused
    // on their own.
    m_backgrounded = true;
    if (m_open) g_mix.Pause(-1);
}

void SdlAudio::ResumeAll() {
    m_backgrounded = false;
    if (!m_open) return;
    // Goes voice by voice because Mix_Resume(-1) would also wake the channels that were paused
    // individually.
    for (auto& [id, c] : m_channels) {
        if (c.paused) continue;
        for (int v : c.voices)
            if (Owns(id, v)) g_mix.Resume(v);
    }
}

}  // namespace engine::sdl
