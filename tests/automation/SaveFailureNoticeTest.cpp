// The player is told once, on the game screen and in the state, that progress is not saved.
#include "scene/GameSceneFixture.h"
#include "automation/GameDriver.h"
#include "platform/GameObject.h"
#include "platform/SaveHealth.h"
#include "platform/Text.h"
#include "scene/SaveFailureNotice.h"

#include <gtest/gtest.h>

namespace {

// Runs a real game scene through the automation driver, reports failed saves to the static
// SaveHealth, and watches the banner object and the driver's state side by side. The banner is a
// passing notice that goes after kShowSeconds, while progressSaved stays false from the first
// failure on. SaveHealth is not part of the scene, so TearDown resets it before the base fixture
// finishes, or the failure would carry over into the next test.
class SaveFailureNoticeTest : public scene_test::GameSceneFixture<5> {
protected:
    void TearDown() override {
        engine::SaveHealth::Reset();
        GameSceneFixture::TearDown();
    }
};

TEST_F(SaveFailureNoticeTest, TheFirstFailedSaveShowsTheBannerOnceForSomeSeconds) {
    Orvane::Automation::GameDriver driver(*scene, refs);
    ASSERT_FALSE(driver.Start("Classic", 0));
    engine::GameObject* root = scene->Find("SaveFailureNotice");
    ASSERT_NE(root, nullptr);
    engine::GameObject* banner = root->GetComponent<Orvane::Scene::SaveFailureNotice>()->banner;
    ASSERT_NE(banner, nullptr);
    EXPECT_FALSE(banner->activeInHierarchy());
    EXPECT_EQ(driver.State()["progressSaved"], true);

    engine::SaveHealth::ReportFailure("database or disk is full");
    Frame();
    EXPECT_TRUE(banner->activeInHierarchy());
    const auto* text = scene->Find("txtProgressNotSaved")->GetComponent<engine::Text>();
    EXPECT_EQ(text->text(), "Your progress is not being saved");
    EXPECT_EQ(driver.State()["progressSaved"], false);

    // The extra 0.1 s carries the clock past kShowSeconds, so the check does not hang on the exact
    // frame in which the banner goes.
    Seconds(Orvane::Scene::SaveFailureNotice::kShowSeconds + 0.1);
    EXPECT_FALSE(banner->activeInHierarchy());
    engine::SaveHealth::ReportFailure("database or disk is full");  // told once only
    Frame();
    EXPECT_FALSE(banner->activeInHierarchy());
    EXPECT_EQ(driver.State()["progressSaved"], false);
}

}  // namespace
