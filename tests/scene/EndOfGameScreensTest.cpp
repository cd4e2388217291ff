// The end-of-game popups on the real game screen: what a level costs in lives, what a win pays,
// and where each button leads.
#include "GameSceneFixture.h"

#include "economy/CurrencyManager.h"
#include "economy/HealthController.h"
#include "game/GamePlayUI.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "platform/Transform.h"
#include "screens/EndOfGameFlow.h"
#include "screens/GameOver.h"
#include "screens/GameRetryAndQuit.h"
#include "screens/GameWin.h"
#include "screens/CurrencyDisplay.h"
#include "screens/DailyRewardPanel.h"
#include "screens/DailyRewards.h"
#include "screens/HealthPanelController.h"
#include "screens/RewardAddAnimation.h"
#include "platform/Image.h"
#include "profile/ThemeManager.h"
#include "screens/UIController.h"

namespace scene_test {
namespace {

using namespace Orvane;

// Exercises the popups that end a game, on a fully built scene. A typical test fixes the lives,
// coins or stored progress, starts a game, opens a popup directly or through gamePlayUI, presses
// its buttons, then reads back the managers, the store and which panels are active. Cases within a
// test share one scene and store, so each must close its popup before the next begins. The coin
// counter and fly-in tests need no scene and call static functions alone.
class EndOfGameScreens : public GameSceneFixture<5> {
protected:
    bool Up(engine::Component* screen) const { return screen && screen->gameObject()->activeSelf(); }
    // Raises the button's onClick directly, with no pointer event, so a button covered by another
    // panel would respond too. A missing button ends only this helper, not the calling test.
    void Press(engine::Component* screen, const char* button) {
        engine::Transform* t = screen->transform()->Find(std::string("Panel/") + button);
        ASSERT_NE(t, nullptr) << button;
        t->gameObject()->GetComponent<engine::Button>()->onClick.Raise();
        Seconds(0.3);  // past the input gate
    }
    // Overwrites the count and saves it, so the starting number doesn't depend on what an earlier
    // case spent.
    void SetLives(int lives) {
        HealthController* health = HealthController::Instance();
        health->currentEnergy = lives;
        health->Save();
    }
    int Lives() { return HealthController::Instance()->GetCurrentHealth(); }
    const Scene::EndOfGameScreenRefs& screens() const { return refs.endOfGameScreens; }
};

TEST_F(EndOfGameScreens, ConfirmingQuitOrRestartCostsALifeOnlyInLevels) {
    struct Case {
        const char* name;
        GameMode mode;
        const char* title;
        int livesBefore, livesAfter;
        bool livesPanelOpens;
    };
    // With 1 life the cost is paid and 0 remain. With 0 lives a restart can't be paid for: the
    // count stays at 0 instead of going negative, and the lives panel opens. Classic keeps its 3.
    const Case cases[] = {
        {"quit a level with 1 life", GameMode::Level, GameRetryAndQuit::kQuitTitle, 1, 0, false},
        {"restart a level with 1 life", GameMode::Level, GameRetryAndQuit::kRestartTitle, 1, 0, false},
        {"restart a level with 0 lives", GameMode::Level, GameRetryAndQuit::kRestartTitle, 0, 0, true},
        {"quit Classic", GameMode::Classic, GameRetryAndQuit::kQuitTitle, 3, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(Scene::StartGame(refs, c.mode, 1), std::nullopt);
        Seconds(0.5);
        SetLives(c.livesBefore);
        EndOfGameFlow::Show(screens().gameRetryAndQuit->gameObject(), true);
        // Every case presses the same Yes button; between the first two, this title is the only
        // difference between quitting and restarting.
        screens().gameRetryAndQuit->SetTitleText(c.title);
        EXPECT_EQ(screens().gameRetryAndQuit->imgHeart->activeSelf(), c.mode == GameMode::Level);
        Press(screens().gameRetryAndQuit, "btnQuitYes");
        EXPECT_FALSE(Up(screens().gameRetryAndQuit));
        EXPECT_EQ(Lives(), c.livesAfter);
        // The spent life must also reach the store, or a restart of the program would give it
        // back.
        EXPECT_EQ(store.GetInt("currentEnergy"), c.livesAfter);
        EXPECT_EQ(Up(screens().healthPanel), c.livesPanelOpens);
        // The next case expects this panel to be closed, so one opened for lack of lives must not
        // stay up.
        if (Up(screens().healthPanel)) EndOfGameFlow::Hide(screens().healthPanel->gameObject());
    }
}

TEST_F(EndOfGameScreens, AGameOverRetryIsFreeAndLeavingTheLevelCostsALife) {
    // Marks the first failure as already seen; the very first one offers the levels in place of
    // the retry button pressed below.
    store.SetInt("firstFailClassicMode", 1);
    ASSERT_EQ(Scene::StartGame(refs, GameMode::Level, 1), std::nullopt);
    Seconds(0.5);
    SetLives(3);
    refs.gamePlayUI->OnGameOver();
    ASSERT_TRUE(Up(screens().gameOver));
    EXPECT_EQ(screens().gameOver->buttonLevelsText->text(), "Levels");
    Press(screens().gameOver, "btnGameOverRetry");
    EXPECT_FALSE(Up(screens().gameOver));
    EXPECT_EQ(Lives(), 3);
    // Fails the retried game without another StartGame. Lives go 3, 3 after the retry, then 2
    // after leaving through the menu button.
    refs.gamePlayUI->OnGameOver();
    ASSERT_TRUE(Up(screens().gameOver));
    Press(screens().gameOver, "btnGameOverMenu");
    EXPECT_EQ(Lives(), 2);
    // OnGameOver ran twice on a store that began empty, hence 2.
    EXPECT_EQ(store.GetInt("gameOverId"), 2);
}

TEST_F(EndOfGameScreens, AGameOverShowsAScoreOutsideLevelsAndTheLevelInThem) {
    struct Case {
        GameMode mode;
        bool scoreShown;
        const char* levelLine;  // shown in place of the score; nullptr: hidden
    };
    const Case cases[] = {{GameMode::Level, false, "Level 1"}, {GameMode::Classic, true, nullptr}};
    store.SetInt("firstFailClassicMode", 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(ToString(c.mode));
        ASSERT_EQ(Scene::StartGame(refs, c.mode, 1), std::nullopt);
        Seconds(0.5);
        refs.gamePlayUI->OnGameOver();
        GameOver* over = screens().gameOver;
        ASSERT_TRUE(Up(over));
        EXPECT_EQ(over->scorePanel->activeSelf(), c.scoreShown);
        EXPECT_EQ(over->levelText->gameObject()->activeSelf(), c.levelLine != nullptr);
        if (c.levelLine) {
            EXPECT_EQ(over->levelText->text(), c.levelLine);
        }
        // Retrying closes the panel, so the next case can't pass on a popup left over from this
        // one.
        Press(over, "btnGameOverRetry");
    }
}

TEST_F(EndOfGameScreens, WinningPaysOnlyTheFirstWinOfTheHighestLevelBelowTheLast) {
    struct Case {
        int level, storedCurrentLevel;
        int coinsAdded;
        bool continueShown;
    };
    // The shipped campaign is short; the session's level number is what the rules read.
    const Case cases[] = {{299, 299, 5, true}, {300, 300, 0, false}, {299, 300, 0, true}, {1, 1, 5, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        store.SetInt("CurrentLevel", c.storedCurrentLevel);
        ASSERT_EQ(Scene::StartGame(refs, GameMode::Level, 1), std::nullopt);
        Seconds(0.5);
        // Replaced only after the start, which was asked for level 1, so the rules for 299 and 300
        // can be tried without loading those levels.
        refs.gamePlayUI->level = c.level;
        // Read anew for each case, because earlier wins have already added coins.
        const int before = CurrencyManager::Instance()->GetCurrentCoinsBalance();
        refs.gamePlayUI->isGameWon = true;
        refs.gamePlayUI->OnGameWin();
        Seconds(0.2);  // the win screen opens 0.1 s later
        ASSERT_TRUE(Up(screens().gameWin));
        EXPECT_EQ(CurrencyManager::Instance()->GetCurrentCoinsBalance(), before + c.coinsAdded);
        EXPECT_EQ(screens().gameWin->continueButton->gameObject()->activeSelf(), c.continueShown);
        // Alone, Levels stands where Next level would: no empty slot above it.
        const float levelsY = screens().gameWin->levelsButton->rectTransform()->anchoredPosition.y;
        const float nextY = screens().gameWin->continueButton->rectTransform()->anchoredPosition.y;
        // Checks both directions at once: the heights are equal when the continue button is hidden
        // and differ when it is shown.
        EXPECT_EQ(levelsY == nextY, !c.continueShown);
        // Only this case really moves on, from level 1 to 2; the others just close the popup.
        if (c.level == 1) {
            Press(screens().gameWin, "btnWinContinue");
            EXPECT_FALSE(Up(screens().gameWin));
            EXPECT_EQ(refs.gamePlayUI->level, c.level + 1);
        } else {
            EndOfGameFlow::Hide(screens().gameWin->gameObject());
        }
    }
}

TEST_F(EndOfGameScreens, FiveLivesForCoinsOnlyWithEnoughCoins) {
    SetLives(4);
    CurrencyManager* currency = CurrencyManager::Instance();
    // Leaves exactly 49 coins, one short of the price. The coin added later makes 50, and the
    // purchase takes the balance to 0 and the lives from 4 to 9.
    currency->DeductCoins(currency->GetCurrentCoinsBalance() - 49);
    refs.ui->OpenLivesPanel();
    Seconds(0.2);
    ASSERT_TRUE(Up(screens().healthPanel));
    Press(screens().healthPanel, "btnBuyLives");
    EXPECT_TRUE(Up(screens().healthPanel));  // 49 coins: nothing bought, the panel stays
    EXPECT_EQ(Lives(), 4);
    currency->AddCoins(1);
    Press(screens().healthPanel, "btnBuyLives");
    EXPECT_FALSE(Up(screens().healthPanel));
    EXPECT_EQ(Lives(), 9);
    EXPECT_EQ(currency->GetCurrentCoinsBalance(), 0);
    refs.ui->OpenLivesPanel();  // 5 lives or more: the panel does not open
    Seconds(0.2);
    EXPECT_FALSE(Up(screens().healthPanel));
}

// The step is the difference divided by ten in whole numbers. From 100 to 135 it is 3, so the
// tenth text is 130 and the last jumps to 135. From 7 to 0 it truncates to 0, so 7 stays until the
// end. Only the extra final text guarantees the exact balance.
TEST(CoinCounter, TenStepsThenTheExactBalance) {
    struct Case {
        int from, to;
        std::vector<std::string> shown;  // the ten steps and the final text
    };
    const Case cases[] = {
        {100, 135, {"103", "106", "109", "112", "115", "118", "121", "124", "127", "130", "135"}},
        {7, 0, {"7", "7", "7", "7", "7", "7", "7", "7", "7", "7", "0"}},
        {1000, 1240, {"1,024", "1,048", "1,072", "1,096", "1,120", "1,144", "1,168", "1,192", "1,216", "1,240", "1,240"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        // Runs to kCountSteps inclusive, since the exact balance comes after the ten steps.
        for (int i = 0; i <= CurrencyDisplay::kCountSteps; ++i)
            EXPECT_EQ(CurrencyDisplay::StepText(c.from, c.to, i), c.shown[static_cast<std::size_t>(i)]);
    }
}

// Ten flying pictures are split into consecutive runs: two sprites give 5 and 5, three give 3, 3
// and 4, the remainder going to the last. The values are positions in the given list, so a
// repeated sprite keeps its own index. An empty list or a lone null gives -1 throughout, four
// sprites give -2.
TEST(CoinFlyIn, PicturesAreSharedOutByHowManyAreGiven) {
    const engine::SpriteHandle a = std::make_shared<engine::Sprite>();
    const engine::SpriteHandle b = std::make_shared<engine::Sprite>();
    using V = std::vector<int>;
    EXPECT_EQ(RewardAddAnimation::PictureIndexFor({}), V(10, -1));
    EXPECT_EQ(RewardAddAnimation::PictureIndexFor({nullptr}), V(10, -1));
    EXPECT_EQ(RewardAddAnimation::PictureIndexFor({a}), V(10, 0));
    EXPECT_EQ(RewardAddAnimation::PictureIndexFor({a, b}), (V{0, 0, 0, 0, 0, 1, 1, 1, 1, 1}));
    EXPECT_EQ(RewardAddAnimation::PictureIndexFor({a, b, a}), (V{0, 0, 0, 1, 1, 1, 2, 2, 2, 2}));
    EXPECT_EQ(RewardAddAnimation::PictureIndexFor({a, b, a, b}), V(10, -2));
}

// The series wraps after seven days, so day 9 falls on the second panel (9 - 7 = 2). That panel is
// both current and collected, which is why the loop tests i == 1 for one and i < 2 for the other.
TEST_F(EndOfGameScreens, SeriesDayNineMarksTheFirstTwoPanelsCollected) {
    auto* screen = refs.ui->dailyRewardScreen->GetComponent<DailyRewards>();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->allDayRewards.size(), 7u);
    screen->PrepareDailyRewardScreen(9);
    ThemeManager* theme = ThemeManager::Instance();
    for (std::size_t i = 0; i < 7; ++i) {
        SCOPED_TRACE(i + 1);
        DailyRewardPanel* panel = screen->allDayRewards[i];
        EXPECT_EQ(panel->isCurrentDay, i == 1);
        EXPECT_EQ(panel->imgBackground->sprite,
                  theme->GetThemeSpriteWithTag(i < 2 ? "DailyRewardCollected" : "DailyRewardNotCollected"));
    }
    // Day 3 of the shipped table gives power-ups only: their pictures show, the coin's does not.
    EXPECT_FALSE(screen->allDayRewards[2]->coinSprite->activeSelf());
    EXPECT_TRUE(screen->allDayRewards[2]->rotateSprite->activeSelf());
    EXPECT_TRUE(screen->allDayRewards[2]->singleBlockSprite->activeSelf());
    EXPECT_FALSE(screen->allDayRewards[2]->bombSprite->activeSelf());
}

}  // namespace
}  // namespace scene_test
