// The alpha, colour and fill components: targets, captured colour, clamping, inactive starts,
// node-wide pause and components attached by hand.
#include "platform/CanvasGroup.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"
#include "platform/Text.h"
#include "tween/FloatRoteteBy.h"
#include "tween/OVTweenExtentions.h"
#include "TweenFixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace Orvane::UITween;
using engine::Color;
using tween_test::TweenFixture;

// Time is stepped by hand: a test requests a tween, lets CreationFrame pass so that it starts,
// advances with Frame and reads the target back. Expected values therefore follow from duration
// and curve alone.
class TweenFamily : public TweenFixture {
protected:
    // Makes a new UI node on each call, so two calls in one test give two separate targets.
    engine::GameObject* UIObject() { return UINode()->gameObject(); }
};

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};

// All rows share one timing: halfway nothing may have completed; at the full 0.5 s the callback
// has fired exactly once, the target holds its end value and the tween component has left the
// node.
TEST_F(TweenFamily, EveryMemberWritesItsTargetAndCompletes) {
    struct Case {
        const char* name;
        // Sets up the target, starts the tween with a completion counter, returns a reader.
        std::function<std::function<Color()>(engine::GameObject*, std::function<void()>)> start;
        // Compared whole, so the colour-bearing alpha rows also prove that red or blue survived
        // the fade. Rows that animate a single float, CanvasGroup alpha and fillAmount, report it
        // in the alpha of a black colour.
        Color expected;
    };
    namespace E = OVTweenExtentions;
    const Case cases[] = {
        {"ImageAlpha",
         [](engine::GameObject* go, std::function<void()> done) {
             auto* image = go->AddComponent<engine::Image>();
             image->color = kRed;
             E::SetAlpha(image, 0.25f, 0.5f)->OnComplete(done);
             return std::function<Color()>([image] { return image->color; });
         },
         {1, 0, 0, 0.25f}},
        {"SpriteAlpha",
         [](engine::GameObject* go, std::function<void()> done) {
             auto* sprite = go->AddComponent<engine::SpriteRenderer>();
             sprite->color = kBlue;
             E::SetAlpha(sprite, 0.25f, 0.5f)->OnComplete(done);
             return std::function<Color()>([sprite] { return sprite->color; });
         },
         {0, 0, 1, 0.25f}},
        {"TextAlpha",
         [](engine::GameObject* go, std::function<void()> done) {
             auto* text = go->AddComponent<engine::Text>();
             text->color = kRed;
             E::SetAlpha(text, 0.25f, 0.5f)->OnComplete(done);
             return std::function<Color()>([text] { return text->color; });
         },
         {1, 0, 0, 0.25f}},
        {"CanvasGroupAlpha",
         [](engine::GameObject* go, std::function<void()> done) {
             auto* group = go->AddComponent<engine::CanvasGroup>();
             E::SetAlpha(group, 0.25f, 0.5f)->OnComplete(done);
             return std::function<Color()>([group] { return Color{0, 0, 0, group->alpha}; });
         },
         {0, 0, 0, 0.25f}},
        {"ImageFillAmount",
         [](engine::GameObject* go, std::function<void()> done) {
             auto* image = go->AddComponent<engine::Image>();
             E::FillAmount(image, 0.25f, 0.5f)->OnComplete(done);
             return std::function<Color()>([image] { return Color{0, 0, 0, image->fillAmount()}; });
         },
         {0, 0, 0, 0.25f}},
        {"ImageColor",
         [](engine::GameObject* go, std::function<void()> done) {
             auto* image = go->AddComponent<engine::Image>();
             image->color = kRed;
             E::SetColor(image, kBlue, 0.5f)->OnComplete(done);
             return std::function<Color()>([image] { return image->color; });
         },
         kBlue},
        {"SpriteColor",
         [](engine::GameObject* go, std::function<void()> done) {
             auto* sprite = go->AddComponent<engine::SpriteRenderer>();
             E::SetColor(sprite, kRed, 0.5f)->OnComplete(done);
             return std::function<Color()>([sprite] { return sprite->color; });
         },
         kRed},
        {"TextColor",
         [](engine::GameObject* go, std::function<void()> done) {
             auto* text = go->AddComponent<engine::Text>();
             E::SetColor(text, kBlue, 0.5f)->OnComplete(done);
             return std::function<Color()>([text] { return text->color; });
         },
         kBlue},
        {"FloatRoteteBy (attached by hand)",
         [](engine::GameObject* go, std::function<void()> done) {
             auto* image = go->AddComponent<engine::Image>();
             image->color = kRed;
             auto* tween = go->AddComponent<FloatRoteteBy>();
             // From 1 to 0.25 over 0.5 s. In this mode just the alpha of the Image on the same
             // node changes, as the expected red shows. Unlike the extension calls above, a
             // component added by hand needs its own Play().
             tween->SetTweenParams(AnimationType::Color, 1.0f, 0.25f, 0.5f);
             tween->OnComplete(done)->Play();
             return std::function<Color()>([image] { return image->color; });
         },
         {1, 0, 0, 0.25f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // gtest has already run SetUp once for the test; it is repeated for each row, and the
        // counter is cleared because the rows share one fixture.
        SetUp();
        completed = 0;
        engine::GameObject* go = UIObject();
        const auto read = c.start(go, [this] { ++completed; });
        CreationFrame();
        // Two steps of 0.25 add up to exactly 0.5 in binary, so completion falls on the second
        // step with no rounding slack.
        Frame(0.25);
        EXPECT_EQ(completed, 0);
        Frame(0.25);
        EXPECT_EQ(completed, 1);
        EXPECT_EQ(read(), c.expected);
        EXPECT_TRUE(go->GetComponents<OVTweenComponent>().empty());
    }
}

TEST_F(TweenFamily, AlphaFadeKeepsTheCapturedColour) {
    auto* image = UIObject()->AddComponent<engine::Image>();
    image->color = kRed;
    OVTweenExtentions::SetAlpha(image, 0, 0.35f)->SetEase(Ease::Linear);
    CreationFrame();
    Frame(0.1);
    image->color = kBlue;  // changed by someone else mid-fade
    // The next step writes the whole colour, the red captured at the start with the new alpha, so
    // the blue set in between is lost.
    Frame(0.1);
    EXPECT_EQ(image->color.r, 1);
    EXPECT_EQ(image->color.b, 0);
    Frame(0.15);
    EXPECT_EQ(image->color, (Color{1, 0, 0, 0}));
}

TEST_F(TweenFamily, OvershootingCurveMovesAlphaPastTheEndButStopsColourAtIt) {
    // The middle key lifts the curve to 1.2 at half time. Alpha going from 0 to 0.5 then reads 0.5
    // * 1.2 = 0.6, past its target, while red, green and blue going from 0 to 1 would reach 1.2
    // and are held at 1.
    const engine::AnimationCurve curve{{0, 0, 0, 0}, {0.5f, 1.2f, 0, 0}, {1, 1, 0, 0}};
    engine::GameObject* go = UIObject();
    auto* group = go->AddComponent<engine::CanvasGroup>();
    group->alpha = 0;
    OVTweenExtentions::SetAlpha(group, 0.5f, 1)->SetAnimation(curve);
    auto* image = UIObject()->AddComponent<engine::Image>();
    image->color = Color{0, 0, 0, 1};
    OVTweenExtentions::SetColor(image, Color{1, 1, 1, 1}, 1)->SetAnimation(curve);
    CreationFrame();
    Frame(0.5);
    EXPECT_FLOAT_EQ(group->alpha, 0.6f);
    EXPECT_EQ(image->color, (Color{1, 1, 1, 1}));
}

// A fill or group tween requested on an inactive node is not queued: activating the node later
// does not start it. The TextAlpha in AttachedByHandAndPlayedLater behaves the other way and waits
// for the node to show.
TEST_F(TweenFamily, GroupAndFillTweensOnAnInactiveNodeNeverStart) {
    engine::GameObject* go = UIObject();
    auto* image = go->AddComponent<engine::Image>();
    auto* group = go->AddComponent<engine::CanvasGroup>();
    image->set_fillAmount(0);
    go->SetActive(false);
    ImageFillAmount* fill = OVTweenExtentions::FillAmount(image, 1, 0.5f);
    CanvasGroupAlpha* fade = OVTweenExtentions::SetAlpha(group, 0, 0.5f);
    CreationFrame();
    go->SetActive(true);
    Frames(60);
    EXPECT_FALSE(fill->isPlaying);
    EXPECT_FALSE(fade->isPlaying);
    EXPECT_EQ(image->fillAmount(), 0);
    EXPECT_EQ(group->alpha, 1);
    EXPECT_EQ(go->GetComponents<OVTweenComponent>().size(), 2u);  // idle, still attached
    fill->Play();  // asked again on the shown node, it runs
    CreationFrame();
    Frame(0.5);
    EXPECT_EQ(image->fillAmount(), 1);
}

TEST_F(TweenFamily, NodeWidePauseAndResumeReachEveryKind) {
    engine::GameObject* go = UIObject();
    auto* image = go->AddComponent<engine::Image>();
    image->color = kRed;
    engine::Transform* t = go->transform();
    OVTweenExtentions::LocalPosition(t, {10, 0, 0}, 1)->SetEase(Ease::Linear);
    OVTweenExtentions::LocalScale(t, {3, 3, 3}, 1)->SetEase(Ease::Linear);
    OVTweenExtentions::SetAlpha(image, 0, 1)->SetEase(Ease::Linear);
    CreationFrame();
    // Halfway through the 1 s linear tweens x is 10 * 0.5 = 5, scale is 1 + (3 - 1) * 0.5 = 2 and
    // alpha is 1 - 0.5 = 0.5. The paused frames must leave these as they are.
    Frame(0.5);
    OVTweenExtentions::Pause(image);  // any component of the node names the node
    Frames(30);
    EXPECT_FLOAT_EQ(t->localPosition().x, 5);
    EXPECT_FLOAT_EQ(t->localScale().x, 2);
    EXPECT_FLOAT_EQ(image->color.a, 0.5f);
    OVTweenExtentions::Resume(go);
    // Paused time does not count: the remaining 0.5 s is just enough to finish.
    Frame(0.5);
    EXPECT_EQ(t->localPosition().x, 10);
    EXPECT_EQ(t->localScale().x, 3);
    EXPECT_EQ(image->color.a, 0);
}

// Start and target are both 1, yet the callback waits for the full 0.3 s, so callers can use the
// delay even when nothing visibly changes.
TEST_F(TweenFamily, ScaleTweenToTheCurrentValueStillRunsItsTime) {
    engine::Transform* t = Node();
    OVTweenExtentions::LocalScale(t, {1, 1, 1}, 0.3f)->OnComplete([this] { ++completed; });
    CreationFrame();
    Frame(0.2);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(t->localScale(), engine::Vector3::one());
    Frame(0.1);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenFamily, RemovedTargetComponentDropsTheTweenWithoutCallbacks) {
    engine::GameObject* go = UIObject();
    auto* image = go->AddComponent<engine::Image>();
    ImageAlpha* fade = OVTweenExtentions::SetAlpha(image, 0, 1);
    fade->OnComplete([this] { ++completed; });
    CreationFrame();
    Frame(0.25);
    // Losing its target ends the tween: its component leaves the surviving node and OnComplete
    // stays silent, so code waiting on that callback is not told. The fade pointer must not be
    // used from here on.
    scene->Destroy(image);  // the node stays, its image goes
    Frames(90);
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(go->GetComponents<OVTweenComponent>().empty());
}

TEST_F(TweenFamily, AttachedByHandAndPlayedLater) {
    // An authored component: values set as fields, started when the screen shows.
    engine::GameObject* go = UIObject();
    auto* text = go->AddComponent<engine::Text>();
    text->color = kBlue;
    auto* pulse = go->AddComponent<TextAlpha>();
    pulse->fromValue = 1;
    pulse->toValue = 0;
    pulse->duration = 0.5f;
    pulse->easeType = Ease::Linear;
    // PingPong runs 1 to 0 in the first 0.5 s, then back from 0 to 1: alpha is 0.5 on the way down
    // at 0.25 s and 0.5 again on the way up at 0.75 s.
    pulse->SetLoop(-1, LoopType::PingPong);
    go->SetActive(false);
    pulse->Play();  // on a hidden screen: starts once it is shown
    Frames(10);
    EXPECT_FALSE(pulse->isPlaying);
    go->SetActive(true);
    CreationFrame();
    Frame(0.25);
    EXPECT_EQ(text->color, (Color{0, 0, 1, 0.5f}));
    Frame(0.25);
    Frame(0.25);  // on its way back up
    EXPECT_EQ(text->color, (Color{0, 0, 1, 0.5f}));
    // Turning round swaps the fields themselves, so fromValue, set to 1 above, now reads 0. Code
    // reading them mid-loop sees the current direction, not the authored one.
    EXPECT_EQ(pulse->fromValue, 0);
}

}  // namespace
