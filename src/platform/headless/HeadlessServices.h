// The headless backend's sound and device services: both record what the game asks of them
// (the most recent calls only, so long runs stay small); the device clock follows the game clock
// (HeadlessDevice) and the device language comes from the environment as a desktop's does, so a
// run under LANG=fr_FR.UTF-8 starts in French.
#pragma once

#include "platform/Audio.h"
#include "platform/Device.h"
#include "platform/headless/HeadlessDevice.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine::headless {

class HeadlessServices {
public:
    static constexpr std::size_t kKeptCalls = 64;

    // Installs itself as the current audio backend and device; restores the previous ones.
    HeadlessServices();
    ~HeadlessServices();
    HeadlessServices(const HeadlessServices&) = delete;
    HeadlessServices& operator=(const HeadlessServices&) = delete;

    // The effect clips played most recently (one-shots and non-looping plays; looping music
    // is left out), oldest first, at most `count`.
    std::vector<std::string> RecentSounds(std::size_t count) const;
    // The vibrations asked for most recently, oldest first: "vibrate MS" or "waveform MS"
    // (the pattern's total length), at most `count`.
    std::vector<std::string> RecentVibrations(std::size_t count) const;

    RecordingAudio audio;
    HeadlessDevice device;

private:
    AudioDevice* m_previousAudio;
    Device* m_previousDevice;
};

}  // namespace engine::headless
