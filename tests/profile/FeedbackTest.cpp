// Feedback reaching the audio and device layers: effect sounds by switch, haptic waveforms by API
// level, the music channel and the block-break effect choice.
#include "ProfileFixture.h"

#include "profile/AudioController.h"
#include "profile/BackgroundMusic.h"
#include "profile/OrvaneFeedbacks.h"
#include "profile/UIFeedback.h"

#include "platform/Random.h"

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

using Orvane::AudioController;
using Orvane::BackgroundMusic;
using Orvane::ProfileManager;
using Orvane::UIFeedback;
using Orvane::HapticFeedback::FeedbackType;
using Orvane::HapticFeedback::HapticFeedbackGenerator;

namespace {

class FeedbackTest : public profile_test::ProfileFixture {
protected:
    void SetUp() override {
        ProfileFixture::SetUp();
        // Set before the components are added, because the haptic generator takes its API level,
        // here 33, from this text when it is enabled.
        device.operatingSystem = "Android OS 13 / API-33 (TP1A.220624.014)";
        host = scene->CreateGameObject("Controller");
        profile = host->AddComponent<ProfileManager>();
        audioController = host->AddComponent<AudioController>();
        feedback = host->AddComponent<UIFeedback>();
        Frame();
        // Calls made while the components start are dropped, so that each test counts only its
        // own.
        audio.calls.clear();
        device.calls.clear();
    }
    // Picks the clips of one-shot plays in call order, so stops and other audio calls do not
    // disturb a comparison.
    std::vector<std::string> OneShots() const {
        std::vector<std::string> out;
        for (const auto& c : audio.calls)
            if (c.op == "oneshot") out.push_back(c.clip);
        return out;
    }

    engine::GameObject* host = nullptr;
    ProfileManager* profile = nullptr;
    AudioController* audioController = nullptr;
    UIFeedback* feedback = nullptr;
};

TEST_F(FeedbackTest, EffectsPlayTheirClipAndALightPulse) {
    struct Case {
        const char* name;
        std::function<void()> effect;
        std::string clip;
        bool pulses;
    };
    // A lambda cannot capture a class member by name, so local copies of the pointers are captured
    // by value.
    UIFeedback* f = feedback;
    AudioController* a = audioController;
    const Case cases[] = {
        {"button", [f] { f->PlayButtonPressEffect(); }, a->btnPressSound, true},
        {"pick", [f] { f->PlayBlockShapePickEffect(); }, a->blockPickSound, true},
        {"place", [f] { f->PlayBlockShapePlaceEffect(); }, a->blockPlaceSound, true},
        {"reset", [f] { f->PlayBlockShapeResetEffect(); }, a->blockResetSound, true},
        {"boomerang", [f] { f->PlayBoomerangMovingEffect(); }, a->boomerangSound, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        audio.calls.clear();
        device.calls.clear();
        c.effect();
        EXPECT_EQ(OneShots(), std::vector<std::string>{c.clip});
        const auto pulses = device.CallsOf("waveform");
        ASSERT_EQ(pulses.size(), c.pulses ? 1u : 0u);
        if (c.pulses) {
            EXPECT_EQ(pulses[0].timings, HapticFeedbackGenerator::Pattern_ImpactLight.timings);
            EXPECT_EQ(pulses[0].amplitudes, HapticFeedbackGenerator::Pattern_ImpactLight.amplitudes);
            // On Android a repeat index of -1 plays the waveform once.
            EXPECT_EQ(pulses[0].repeat, -1);
        }
    }
    feedback->StopAudio();
    EXPECT_EQ(audio.calls.back().op, "stop");
}

TEST_F(FeedbackTest, LineBreakSoundByNumberOfLines) {
    // Pointers to members let the table name a field, which is read from the live controller
    // below. Counts other than 1, 2 and 3 take the fourth sound, so 0 and 7 do too.
    const std::pair<int, std::string AudioController::*> cases[] = {
        {1, &AudioController::lineBreakSound1}, {2, &AudioController::lineBreakSound2},
        {3, &AudioController::lineBreakSound3}, {4, &AudioController::lineBreakSound4},
        {0, &AudioController::lineBreakSound4}, {7, &AudioController::lineBreakSound4},
    };
    for (const auto& [lines, clip] : cases) {
        SCOPED_TRACE(lines);
        audio.calls.clear();
        audioController->PlayLineBreakSound(lines);
        EXPECT_EQ(OneShots(), std::vector<std::string>{audioController->*clip});
    }
}

TEST_F(FeedbackTest, SoundOffSilencesEveryEffectWhileHapticsFollowVibration) {
    profile->ToggleSoundStatus();
    // Drops whatever the switch itself may have caused, so the empty log below speaks for the
    // effects alone.
    audio.calls.clear();
    feedback->PlayButtonPressEffect();
    feedback->PlayBlockShapePlaceEffect();
    audioController->PlayLineBreakSound(2);
    audioController->PlayClipLow(audioController->addCoinsSound);
    feedback->StopAudio();
    // With sound off even StopAudio sends nothing to the audio layer.
    EXPECT_TRUE(audio.calls.empty());
    // The button press and the block placement give one pulse each; the line-break sound and the
    // quiet clip give none.
    EXPECT_EQ(device.CallsOf("waveform").size(), 2u);

    // Sound is still off here, so from this point neither a clip nor a pulse may get through.
    profile->TogglVibrationStatus();
    device.calls.clear();
    feedback->PlayButtonPressEffect();
    feedback->PlayHapticHeavy();
    EXPECT_TRUE(device.calls.empty());

    profile->ToggleSoundStatus();
    feedback->PlayButtonPressEffect();
    // The audio log was last cleared before the silent effects, so the single entry is the press
    // just made.
    EXPECT_EQ(OneShots().size(), 1u) << "sound back on, vibration still off";
    EXPECT_TRUE(device.calls.empty());
}

TEST_F(FeedbackTest, QuietChannelTakesItsVolume) {
    audioController->PlayClipLow(audioController->addCoinsSound);
    // Without a volume argument the quiet channel plays at 0.1.
    EXPECT_FLOAT_EQ(audioController->lowSoundSource->volume, 0.1f);
    audioController->PlayClipLow(audioController->addCoinsSoundChord, 0.4f);
    EXPECT_FLOAT_EQ(audioController->lowSoundSource->volume, 0.4f);
    ASSERT_EQ(OneShots().size(), 2u);
    // Looks up the channel of the last call in the audio layer, to show that the volume got there
    // and was not just stored on the component.
    const auto* low = audio.State(audio.calls.back().channel);
    ASSERT_NE(low, nullptr);
    EXPECT_FLOAT_EQ(low->volume, 0.4f);
    EXPECT_NE(audio.calls.back().channel, 0);
}

TEST_F(FeedbackTest, MissingSoundFilePlaysNothing) {
    audioController->btnPressSound = "sounds/no-such-click.wav";
    // Both streams are captured, so the test does not depend on which of them the log is written
    // to.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    // Pressed twice on purpose: the missing file may be logged only the first time, while the
    // pulse must come both times.
    feedback->PlayButtonPressEffect();
    feedback->PlayButtonPressEffect();
    // Flushes all open output streams, so that buffered log text is in the capture before it is
    // read.
    std::fflush(nullptr);
    const std::string log =
        testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
    EXPECT_TRUE(OneShots().empty());
    const auto first = log.find("no-such-click.wav");
    ASSERT_NE(first, std::string::npos) << "the missing file is named in the log";
    EXPECT_EQ(log.find("no-such-click.wav", first + 1), std::string::npos) << "logged once";
    EXPECT_EQ(device.CallsOf("waveform").size(), 2u) << "the pulse does not depend on the sound";
}

TEST_F(FeedbackTest, ShippedClipsExist) {
    for (const std::string* clip :
         {&audioController->btnPressSound, &audioController->addCoinsSound,
          &audioController->addScoreSoundChord, &audioController->addCoinsSoundChord,
          &audioController->blockPickSound, &audioController->blockPlaceSound,
          &audioController->blockResetSound, &audioController->lineBreakSound1,
          &audioController->lineBreakSound2, &audioController->lineBreakSound3,
          &audioController->lineBreakSound4, &audioController->boomerangSound}) {
        EXPECT_TRUE(AudioController::ClipExists(*clip)) << *clip;
    }
    // Built outside any scene, since only its default clip name is needed.
    BackgroundMusic music;
    EXPECT_TRUE(AudioController::ClipExists(music.BGMusicMain));
}

TEST_F(FeedbackTest, HapticTypesGiveTheirWaveformsWithAmplitudesFromApi26) {
    struct Case {
        FeedbackType type;
        // A null pattern selects the branch below that expects a plain vibrate call instead of a
        // waveform.
        const Orvane::HapticFeedback::Waveform* pattern;  // null: the one-shot selection pulse
    };
    const Case cases[] = {
        {FeedbackType::LightImpact, &HapticFeedbackGenerator::Pattern_ImpactLight},
        {FeedbackType::MediumImpact, &HapticFeedbackGenerator::Pattern_ImpactMedium},
        {FeedbackType::HeavyImpact, &HapticFeedbackGenerator::Pattern_ImpactHeavy},
        {FeedbackType::Success, &HapticFeedbackGenerator::Pattern_Success},
        {FeedbackType::Warning, &HapticFeedbackGenerator::Pattern_Warning},
        {FeedbackType::Failure, &HapticFeedbackGenerator::Pattern_Failure},
        {FeedbackType::Selection, nullptr},
    };
    EXPECT_EQ(HapticFeedbackGenerator::_sdkVersion, 33) << "read from the OS text when enabled";
    // Timings and amplitudes pair up by index, with silence at the even places: 40 ms at 120
    // twice, 80 ms at 255, then 1 ms at 2, with 1 ms gaps between them. Both lists must keep the
    // same length.
    EXPECT_EQ(HapticFeedbackGenerator::Pattern_Failure.timings,
              (std::vector<std::int64_t>{0, 40, 1, 40, 1, 80, 1, 1}));
    EXPECT_EQ(HapticFeedbackGenerator::Pattern_Failure.amplitudes,
              (std::vector<int>{0, 120, 0, 120, 0, 255, 0, 2}));
    // 33 stands above the limit of 26 and 25 just below it; -1 is what the parser gives for an
    // unreadable version, and it is treated like an old one.
    for (int sdk : {33, 25, -1}) {
        // Overwriting the shared static value lets one test cover several API levels without
        // starting the components again.
        HapticFeedbackGenerator::_sdkVersion = sdk;
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "sdk " << sdk << " type " << static_cast<int>(c.type));
            device.calls.clear();
            HapticFeedbackGenerator::Haptic(c.type, true);
            ASSERT_EQ(device.calls.size(), 1u);
            const auto& call = device.calls[0];
            if (!c.pattern) {
                EXPECT_EQ(call.op, "vibrate");
                EXPECT_EQ(call.timings, std::vector<std::int64_t>{1});
                // The selection pulse lasts 1 ms. Its faint amplitude of 2 is used from API 26;
                // below that the call carries 255.
                EXPECT_EQ(call.amplitudes, std::vector<int>{sdk >= 26 ? 2 : 255});
                continue;
            }
            EXPECT_EQ(call.op, "waveform");
            EXPECT_EQ(call.timings, c.pattern->timings);
            // Android takes amplitudes from API 26 on. Below that the same timings go out with an
            // empty amplitude list.
            EXPECT_EQ(call.amplitudes, sdk >= 26 ? c.pattern->amplitudes : std::vector<int>{});
            EXPECT_EQ(call.repeat, -1);
        }
    }
    HapticFeedbackGenerator::AndroidCancelVibrations();
    EXPECT_EQ(device.calls.back().op, "cancelVibration");
}

TEST(HapticSdkVersion, ReadFromTheThreeCharactersAfterTheFirstDash) {
    // The three characters after the first dash must form a number as a whole, spaces aside: "33 "
    // gives 33 and " 9 " gives 9, while "3a1" gives -1 and is not cut down to 3. Text that ends
    // early is still read, as in "API-34", but no dash or no digits gives -1.
    const std::pair<const char*, int> cases[] = {
        {"Android OS 13 / API-33 (TP1A)", 33},
        {"Android OS 7.1 / API-25 (N)", 25},
        {"Android OS 14 / API-34", 34},
        {"API-101x", 101},
        {"API- 9 (x)", 9},
        {"Linux 6.1 Debian", -1},
        {"Test OS", -1},
        {"API-ab", -1},
        {"API-", -1},
        {"x-3a1", -1},
        {"", -1},
    };
    for (const auto& [os, sdk] : cases) {
        SCOPED_TRACE(os);
        EXPECT_EQ(HapticFeedbackGenerator::ParseSdkVersion(os), sdk);
    }
}

// Adds no components of its own, because a test may have to write to the store before the profile
// manager starts.
class BackgroundMusicTest : public profile_test::ProfileFixture {};

TEST_F(BackgroundMusicTest, StartsLoopingOneSecondAfterStartAndFollowsTheMusicSwitch) {
    auto* host = scene->CreateGameObject("Controller");
    ProfileManager* profile = host->AddComponent<ProfileManager>();
    BackgroundMusic* music = scene->CreateGameObject("Music")->AddComponent<BackgroundMusic>();
    Frame();
    // The checks at 0.9 s and 1.1 s lie on either side of the one-second delay.
    Seconds(0.9);
    EXPECT_FALSE(music->CurrentAudioSource->isPlaying());
    Seconds(0.2);
    ASSERT_TRUE(music->CurrentAudioSource->isPlaying());
    EXPECT_EQ(music->CurrentAudioSource->clip, music->BGMusicMain);
    EXPECT_TRUE(music->CurrentAudioSource->loop);

    profile->ToggleMusicStatus();
    EXPECT_FALSE(music->CurrentAudioSource->isPlaying());
    // Switching music off pauses the source instead of stopping it; switching it on again sends a
    // new play, which must still loop.
    EXPECT_EQ(audio.calls.back().op, "pause");
    profile->ToggleMusicStatus();
    EXPECT_TRUE(music->CurrentAudioSource->isPlaying());
    EXPECT_EQ(audio.calls.back().op, "play");
    EXPECT_TRUE(audio.calls.back().loop);
}

TEST_F(BackgroundMusicTest, StaysSilentWhenMusicIsOffAtStart) {
    // The stored value runs opposite to its key: 1 means that music is off. It has to be written
    // before the profile manager is added.
    store.SetInt("isMusicEnabled", 1);
    scene->CreateGameObject("Controller")->AddComponent<ProfileManager>();
    BackgroundMusic* music = scene->CreateGameObject("Music")->AddComponent<BackgroundMusic>();
    // Runs well past the one-second delay, so a start that ignored the switch would be seen.
    Seconds(2);
    EXPECT_FALSE(music->CurrentAudioSource->isPlaying());
    EXPECT_TRUE(audio.PlayedClips().empty());
}

TEST_F(BackgroundMusicTest, BlockBreakEffectIsDrawnFromTheList) {
    auto* fx = scene->CreateGameObject("Fx")->AddComponent<Orvane::Feedbacks::OrvaneFeedbacks>();
    fx->PrepareBlockBreakEffect();
    // An empty list must leave the choice empty instead of drawing an index from no entries.
    EXPECT_TRUE(fx->currentBlockBreakEffect.empty()) << "nothing to choose from";
    fx->m_BlockBreakEffects = {"BreakA", "BreakB", "BreakC"};
    // A fixed seed makes the sixty draws the same on every run, so the test cannot fail now and
    // then because one of the three names never came up.
    engine::Random::SetSeed(7);
    std::vector<std::string> seen;
    for (int i = 0; i < 60; ++i) {
        fx->PrepareBlockBreakEffect();
        if (std::find(seen.begin(), seen.end(), fx->currentBlockBreakEffect) == seen.end())
            seen.push_back(fx->currentBlockBreakEffect);
    }
    // Names are collected in the order they were first drawn. Sorting matches them to the list,
    // which is already in alphabetical order, and equality also rules out any name from outside
    // it.
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, fx->m_BlockBreakEffects);
    // The generator is shared, so it is seeded from the clock again to keep the fixed sequence out
    // of later tests.
    engine::Random::SeedFromClock();
}

}  // namespace
