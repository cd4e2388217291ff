// The level map of a 300-level campaign built by the scene's own builder: the page of
// "CurrentLevel" first, the looks of the buttons and dots, the drag rule, and a level pressed
// without lives.
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/KeyValueStore.h"
#include "profile/ImageSpriteTag.h"
#include "profile/ThemeManager.h"
#include "scene/AppScreens.h"
#include "scene/GameSceneFixture.h"
#include "screens/LevelSelectionBtn.h"
#include "screens/LevelSelectionScreen.h"
#include "economy/HealthController.h"
#include "screens/UIController.h"
#include "screens/UIExtentions.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using Orvane::LevelSelectionScreen;
using Orvane::UIController;
using Orvane::UIExtentions;

std::string Tag(const engine::Image* image) {
    auto* tag = image->gameObject()->GetComponent<Orvane::ImageSpriteTag>();
    return tag ? tag->spriteTag : "";
}

class LevelMap : public scene_test::GameSceneFixture<4> {
protected:
    LevelSelectionScreen* Open(int currentLevel) {
        store.SetInt("CurrentLevel", currentLevel);
        map = Orvane::Scene::BuildLevelSelectionScreen(*scene, refs.ui->homeScreen->transform()->parent(), 300);
        UIExtentions::Deactivate(refs.ui->homeScreen);
        UIExtentions::Activate(map->gameObject(), true);
        Seconds(1);  // the page move and the open animation
        return map;
    }
    int CurrentDot() const {
        for (std::size_t i = 0; i < map->m_pageIndicators.size(); ++i)
            if (Tag(map->m_pageIndicators[i]) == "CurrentPage") return static_cast<int>(i);
        return -1;
    }
    // A horizontal drag of `fraction` of the screen width, leftwards when positive.
    void Drag(float fraction) {
        const float width = static_cast<float>(scene->screen().width);
        const engine::Vector2 from{width * 0.7f, scene->screen().height * 0.45f};
        const engine::Vector2 to = from - engine::Vector2{width * fraction, 0};
        using K = engine::PointerSample::Kind;
        scene->input().QueuePointer({K::Down, from});
        Frame();
        for (int i = 1; i <= 6; ++i) {
            scene->input().QueuePointer({K::Move, from + (to - from) * (i / 6.0f)});
            Frame();
        }
        scene->input().QueuePointer({K::Up, to});
        Seconds(1);
    }
    LevelSelectionScreen* map = nullptr;
};

TEST_F(LevelMap, OpensOnThePageOfTheCurrentLevel) {
    struct Case {
        int currentLevel, page, dot;
    };
    for (const Case c : {Case{1, 1, 0}, Case{25, 1, 0}, Case{26, 2, 1}, Case{300, 12, 1}}) {
        SCOPED_TRACE("CurrentLevel " + std::to_string(c.currentLevel));
        Open(c.currentLevel);
        EXPECT_EQ(map->totalPages, 12);
        EXPECT_EQ(map->currentPage, c.page);
        EXPECT_EQ(CurrentDot(), c.dot);
        EXPECT_EQ(map->m_btnLeftScroll->gameObject()->activeSelf(), c.page > 1);
        EXPECT_EQ(map->m_btnRightScroll->gameObject()->activeSelf(), c.page < 12);
        // The page container rests with the page in view.
        EXPECT_NEAR(map->m_pageContainer->localPosition().x, -1080.0f * (c.page - 1), 0.5f);
        UIExtentions::Deactivate(map->gameObject());
        Seconds(0.5);
    }
}

TEST_F(LevelMap, ButtonsShowCompletedCurrentAndLocked) {
    Open(26);
    const auto& buttons = map->m_levelBtnList;
    ASSERT_EQ(buttons.size(), 300u);
    for (int i : {0, 24}) EXPECT_EQ(buttons[i]->spriteTag(), "UnlockedAndCompleted") << i;
    EXPECT_EQ(buttons[25]->spriteTag(), "UnlockedAndIncompleted");
    EXPECT_FALSE(buttons[25]->isLocked());
    for (int i : {26, 299}) {
        EXPECT_EQ(buttons[i]->spriteTag(), "LockedLevel") << i;
        EXPECT_TRUE(buttons[i]->isLocked());
        EXPECT_TRUE(buttons[i]->lockSprite->activeSelf());
    }
    EXPECT_EQ(buttons[25]->gameObject()->name, "Level 26");
}

// Shown again after a level was won, the map moves the current look on by one; the buttons
// whose look did not change keep it, and every look is the theme's picture of its tag.
TEST_F(LevelMap, ShownAgainAfterALevelIsWonTheLooksMoveOn) {
    Open(26);
    UIExtentions::Deactivate(map->gameObject());
    Seconds(0.5);
    store.SetInt("CurrentLevel", 27);
    UIExtentions::Activate(map->gameObject(), true);
    Seconds(1);
    const auto& buttons = map->m_levelBtnList;
    struct Case {
        int index;
        const char* look;
        bool locked;
    };
    for (const Case c : {Case{24, "UnlockedAndCompleted", false}, Case{25, "UnlockedAndCompleted", false},
                         Case{26, "UnlockedAndIncompleted", false}, Case{27, "LockedLevel", true}}) {
        SCOPED_TRACE(c.index);
        Orvane::LevelSelectionBtn* b = buttons[static_cast<std::size_t>(c.index)];
        EXPECT_EQ(b->spriteTag(), c.look);
        EXPECT_EQ(b->isLocked(), c.locked);
        EXPECT_EQ(b->lockSprite->activeSelf(), c.locked);
        EXPECT_EQ(b->ButtonComponent()->interactable, !c.locked);
        if (b->gameObject()->activeInHierarchy()) {
            EXPECT_EQ(b->thisImage->sprite, Orvane::ThemeManager::Instance()->GetThemeSpriteWithTag(c.look));
        }
    }
}

// Only pages in view are enabled: the current one at rest, it and the next while one slides in,
// and a page that slides in shows its buttons' looks.
TEST_F(LevelMap, OnlyThePagesInViewAreShown) {
    Open(26);
    auto shown = [this] {
        std::string pages;
        for (int i = 0; i < map->m_pageContainer->childCount(); ++i)
            if (map->m_pageContainer->GetChild(i)->gameObject()->activeSelf()) pages += std::to_string(i + 1) + " ";
        return pages;
    };
    EXPECT_EQ(shown(), "2 ");
    map->OnRightScrollButtonPressed();
    Frame();
    Frame();
    EXPECT_EQ(shown(), "2 3 ");
    Seconds(1);
    EXPECT_EQ(shown(), "3 ");
    Orvane::LevelSelectionBtn* b = map->m_levelBtnList[50];
    ASSERT_TRUE(b->gameObject()->activeInHierarchy());
    EXPECT_EQ(b->thisImage->sprite, Orvane::ThemeManager::Instance()->GetThemeSpriteWithTag("LockedLevel"));
}

TEST_F(LevelMap, ADragOfAFifthOfTheWidthTurnsThePageLessSnapsBack) {
    struct Case {
        float fraction;
        int page;
    };
    Open(26);  // page 2
    for (const Case c : {Case{0.1f, 2}, Case{-0.1f, 2}, Case{0.2f, 3}, Case{-0.25f, 2}, Case{-0.3f, 1},
                         Case{-0.3f, 1}}) {
        SCOPED_TRACE("drag " + std::to_string(c.fraction));
        Drag(c.fraction);
        EXPECT_EQ(map->currentPage, c.page);
        EXPECT_EQ(CurrentDot(), c.page - 1);
        EXPECT_NEAR(map->m_pageContainer->localPosition().x, -1080.0f * (c.page - 1), 0.5f);
    }
}

TEST_F(LevelMap, ALevelPressedWithoutLivesOpensTheLivesPanelNotTheLevel) {
    Orvane::HealthController::Instance()->currentEnergy = 0;
    engine::GameObject* panel = refs.ui->healthPanel;
    Open(3);
    map->m_levelBtnList[0]->OnLevelBtnPressed();
    Seconds(0.5);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(refs.ui->Peek(), "MoreLivesScreen");
    EXPECT_FALSE(refs.ui->IsInStack("GamePlay"));
}

}  // namespace
