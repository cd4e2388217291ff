// Scoring: points per drop with the multi-line bonus, the counting displays, best scores per mode.
#include "EndlessFixture.h"

namespace {

using namespace Orvane;
using endless_support::EndlessFixture;

TEST(ScorePoints, BlocksAndLinesWithTheMultiLineBonus) {
    struct Case {
        int lines, blocks, expected;
    } cases[] = {{0, 4, 80}, {1, 4, 180}, {2, 4, 380}, {3, 4, 680}, {4, 1, 1020}, {0, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lines << " lines, " << c.blocks << " blocks");
        EXPECT_EQ(ScoreManager::PointsFor(c.lines, c.blocks, 20, 100, 50), c.expected);
    }
}

TEST(ScorePoints, NumbersShowWithGroupSeparators) {
    struct Case {
        int value;
        const char* text;
    } cases[] = {{0, "0"},        {999, "999"},           {1000, "1,000"},
                 {1250, "1,250"}, {1234567, "1,234,567"}, {-1500, "-1,500"}};
    for (const auto& c : cases) EXPECT_EQ(ScoreManager::FormatN0(c.value), c.text);
}

class Scoring : public EndlessFixture {};

TEST_F(Scoring, TheBestScoreIsStoredTheMomentItIsPassed) {
    store.SetInt("bestScore_Classic", 100);
    Start(GameMode::Classic);
    EXPECT_EQ(score->bestScore, 100);
    EXPECT_EQ(score->txtBestScore->text(), "100");
    score->AddScore(0, 4);  // 80: below the best
    EXPECT_EQ(store.GetInt("bestScore_Classic"), 100);
    EXPECT_EQ(store.GetInt("rescueScreenScore"), 80);
    score->AddScore(0, 4);  // 160: passes it
    EXPECT_EQ(store.GetInt("bestScore_Classic"), 160);
    EXPECT_EQ(score->bestScore, 160);
    // Other modes keep their own best.
    EXPECT_FALSE(store.HasKey("bestScore_Timed"));
}

TEST_F(Scoring, BothDisplaysCountUpSideBySideAndEndOnTheExactValue) {
    Start(GameMode::Classic);
    score->AddScore(1, 3);  // 160, a new best as well
    // The pulse takes 0.4 s, then nine steps of 16 every 0.02 s (waits end on frame steps).
    Seconds(0.45);
    const std::string mid = score->txtScore->text();
    EXPECT_TRUE(mid == "16" || mid == "32") << mid;
    EXPECT_EQ(score->txtBestScore->text(), mid);
    Seconds(0.4);
    EXPECT_EQ(score->txtScore->text(), "160");
    EXPECT_EQ(score->txtBestScore->text(), "160");

    // A gain below 10 shows the old value through the steps, then jumps.
    settings.blockScore = 1;
    score->blockScore = 1;
    score->AddScore(0, 4);
    Seconds(0.5);
    EXPECT_EQ(score->txtScore->text(), "160");
    Seconds(0.4);
    EXPECT_EQ(score->txtScore->text(), "164");
}

TEST_F(Scoring, ALaterDropReplacesARunningCountSoTheDisplayEndsOnTheLatestScore) {
    Start(GameMode::Classic);
    score->AddScore(0, 5);  // 100
    Seconds(0.1);
    score->AddScore(0, 1);  // 120
    Seconds(1.0);
    EXPECT_EQ(score->txtScore->text(), "120");
}

TEST_F(Scoring, LevelDropsAreNotScored) {
    store.SetInt("bestScore_Level", 0);
    ui->level = 1;
    ui->levelToLoad = 1;
    ui->currentGameMode = GameMode::Level;
    ui->RestartGame();
    Seconds(1.0);
    score->AddScore(2, 4);
    EXPECT_EQ(score->GetScore(), 0);
    EXPECT_EQ(store.GetInt("bestScore_Level"), 0);
    EXPECT_FALSE(store.HasKey("rescueScreenScore"));
}

}  // namespace
