// Animator: triggers latched and consumed in Update, state entry callbacks, from-state transitions.
#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "support/SceneFixture.h"

#include <string>
#include <vector>

namespace {

// Checks the animator's state machine by logging state entries in one list. SetUp registers four
// states, each with a callback that appends its name, and transitions fired by triggers of the
// same names. Each test runs one frame first, so that the default state is entered before a
// trigger is set, and then compares the list or the current state.
class AnimatorTest : public testing_support::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        animator = scene->CreateGameObject("piece")->AddComponent<engine::Animator>();
        // s points to a string literal, so the copy held by the callback stays valid after the
        // loop.
        for (const char* s : {"Idle", "Shake", "Fly", "Close"})
            animator->AddState(s, [this, s] { entered.push_back(s); });
        animator->AddTransition("Shake", "Shake");
        animator->AddTransition("Fly", "Fly");
        animator->AddTransition("Close", "Close", "Fly");  // only while flying
    }
    engine::Animator* animator = nullptr;
    std::vector<std::string> entered;
};

using AnimatorStates = std::vector<std::string>;

TEST_F(AnimatorTest, TriggerEntersItsStateOnTheNextUpdate) {
    Frame();
    EXPECT_EQ(entered, AnimatorStates{"Idle"});  // the default (first) state
    animator->SetTrigger("Shake");
    EXPECT_EQ(animator->GetCurrentState(), "Idle");
    Frame();
    EXPECT_EQ(animator->GetCurrentState(), "Shake");
    animator->SetTrigger("Shake");  // re-entering runs the callback again
    Frame();
    EXPECT_EQ(entered, (AnimatorStates{"Idle", "Shake", "Shake"}));
}

TEST_F(AnimatorTest, OneTransitionPerFrameInTheOrderSet) {
    Frame();
    animator->SetTrigger("Fly");
    animator->SetTrigger("Close");
    // Both triggers are pending, but Close cannot be taken from Idle, so Fly goes first and Close
    // waits a frame.
    Frame();
    EXPECT_EQ(animator->GetCurrentState(), "Fly");
    Frame();
    EXPECT_EQ(animator->GetCurrentState(), "Close");
    EXPECT_FALSE(animator->IsTriggerSet("Close"));
}

TEST_F(AnimatorTest, TriggerWithoutTransitionStaysLatchedUntilReset) {
    Frame();
    animator->SetTrigger("Close");  // only from Fly
    Frames(3);
    EXPECT_EQ(animator->GetCurrentState(), "Idle");
    EXPECT_TRUE(animator->IsTriggerSet("Close"));
    // Without this reset Close would still be pending when Play enters Fly, and the next frame
    // would move on to Close.
    animator->ResetTrigger("Close");
    animator->Play("Fly");
    EXPECT_EQ(animator->GetCurrentState(), "Fly");  // Play is immediate
    Frame();
    EXPECT_EQ(animator->GetCurrentState(), "Fly");
}

TEST_F(AnimatorTest, TriggerSetWhileInactiveFiresWhenActiveAgain) {
    Frame();
    animator->gameObject()->SetActive(false);
    animator->SetTrigger("Shake");
    Frames(2);
    EXPECT_EQ(animator->GetCurrentState(), "Idle");
    animator->gameObject()->SetActive(true);
    Frame();
    EXPECT_EQ(animator->GetCurrentState(), "Shake");
}

TEST_F(AnimatorTest, UnknownStatesAreIgnored) {
    Frame();
    animator->Play("Punch_Lev7");
    animator->AddTransition("Boom", "Missing");
    // Missing was not added as a state, so Boom leads nowhere; unlike Close set while in Idle, it
    // does not stay latched.
    animator->SetTrigger("Boom");
    Frame();
    EXPECT_EQ(animator->GetCurrentState(), "Idle");
    EXPECT_FALSE(animator->IsTriggerSet("Boom"));
}

}  // namespace
