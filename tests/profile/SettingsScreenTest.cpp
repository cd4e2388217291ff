// The settings screen's actions through the recording device, the switch controls behind the
// input gate, the button press animation and the screen-fitting components.
#include "ProfileFixture.h"

#include "platform/Animator.h"
#include "platform/Application.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/Slider.h"
#include "profile/AudioController.h"
#include "profile/ButtonAnimation.h"
#include "profile/CanvasSafeAreaHandler.h"
#include "profile/CanvasScaleHandler.h"
#include "profile/InputManager.h"
#include "profile/NotificationButton.h"
#include "profile/SafeArea.h"
#include "profile/SettingsScreen.h"
#include "profile/SoundButton.h"
#include "profile/SoundToggle.h"
#include "profile/UIFeedback.h"
#include "profile/VibrationToggle.h"

#include <string>

using namespace Orvane;

namespace {

// Each test calls the screen's handlers, or a control's, directly and then reads what reached the
// recording device, the played clips and the profile. A press takes the input gate's lock, so
// OpenGate() follows each one; without it the next press in the same test would be refused and its
// checks would prove nothing.
class SettingsScreenTest : public profile_test::ProfileFixture {
protected:
    void SetUp() override {
        ProfileFixture::SetUp();
        // The name holds a space and the characters that have a meaning in a URL, so the support
        // mail test can tell an escaped name from one pasted in raw.
        device.deviceName = "Pixel 7 & Co #1?";
        device.appVersion = "1.4.2";
        device.operatingSystem = "Android OS 13 / API-33";
        auto* host = scene->CreateGameObject("Controller");
        profile = host->AddComponent<ProfileManager>();
        host->AddComponent<AudioController>();
        host->AddComponent<UIFeedback>();
        // The scope stays open until SetUp ends, so supportButton is already assigned when it
        // closes. Tests run Frame() themselves, which leaves room to change the settings or the
        // navigation callbacks first.
        engine::Scene::BuildScope build(*scene);
        screenObject = scene->CreateUIObject("Settings");
        screen = screenObject->AddComponent<SettingsScreen>();
        screen->supportButton = scene->CreateUIObject("Support", screenObject->transform());
    }
    void TearDown() override {
        // The pause is application-wide state that outlives the fixture. Resetting it here keeps a
        // test that ends while paused from handing the pause on to the next one.
        engine::Application::SetPaused(false);
        ProfileFixture::TearDown();
    }
    // Counts each clip played since the recording was last cleared, whatever caused it. A test
    // that wants only its own presses clears audio.calls first.
    size_t Clicks() const { return audio.PlayedClips().size(); }
    // Presses in one test run back to back; the gate's 0.25 s lock is opened between them.
    static void OpenGate() {
        // Opening the gate directly costs no test time, so the Seconds() calls measure only the
        // delay under test. Without an InputManager this does nothing.
        if (InputManager* gate = InputManager::Instance()) gate->EnableTouch();
    }

    ProfileManager* profile = nullptr;
    engine::GameObject* screenObject = nullptr;
    SettingsScreen* screen = nullptr;
};

TEST_F(SettingsScreenTest, SupportMailCarriesTheDeviceValuesEscapedInItsUrl) {
    Frame();
    screen->OnSupportButtonPressed();
    OpenGate();
    const auto mails = device.CallsOf("mail");
    // An assertion and not an expectation, because the lines below index into mails[0].
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0].args[0], profile->GetAppSettings().supportEmailAddress);
    // The version follows the text with no space between them. The subject and body arguments are
    // the plain strings; only the fourth argument holds the escaped URL.
    EXPECT_EQ(mails[0].args[1], "Hello Tessmoor1.4.2");
    EXPECT_EQ(mails[0].args[2],
              "\r\nDevice:Pixel 7 & Co #1?\r\nSystem:Android OS 13 / API-33\r\n");
    const std::string& url = mails[0].args[3];
    // The device name's '&', '#' and '?' must not end the body or start another field.
    EXPECT_EQ(url.find('#'), std::string::npos) << url;
    EXPECT_EQ(url.find(' '), std::string::npos) << url;
    // The '&' that starts the body field must also be the last one. A raw '&' from the device name
    // would come later in the body, so rfind would return a larger position than find.
    EXPECT_EQ(url.find("&body="), url.rfind('&')) << url;
    // Percent-encoded, ':' is %3A, a space %20, '&' %26, '#' %23, '?' %3F and the CR LF line end
    // %0D%0A.
    EXPECT_NE(url.find("Device%3APixel%207%20%26%20Co%20%231%3F%0D%0A"), std::string::npos) << url;
    EXPECT_EQ(Clicks(), 1u) << "the press feedback";
}

TEST_F(SettingsScreenTest, ShareOpensOneChooserUntilTheAppHasTheFocusAgain) {
    Frame();
    screen->OnShareButtonPressed();
    OpenGate();
    // OpenGate() has run, so the gate lets this press through; it is the share still in progress
    // that holds it back, and isProcessing is still true below.
    screen->OnShareButtonPressed();  // second quick press
    OpenGate();
    auto shares = device.CallsOf("share");
    ASSERT_EQ(shares.size(), 1u);
    EXPECT_EQ(shares[0].args[0], "I'm Playing Tessmoor, Free Download and Play it Now.");
    EXPECT_EQ(shares[0].args[1], std::string("I'm Playing Tessmoor, Free Download and Play it "
                                             "Now. Link: ") +
                                     profile->GetAppSettings().storeURL);
    EXPECT_EQ(shares[0].args[2], "Share your high score");
    EXPECT_TRUE(screen->isProcessing);

    engine::Application::SetPaused(true);  // the chooser covers the game
    // Frames alone must not end the wait: while the application is paused the next press still
    // opens no second chooser.
    Frames(5);
    screen->OnShareButtonPressed();
    OpenGate();
    EXPECT_EQ(device.CallsOf("share").size(), 1u);
    engine::Application::SetPaused(false);
    // One frame after the pause ends is enough for the wait to finish and clear isProcessing. The
    // recorded calls add up over the test, so the next share makes two.
    Frame();
    EXPECT_FALSE(screen->isProcessing);
    screen->OnShareButtonPressed();
    OpenGate();
    EXPECT_EQ(device.CallsOf("share").size(), 2u);
}

TEST_F(SettingsScreenTest, HidingTheScreenDuringAShareDoesNotBlockTheNextOne) {
    Frame();
    screen->OnShareButtonPressed();
    OpenGate();
    engine::Application::SetPaused(true);
    // A frame passes with the chooser open, so the wait is under way when the screen is hidden.
    Frame();
    screenObject->SetActive(false);  // its wait stops with it
    engine::Application::SetPaused(false);
    Frames(2);
    // The stopped wait can no longer clear isProcessing after the pause. If hiding or showing the
    // screen left the flag set, the press below would be ignored and the count would stay at 1.
    screenObject->SetActive(true);
    screen->OnShareButtonPressed();
    OpenGate();
    EXPECT_EQ(device.CallsOf("share").size(), 2u);
}

TEST_F(SettingsScreenTest, PrivacyPolicyOpensAfterAFifthOfASecondAndOnlyForWebAddresses) {
    Frame();
    screen->OnPrivacyPolicyButtonPressed();
    OpenGate();
    // The two steps bracket the 0.2 s delay: nothing has opened at 0.15 s, and the address has
    // opened by 0.25 s.
    Seconds(0.15);
    EXPECT_TRUE(device.CallsOf("url").empty());
    Seconds(0.1);
    auto urls = device.CallsOf("url");
    ASSERT_EQ(urls.size(), 1u);
    EXPECT_EQ(urls[0].args[0], profile->GetAppSettings().privacyPolicyURL);

    profile->appSettings->privacyPolicyURL = "file:///etc/passwd";
    screen->OnPrivacyPolicyButtonPressed();
    OpenGate();
    // Waits past the 0.2 s delay, so a late opening would be seen. The one recorded call is still
    // that of the first press.
    Seconds(0.3);
    EXPECT_EQ(device.CallsOf("url").size(), 1u);
}

TEST_F(SettingsScreenTest, RefusedInputGateMakesEveryButtonANoOp) {
    Frame();
    // This lock has no timed release, unlike the one a press takes, so all six handlers below meet
    // a closed gate.
    InputManager::Instance()->DisableTouch();
    bool navigated = false;
    // These callbacks only raise a flag. No close callback is set, so a close press that got
    // through would hide the screen, which the activeSelf() check would notice.
    screen->navigation.openAppReview = [&] { navigated = true; };
    screen->navigation.showLanguageScreen = [&] { navigated = true; };
    screen->OnSupportButtonPressed();
    screen->OnShareButtonPressed();
    screen->OnPrivacyPolicyButtonPressed();
    screen->OnAppReviewButtonPressed();
    screen->OnSelectLanguageButtonPressed();
    screen->OnCloseButtonPressed();
    // Half a second outlasts both the 0.25 s press lock and the 0.2 s delay of the privacy policy,
    // so neither a release nor a delayed opening can slip past the checks.
    Seconds(0.5);
    EXPECT_FALSE(InputManager::isTouchAvailable) << "a lock without release stays";
    EXPECT_FALSE(navigated);
    EXPECT_TRUE(device.calls.empty());
    EXPECT_EQ(Clicks(), 0u);
    EXPECT_TRUE(screenObject->activeSelf());
}

TEST_F(SettingsScreenTest, NavigationButtons) {
    // One string collects all callbacks, so it checks their order as well as their number: the
    // theme button must close this screen before it shows the themes.
    std::string order;
    screen->navigation.close = [&] { order += "close "; };
    screen->navigation.showThemeScreen = [&] { order += "themes "; };
    screen->navigation.openAppReview = [&] { order += "review "; };
    screen->navigation.showConsentDialogue = [&] { order += "consent "; };
    Frame();
    screen->OnSelectThemeButtonPressed();
    OpenGate();
    screen->OnAppReviewButtonPressed();
    OpenGate();
    screen->OnDataSettingsButtonPressed();
    OpenGate();
    EXPECT_EQ(order, "close themes review consent ");
    // Without a close callback the screen falls back to deactivating its own object.
    screen->navigation.close = nullptr;
    screen->OnCloseButtonPressed();
    OpenGate();
    EXPECT_FALSE(screenObject->activeSelf());
}

TEST_F(SettingsScreenTest, SupportButtonFollowsTheRecord) {
    AppSettings settings;
    settings.enableSupportURL = false;
    // The record is replaced before the first frame, so the screen meets the disabled setting when
    // it starts.
    profile->appSettings = settings;
    Frame();
    EXPECT_FALSE(screen->supportButton->activeSelf());
}

TEST_F(SettingsScreenTest, SwitchControlsFlipTheProfileAndShowItsState) {
    // A sprite with only a path and no file behind it is enough, since the checks tell the images
    // apart by path.
    auto sprite = [](const char* path) {
        auto s = std::make_shared<engine::Sprite>();
        s->path = path;
        return engine::SpriteHandle(s);
    };
    SoundToggle* soundToggle = nullptr;
    VibrationToggle* vibrationToggle = nullptr;
    SoundButton* soundButton = nullptr;
    NotificationButton* notificationButton = nullptr;
    {
        engine::Scene::BuildScope build(*scene);
        auto* a = scene->CreateUIObject("SoundToggle");
        a->AddComponent<engine::Slider>();
        a->AddComponent<engine::Button>();
        soundToggle = a->AddComponent<SoundToggle>();
        auto* b = scene->CreateUIObject("VibrationToggle");
        b->AddComponent<engine::Button>();
        // Here the slider sits on a child, while SoundToggle has it on its own object; thisSlider
        // must be found in both layouts.
        scene->CreateUIObject("Slider", b->transform())->AddComponent<engine::Slider>();
        vibrationToggle = b->AddComponent<VibrationToggle>();
        auto* c = scene->CreateUIObject("SoundButton");
        c->AddComponent<engine::Image>();
        c->AddComponent<engine::Button>();
        soundButton = c->AddComponent<SoundButton>();
        soundButton->soundOnSprite = sprite("on.png");
        soundButton->soundOffSprite = sprite("off.png");
        auto* d = scene->CreateUIObject("NotificationButton");
        d->AddComponent<engine::Image>();
        notificationButton = d->AddComponent<NotificationButton>();
        notificationButton->notificationOnSprite = sprite("n-on.png");
        notificationButton->notificationOffSprite = sprite("n-off.png");
    }
    Frame();
    EXPECT_FLOAT_EQ(soundToggle->thisSlider->value(), 1);
    EXPECT_FLOAT_EQ(vibrationToggle->thisSlider->value(), 1);
    EXPECT_EQ(soundButton->thisImage->sprite->path, "on.png");

    // No frame runs between the press and the checks, so the profile and the controls must change
    // within the press itself. SoundButton was not pressed, yet its image must change too.
    soundToggle->thisButton->Press();  // sound and music together
    OpenGate();
    EXPECT_FALSE(profile->isSoundEnabled);
    EXPECT_FALSE(profile->isMusicEnabled);
    EXPECT_FLOAT_EQ(soundToggle->thisSlider->value(), 0);
    EXPECT_EQ(soundButton->thisImage->sprite->path, "off.png") << "follows the event";

    vibrationToggle->thisButton->Press();
    OpenGate();
    EXPECT_FALSE(profile->isVibrationEnabled);
    EXPECT_FLOAT_EQ(vibrationToggle->thisSlider->value(), 0);

    // Both flags are off at this point, so sound on with music still off shows that this button
    // flips sound only.
    soundButton->OnPress();  // sound alone
    OpenGate();
    EXPECT_TRUE(profile->isSoundEnabled);
    EXPECT_FALSE(profile->isMusicEnabled);

    notificationButton->OnPress();
    OpenGate();
    EXPECT_FALSE(profile->isNotificationEnabled);
    EXPECT_EQ(notificationButton->thisImage->sprite->path, "n-off.png");
    // The stored number is 1 although the flag has just become false, so it is not a plain copy of
    // the flag. The default of -1 would reveal a key that was never written.
    EXPECT_EQ(store.GetInt("isNotificationEnabled", -1), 1);

    // Behind a closed gate nothing changes.
    InputManager::Instance()->DisableTouch();
    // Sound is on here, so a press that got through the gate would turn it off.
    soundToggle->OnPress();
    OpenGate();
    EXPECT_TRUE(profile->isSoundEnabled);
}

TEST_F(SettingsScreenTest, ButtonAnimationTriggersPressAndGivesFeedback) {
    ButtonAnimation* animated = nullptr;
    ButtonAnimation* plain = nullptr;
    engine::Animator* animator = nullptr;
    {
        engine::Scene::BuildScope build(*scene);
        auto* a = scene->CreateUIObject("Animated");
        a->AddComponent<engine::Button>();
        animator = a->AddComponent<engine::Animator>();
        animator->AddState("Idle");
        animator->AddState("Pressed");
        // "Press" is the trigger and "Pressed" the state it leads to.
        animator->AddTransition("Press", "Pressed");
        animated = a->AddComponent<ButtonAnimation>();
        // This button has no Animator, so doAnimate turns out false; its press must still give the
        // same feedback.
        auto* b = scene->CreateUIObject("Plain");
        b->AddComponent<engine::Button>();
        plain = b->AddComponent<ButtonAnimation>();
    }
    Frame();
    EXPECT_TRUE(animated->doAnimate);
    EXPECT_FALSE(plain->doAnimate);
    audio.calls.clear();
    animated->thisButton->Press();
    OpenGate();
    plain->thisButton->Press();
    OpenGate();
    // The animator's state is read only after a frame has run. The sound and the waveform count
    // once for each button, which makes two of each.
    Frame();
    EXPECT_TRUE(animator->IsInState("Pressed"));
    EXPECT_EQ(Clicks(), 2u);
    EXPECT_EQ(device.CallsOf("waveform").size(), 2u);
}

TEST_F(SettingsScreenTest, ScreenFitting) {
    device.displaySize = {1080, 2400};
    device.safeArea = {0, 60, 1080, 2240};  // 100 px notch at the top, 60 px bar at the bottom
    engine::GameObject* go = scene->CreateUIObject("Safe");
    go->AddComponent<SafeArea>();
    // The y values count from the bottom: the area starts at 60 and ends at 60 + 2240 = 2300, so
    // the anchors are 60 / 2400 = 0.025 and 2300 / 2400, about 0.958. No frame runs in between, so
    // adding the component must already set them.
    auto* rect = go->rectTransform();
    EXPECT_FLOAT_EQ(rect->anchorMin.x, 0);
    EXPECT_FLOAT_EQ(rect->anchorMin.y, 60.0f / 2400);
    EXPECT_FLOAT_EQ(rect->anchorMax.x, 1);
    EXPECT_FLOAT_EQ(rect->anchorMax.y, 2300.0f / 2400);

    struct Case {
        engine::Rect safe;
        bool moves;
    };
    // What matters is the inset at the top. The first area ends at 2300 of 2400 and leaves 100 px,
    // so the rectangle moves; the other two end at 2400, and the 60 px at the bottom of the third
    // must not move it.
    for (const Case& c : {Case{{0, 60, 1080, 2240}, true}, Case{{0, 0, 1080, 2400}, false},
                          Case{{0, 60, 1080, 2340}, false}}) {
        SCOPED_TRACE(c.safe.height);
        device.safeArea = c.safe;
        engine::Scene::BuildScope build(*scene);
        auto* h = scene->CreateUIObject("Top");
        h->rectTransform()->anchoredPosition = {5, 5};
        h->rectTransform()->sizeDelta = {50, 50};
        auto* handler = h->AddComponent<CanvasSafeAreaHandler>();
        handler->offsetMin = {0, 0};
        handler->offsetMax = {0, -100};
        handler->Apply();
        if (c.moves) {
            // The size is offsetMax minus offsetMin, so y is -100 - 0 = -100. With the pivot in
            // the middle the position is half of that, -50.
            EXPECT_FLOAT_EQ(h->rectTransform()->sizeDelta.y, -100);
            EXPECT_FLOAT_EQ(h->rectTransform()->anchoredPosition.y, -50);
        } else {
            // Without a top inset, Apply() must leave the size of 50 and the position of 5 set
            // above.
            EXPECT_FLOAT_EQ(h->rectTransform()->sizeDelta.y, 50);
            EXPECT_FLOAT_EQ(h->rectTransform()->anchoredPosition.y, 5);
        }
    }

    EXPECT_FLOAT_EQ(CanvasScaleHandler::MatchFor(1080, 1920), 0.5f);  // 16:9 is 1.78
    EXPECT_FLOAT_EQ(CanvasScaleHandler::MatchFor(1536, 2048), 1.0f);  // 4:3 is 1.33
    // Landscape gives the same 0.5 as 16:9. That fits the longer side over the shorter, 2.22, and
    // not height over width, which would be 0.45.
    EXPECT_FLOAT_EQ(CanvasScaleHandler::MatchFor(2400, 1080), 0.5f);
    device.displaySize = {1536, 2048};
    auto* canvas = scene->CreateUIObject("Canvas");
    auto* scaler = canvas->AddComponent<engine::CanvasScaler>();
    // The display size and the scaler are in place before the handler is added, because the result
    // is read at once with no frame between.
    canvas->AddComponent<CanvasScaleHandler>();
    EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight, 1.0f);
}

}  // namespace
