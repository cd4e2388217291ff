// Eased progress against the mathematical definitions, and the unclamped or clamped interpolation.
#include "platform/AnimationCurve.h"
#include "tween/FloatTweener.h"
#include "tween/ImageColor.h"
#include "tween/OVTweenUtility.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using Orvane::UITween::Ease;
using Orvane::UITween::FloatTweener;
using Orvane::UITween::OVTweenUtility;

// Checks easing by calling GetLerpT and GetValue directly on tweeners without a node, so no scene
// or frame is involved. GetLerpT turns elapsed seconds into eased progress from the duration, ease
// type and curve; GetValue turns progress into a value between the two ends given to SetValues.
// The cubes written out here give expected values that do not depend on the code under test.
float Cube(float p) { return p * p * p; }
// The cube mirrored in time and value: 0.25 gives 1 - 0.421875 = 0.578125, ahead of linear
// progress.
float CubeOut(float p) { return 1 - (1 - p) * (1 - p) * (1 - p); }

// A curve that rises to 1.2 at 0.5 and comes back to 1 (flat tangents).
engine::AnimationCurve Overshoot() {
    return engine::AnimationCurve{{0, 0, 0, 0}, {0.5f, 1.2f, 0, 0}, {1, 1, 0, 0}};
}

TEST(TweenEase, EveryEaseMatchesItsDefinitionAtStartMiddleAndEnd) {
    struct Case {
        const char* name;
        Ease ease;
        float p;
        float expected;
    };
    const Case cases[] = {
        {"Linear start", Ease::Linear, 0, 0},
        {"Linear quarter", Ease::Linear, 0.25f, 0.25f},
        {"Linear middle", Ease::Linear, 0.5f, 0.5f},
        {"Linear end", Ease::Linear, 1, 1},
        {"EaseIn start", Ease::EaseIn, 0, 0},
        {"EaseIn quarter", Ease::EaseIn, 0.25f, Cube(0.25f)},
        {"EaseIn middle", Ease::EaseIn, 0.5f, 0.125f},
        {"EaseIn end", Ease::EaseIn, 1, 1},
        {"EaseOut start", Ease::EaseOut, 0, 0},
        {"EaseOut quarter", Ease::EaseOut, 0.25f, CubeOut(0.25f)},
        {"EaseOut middle", Ease::EaseOut, 0.5f, 0.875f},
        {"EaseOut end", Ease::EaseOut, 1, 1},
        {"Custom start", Ease::Custom, 0, 0},
        {"Custom middle (overshoots)", Ease::Custom, 0.5f, 1.2f},
        {"Custom end", Ease::Custom, 1, 1},
        {"unknown ease is linear", static_cast<Ease>(7), 0.3f, 0.3f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FloatTweener tween;  // detached: only the maths is used
        // A duration other than 1 shows that elapsed time is divided by it: progress 0.25 is
        // passed as 0.5 seconds.
        tween.duration = 2;
        tween.easeType = c.ease;
        // Set for every case, so the other eases must ignore it: Linear at 0.5 has to give 0.5,
        // not the curve's 1.2.
        tween.animationCurve = Overshoot();
        EXPECT_NEAR(tween.GetLerpT(c.p * 2), c.expected, 1e-6f);
    }
}

TEST(TweenEase, EndsAreExactAndTimeIsClampedToTheDuration) {
    FloatTweener tween;
    tween.duration = 0.35f;
    for (Ease ease : {Ease::Linear, Ease::EaseIn, Ease::EaseOut}) {
        SCOPED_TRACE(static_cast<int>(ease));
        tween.easeType = ease;
        EXPECT_EQ(tween.GetLerpT(0), 0.0f);
        // Compared exactly, since a result just short of 1 would leave a finished tween slightly
        // off its end value.
        EXPECT_EQ(tween.GetLerpT(0.35f), 1.0f);
        EXPECT_EQ(tween.GetLerpT(5), 1.0f);  // past the end of the pass
    }
    tween.duration = 0;  // a zero-length pass is complete at once
    // Dividing zero elapsed time by a zero duration would give NaN, so this case needs its own
    // answer.
    EXPECT_EQ(tween.GetLerpT(0), 1.0f);
}

TEST(TweenEase, UtilityFormulasAndCustomWithoutCurve) {
    for (float t : {0.0f, 0.1f, 0.5f, 0.9f, 1.0f}) {
        SCOPED_TRACE(t);
        EXPECT_FLOAT_EQ(OVTweenUtility::EaseIn(t), std::pow(t, 3.0f));
        EXPECT_FLOAT_EQ(OVTweenUtility::EaseOut(t), 1 - std::pow(1 - t, 3.0f));
    }
    FloatTweener tween;
    tween.easeType = Ease::Custom;  // no curve set: moves linearly instead of standing still
    // No duration is set either, so getting 0.4 back also relies on a default of one second.
    EXPECT_FLOAT_EQ(tween.GetLerpT(0.4f), 0.4f);
}

TEST(TweenEase, FloatInterpolationOvershootsButColourIsClamped) {
    FloatTweener number;
    number.SetValues(10, 20);
    // 10 + 1.2 * 10 = 22, and below 10 + -0.5 * 10 = 5: progress outside 0 to 1 extends the line.
    EXPECT_FLOAT_EQ(number.GetValue(1.2f), 22);
    EXPECT_FLOAT_EQ(number.GetValue(-0.5f), 5);
    EXPECT_EQ(number.GetValue(1), 20);  // exactly the end value

    Orvane::UITween::ImageColor colour;
    colour.SetValues({0, 0, 0, 0}, {1, 0.5f, 0.25f, 1});
    // Unclamped, the green channel would be 1.2 * 0.5 = 0.6.
    EXPECT_EQ(colour.GetValue(1.2f), (engine::Color{1, 0.5f, 0.25f, 1}));
    EXPECT_EQ(colour.GetValue(-1), (engine::Color{0, 0, 0, 0}));
    EXPECT_FLOAT_EQ(colour.GetValue(0.5f).g, 0.25f);
}

}  // namespace
