// The level guide overlay in the real game scene: the picture it shows and the cells it lifts
// above the dimming, and that closing it puts everything back.
#include "LevelSceneFixture.h"

#include "data/Level.h"
#include "level/GuideScreen.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Math.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "platform/Transform.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace level_test {
namespace {

using S = SpriteType;
using Cells = std::vector<std::pair<std::pair<int, int>, BlockSprite>>;

class Guide : public LevelScene {};

TEST_F(Guide, ShowsTheObstaclePictureAndLiftsItsCellsAndTheAlwaysLiftedOnes) {
    struct Case {
        const char* name;
        S guide;
        Cells cells;
        std::string pictureTag;
        std::set<std::pair<int, int>> lifted;
        Orvane::ConveyorBelts belts{};
    } cases[] = {
        {"ice machine shows its first stage", S::IceMachine,
         {{{2, 2}, Content(S::IceMachine, S::Empty, 2, 3)}, {{4, 4}, Content(S::Red)}}, "IceMachineStage1",
         {{2, 2}}},
        {"bubbles", S::Bubble, {{{1, 1}, Content(S::Bubble)}, {{3, 5}, Content(S::Bubble, S::Red)}, {{5, 5}, Content(S::Star, S::Blue)}},
         "Bubble", {{1, 1}, {3, 5}}},
        {"kites and red or blue gift boxes go with any guide", S::Star,
         {{{0, 0}, Content(S::Kite)}, {{1, 3}, Content(S::Star, S::Red)}, {{6, 6}, Content(S::BlueGiftBox, S::BlueGiftBox)},
          {{6, 0}, Content(S::GreenGiftBox, S::GreenGiftBox)}},
         "Star", {{0, 0}, {1, 3}, {6, 6}}},
        // A belt cell has no content of its own: its conveyor picture is what is lifted.
        {"conveyor belts lift every belt cell, full or empty", S::ConveyorRight, {{{2, 1}, Content(S::Red)}},
         "ConveyorRight", {{2, 0}, {2, 1}, {2, 2}, {2, 3}, {2, 4}, {2, 5}, {2, 6}},
         {true, {}, {true, {{true, false, false, 1, 2}}}, {}}},
        // The picture shows the way the level's belt carries, not always the right-running one.
        {"a belt running left shows the left arrow", S::ConveyorRight, {},
         "ConveyorLeft", {{2, 0}, {2, 1}, {2, 2}, {2, 3}, {2, 4}, {2, 5}, {2, 6}},
         {true, {}, {true, {{true, false, true, 1, 2}}}, {}}},
        {"a belt running down a column shows the down arrow", S::ConveyorRight, {},
         "ConveyorDown", {{0, 3}, {1, 3}, {2, 3}, {3, 3}, {4, 3}, {5, 3}, {6, 3}},
         {true, {}, {true, {{false, true, false, 1, 3}}}, {}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Orvane::Level level = MakeLevel(c.cells, {{S::WhiteSprite, 1}});
        level.guide = {true, c.guide, std::string(Orvane::EnumName(c.guide)) + "Guide"};
        level.ConveyorBelts = c.belts;
        Play(level);
        levels.Levels = {level};
        engine::GameObject* root = refs.ui->guideScreen;
        ASSERT_NE(root, nullptr);
        auto* guide = root->GetComponent<GuideScreen>();
        ASSERT_NE(guide, nullptr);
        guide->levelSO = &levels;
        Orvane::UIExtentions::Activate(root, true);
        Frame();
        EXPECT_EQ(guide->guideSprite->sprite, Orvane::Block::ThemeSprite(c.pictureTag));
        std::set<std::pair<int, int>> lifted;
        for (const auto& ref : guide->blockObjectList)
            if (const Orvane::Block* b = ref.get()) lifted.insert({b->RowId, b->ColumnId});
        EXPECT_EQ(lifted, c.lifted);
        EXPECT_FALSE(guide->liftHolder->children().empty());
        Orvane::UIExtentions::Deactivate(root);
        Seconds(0.5);
        EXPECT_TRUE(guide->blockObjectList.empty());
        EXPECT_TRUE(guide->liftHolder->children().empty());
    }
}

// A three-line message (the jewel machine's in English) once ran into the Continue button: the
// message's box keeps clear of it, and longer translations shrink to the box.
TEST_F(Guide, MessageBoxKeepsClearOfTheContinueButton) {
    Play(MakeLevel({{{0, 0}, Content(S::Bubble)}}, {{S::WhiteSprite, 1}}));
    engine::GameObject* root = refs.ui->guideScreen;
    ASSERT_NE(root, nullptr);
    auto* guide = root->GetComponent<GuideScreen>();
    ASSERT_NE(guide, nullptr);
    Orvane::UIExtentions::Activate(root, true);
    Seconds(0.5);
    const engine::Transform* button = root->transform()->Find("Panel/btnGuideContinue");
    if (!button)
        for (engine::Transform* child : root->transform()->children())
            if ((button = child->Find("btnGuideContinue"))) break;
    ASSERT_NE(button, nullptr);
    const engine::Rect message = guide->guideMessage->rectTransform()->worldRect();
    const engine::Rect continueRect = button->gameObject()->rectTransform()->worldRect();
    EXPECT_FALSE(message.Overlaps(continueRect));
    EXPECT_GE(message.y - (continueRect.y + continueRect.height), 20.0f) << "no gap above the button";
    EXPECT_TRUE(guide->guideMessage->resizeTextForBestFit());
    Orvane::UIExtentions::Deactivate(root);
}

}  // namespace
}  // namespace level_test
