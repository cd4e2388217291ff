// A world for profile tests: a stepped scene, an in-memory store, recording audio and device, the
// repository's content folder, and the profile's static state reset around every test.
#pragma once

#include "platform/Audio.h"
#include "platform/Device.h"
#include "platform/KeyValueStore.h"
#include "platform/Resources.h"
#include "profile/HapticFeedbackGenerator.h"
#include "profile/LocalizationManager.h"
#include "profile/ProfileManager.h"
#include "support/SceneFixture.h"

#include <cstdlib>
#include <string>

namespace profile_test {

inline std::string RepoContent() {
    const char* env = std::getenv("ORVANE_CONTENT");
    return env ? env : std::string(ORVANE_SOURCE_DIR) + "/content";
}

class ProfileFixture : public testing_support::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        engine::KeyValueStore::SetCurrent(&store);
        engine::Device::SetCurrent(&device);
        engine::AudioDevice::SetCurrent(&audio);
        engine::Resources::SetContentRoot(RepoContent());
        ResetStatics();
    }
    void TearDown() override {
        SceneFixture::TearDown();
        ResetStatics();
        engine::KeyValueStore::SetCurrent(nullptr);
        engine::Device::SetCurrent(nullptr);
        engine::AudioDevice::SetCurrent(nullptr);
        engine::Resources::SetContentRoot(RepoContent());
    }
    static void ResetStatics() {
        Orvane::ProfileManager::OnSoundStatusChangedEvent.Clear();
        Orvane::ProfileManager::OnMusicStatusChangedEvent.Clear();
        Orvane::ProfileManager::OnVibrationStatusChangedEvent.Clear();
        Orvane::ProfileManager::OnNotificationStatusChangedEvent.Clear();
        Orvane::Localization::LocalizationManager::OnLocalizationInitializedEvent.Clear();
        Orvane::Localization::LocalizationManager::OnLanguageChangedEvent.Clear();
        Orvane::HapticFeedback::HapticFeedbackGenerator::_sdkVersion = -1;
    }

    // A manager on its own object, started by one frame.
    template <class T>
    T* Spawn(const char* name) {
        T* t = scene->CreateGameObject(name)->AddComponent<T>();
        return t;
    }
    // Ends the scene and opens a new one on the same store, as a restart of the app does.
    void Restart() {
        scene.reset();
        ResetStatics();
        scene = std::make_unique<engine::Scene>("LimitedMoves");
    }

    engine::MemoryStore store;
    engine::RecordingDevice device;
    engine::RecordingAudio audio;
};

}  // namespace profile_test
