// AudioSource over the recording backend: channels, music looping, one-shots and device swaps.
#include "platform/Audio.h"
#include "platform/GameObject.h"
#include "support/SceneFixture.h"

#include <gtest/gtest.h>

namespace {

// Runs audio sources against a device that records its calls and keeps the state of each channel.
// The fixture makes that device current before the test body and unsets it afterwards; sources
// create channels on it and play through them. Tests pick a channel id out of the recorded calls
// and ask State what the channel holds.
class AudioSourceTest : public testing_support::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        engine::AudioDevice::SetCurrent(&audio);
    }
    void TearDown() override {
        SceneFixture::TearDown();  // sources release their channels while the device is current
        engine::AudioDevice::SetCurrent(nullptr);
    }
    engine::AudioSource* MakeSource(const char* name) {
        return scene->CreateGameObject(name)->AddComponent<engine::AudioSource>();
    }
    // As a member of the derived fixture this is destroyed before the base fixture's members, so
    // the sources have to be gone by the end of TearDown.
    engine::RecordingAudio audio;
};

TEST_F(AudioSourceTest, MusicLoopsPausesAndResumes) {
    engine::AudioSource* music = MakeSource("Music");
    EXPECT_FALSE(music->isPlaying());
    music->clip = "sounds/music.ogg";
    music->loop = true;
    music->volume = 0.5f;
    music->Play();
    EXPECT_TRUE(music->isPlaying());
    // This is the one source in the scene, so the first recorded call carries its channel.
    const auto channel = audio.calls.front().channel;
    const auto* state = audio.State(channel);
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->clip, "sounds/music.ogg");
    EXPECT_TRUE(state->loop);
    EXPECT_FLOAT_EQ(state->volume, 0.5f);

    audio.Finish(channel);  // a looping track never ends by itself
    EXPECT_TRUE(music->isPlaying());
    music->Pause();
    EXPECT_FALSE(music->isPlaying());
    music->UnPause();
    EXPECT_TRUE(music->isPlaying());
    music->Stop();
    EXPECT_FALSE(music->isPlaying());
}

TEST_F(AudioSourceTest, EachSourceHasItsOwnChannelAndOneShotsLayer) {
    engine::AudioSource* main = MakeSource("Main");
    engine::AudioSource* quiet = MakeSource("Quiet");
    main->PlayOneShot("sounds/place.wav");
    // The two volumes stay apart: 0.1 ends up on the channel and 0.8 on the one-shot call, not
    // their product 0.08.
    quiet->volume = 0.1f;
    quiet->PlayOneShot("sounds/coin.wav", 0.8f);
    main->PlayOneShot("sounds/line1.wav");

    EXPECT_EQ(audio.PlayedClips(), (std::vector<std::string>{"sounds/place.wav", "sounds/coin.wav",
                                                             "sounds/line1.wav"}));
    const auto oneShots = [&] {
        std::vector<engine::RecordingAudio::Call> out;
        for (const auto& c : audio.calls) {
            if (c.op == "oneshot") out.push_back(c);
        }
        return out;
    }();
    ASSERT_EQ(oneShots.size(), 3u);
    // Calls 0 and 2 come from main and call 1 from quiet.
    EXPECT_EQ(oneShots[0].channel, oneShots[2].channel);
    EXPECT_NE(oneShots[0].channel, oneShots[1].channel);
    EXPECT_FLOAT_EQ(oneShots[1].volume, 0.8f);
    EXPECT_FLOAT_EQ(audio.State(oneShots[1].channel)->volume, 0.1f);

    main->Stop();  // stops everything on the main channel only
    EXPECT_FALSE(main->isPlaying());
    EXPECT_TRUE(quiet->isPlaying());
}

TEST_F(AudioSourceTest, VolumeChangeWhilePlayingReachesTheDevice) {
    engine::AudioSource* music = MakeSource("Music");
    music->clip = "sounds/music.ogg";
    music->Play();
    const auto channel = audio.calls.front().channel;
    music->volume = 0.25f;
    // The test runs a frame before reading the channel, which is when a changed volume must have
    // arrived.
    Frame();
    EXPECT_FLOAT_EQ(audio.State(channel)->volume, 0.25f);
    music->volume = 3.0f;  // clamped
    Frame();
    EXPECT_FLOAT_EQ(audio.State(channel)->volume, 1.0f);
}

TEST_F(AudioSourceTest, DestroyReleasesTheChannel) {
    engine::AudioSource* music = MakeSource("Music");
    music->clip = "sounds/music.ogg";
    music->loop = true;
    music->Play();
    const auto channel = audio.calls.front().channel;
    scene->Destroy(music->gameObject());
    // Destroy is followed by a frame so that the removal has been carried out; after it the
    // released id has no state.
    Frame();
    EXPECT_EQ(audio.State(channel), nullptr);
    EXPECT_EQ(audio.calls.back().op, "destroy");
}

TEST_F(AudioSourceTest, ANewDeviceGetsFreshChannels) {
    engine::AudioSource* music = MakeSource("Music");
    music->clip = "sounds/music.ogg";
    music->Play();
    {
        // This device lives only as long as the block, so a channel id taken from it means nothing
        // afterwards.
        engine::RecordingAudio other;
        engine::AudioDevice::SetCurrent(&other);
        EXPECT_FALSE(music->isPlaying()) << "the old device's channel is not asked";
        music->Play();
        EXPECT_TRUE(music->isPlaying());
        EXPECT_EQ(other.calls.front().op, "create");
        // Must come before the block ends, or the current device would be a pointer to a destroyed
        // object.
        engine::AudioDevice::SetCurrent(&audio);
    }
    // Back on the first device: a channel again, never one of the vanished device's ids.
    music->Stop();
    music->Play();
    EXPECT_TRUE(music->isPlaying());
}

TEST(AudioDeviceTest, NullAudioWhenNoneIsSet) {
    engine::AudioDevice::SetCurrent(nullptr);
    engine::AudioDevice& device = engine::AudioDevice::Current();
    const auto channel = device.CreateChannel();
    // Even a looping clip does not count as playing here: the fallback accepts the calls and stays
    // silent.
    device.Play(channel, "sounds/x.wav", true);
    EXPECT_FALSE(device.IsPlaying(channel));
}

}  // namespace
