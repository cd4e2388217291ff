// The screen stack and the popup queue of the real scene's controller, the close animation's
// wait, and the Level-mode moves counter.
#include "platform/GameObject.h"
#include "platform/Text.h"
#include "scene/GameSceneFixture.h"
#include "screens/UIController.h"
#include "screens/UIExtentions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Orvane::UIController;
using Orvane::UIExtentions;
using Stack = std::vector<std::string>;

class ScreenStack : public scene_test::GameSceneFixture<3> {
protected:
    UIController& ui() { return *refs.ui; }
    // A hidden popup screen without a close animation, as the consent and reward screens are.
    engine::GameObject* Popup(const char* name) {
        engine::GameObject* go = scene->CreateUIObject(name, refs.canvas->transform());
        go->SetActive(false);
        return go;
    }
};

TEST_F(ScreenStack, HoldsEachNameOnceAndIgnoresUnknownPops) {
    EXPECT_EQ(ui().screenStack, Stack{"HomeScreen"});
    ui().Push("Settings");
    ui().Push("Settings");
    ui().Pop("NotOpen");
    EXPECT_EQ(ui().screenStack, (Stack{"HomeScreen", "Settings"}));
    EXPECT_EQ(ui().Peek(), "Settings");
    EXPECT_FALSE(ui().IsGamePlay());
    ui().Pop("Settings");
    ui().Pop("HomeScreen");
    EXPECT_EQ(ui().Peek(), "");
    // With nothing open the back key does nothing.
    scene->input().QueueKeyDown(engine::KeyCode::Escape);
    Seconds(0.5);
    EXPECT_TRUE(ui().screenStack.empty());
}

TEST_F(ScreenStack, AScreenWithACloseAnimationStaysOnTheStackForItsWait) {
    UIExtentions::Activate(ui().settingScreen, true);
    Seconds(0.4);
    UIExtentions::Deactivate(ui().settingScreen);
    Seconds(0.25);
    EXPECT_TRUE(ui().IsInStack("Settings"));
    EXPECT_TRUE(ui().settingScreen->activeSelf());
    Seconds(0.1);
    EXPECT_FALSE(ui().IsInStack("Settings"));
    EXPECT_FALSE(ui().settingScreen->activeSelf());
}

TEST_F(ScreenStack, ShownAgainWhileClosingItStaysOpen) {
    UIExtentions::Activate(ui().settingScreen, true);
    Seconds(0.4);
    UIExtentions::Deactivate(ui().settingScreen);
    Seconds(0.1);
    UIExtentions::Activate(ui().settingScreen, true);
    Seconds(0.5);
    EXPECT_TRUE(ui().settingScreen->activeSelf());
    EXPECT_TRUE(ui().IsInStack("Settings"));
}

TEST_F(ScreenStack, PopupsQueuedShowOneAtATimeInOrder) {
    // The consent screen comes with the ad facade; any object named as it stands in.
    ui().consentScreen = Popup("ConsentSetting");
    ui().dailyRewardScreen = Popup("DailyRewardScreen");
    ui().ShowConsentDialogue();
    ui().ShowDailyRewardsPopup();
    EXPECT_TRUE(ui().consentScreen->activeSelf());
    EXPECT_FALSE(ui().dailyRewardScreen->activeSelf()) << "waits for the consent popup";
    EXPECT_EQ(ui().orderedPopupStack, (Stack{"ConsentSetting", "DailyRewardScreen"}));
    UIExtentions::Deactivate(ui().consentScreen);
    EXPECT_TRUE(ui().dailyRewardScreen->activeSelf());
    EXPECT_EQ(ui().orderedPopupStack, Stack{"DailyRewardScreen"});
    EXPECT_EQ(ui().screenStack, (Stack{"HomeScreen", "DailyRewardScreen"}));
    // Asking again for a popup already shown does not show a second one.
    ui().ShowDailogFromStack();
    EXPECT_EQ(ui().screenStack, (Stack{"HomeScreen", "DailyRewardScreen"}));
    UIExtentions::Deactivate(ui().dailyRewardScreen);
    EXPECT_TRUE(ui().orderedPopupStack.empty());
    EXPECT_EQ(ui().screenStack, Stack{"HomeScreen"});
}

TEST_F(ScreenStack, MovesCounterShowsNoNegativeCountAndOnlyInTheLimitedMovesScene) {
    ui().UpdateMovesCount(-3);
    Seconds(0.5);
    EXPECT_EQ(ui().movesCountTxt->text(), "0");
    ui().UpdateMovesCount(12);
    Seconds(0.5);
    EXPECT_EQ(ui().movesCountTxt->text(), "12");
}

class ScreenStackOtherScene : public ScreenStack {
protected:
    void SetUp() override {
        // Same scene under another name: the campaign's move budget is off.
        testing_support::SceneFixture::SetUp();
        scene = std::make_unique<engine::Scene>("Endless");
        engine::KeyValueStore::SetCurrent(&store);
        const char* content = std::getenv("ORVANE_CONTENT");
        engine::Resources::SetContentRoot(content ? content : "content");
        Orvane::SharedSettings::Reset();
        ASSERT_TRUE(Orvane::SharedSettings::LoadAll().empty());
        Orvane::Scene::StoreFirstStartDone(store);
        refs = Orvane::Scene::BuildGameScene(*scene);
        Frame();
    }
};

TEST_F(ScreenStackOtherScene, MovesCounterStaysAsItIs) {
    const std::string before = ui().movesCountTxt->text();
    ui().UpdateMovesCount(7);
    Seconds(0.5);
    EXPECT_EQ(ui().movesCountTxt->text(), before);
}

}  // namespace
