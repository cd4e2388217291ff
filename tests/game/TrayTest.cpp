// The tray: shuffled deck passes, level-range distributions, fixed level pieces, bomb drops on a
// placement count and compaction with alwaysKeepFilled.
#include "EndlessFixture.h"

#include <algorithm>
#include <map>

namespace {

using namespace Orvane;
using endless_support::EndlessFixture;

class Tray : public EndlessFixture {};

TEST_F(Tray, EachDeckPassDealsEveryPieceItsWeightInShuffledOrder) {
    // The third number is the piece's weight: one pass holds two Z and one Plus, three deals in
    // all, and C with weight 0 is left out of it.
    settings.standardBlockShapesInfo = {{"Z", "", 2}, {"Plus", "", 1}, {"C", "", 0}};
    settings.classicModeSettings.advancedShapeAllowed = false;
    Start(GameMode::Classic);
    std::map<std::string, int> firstPass;
    // The three tray slots use up exactly one pass, so the deals asked for below start on a pass
    // boundary and can be counted in threes.
    for (int i = 0; i < 3; ++i) ++firstPass[Piece(i)->TemplateName()];
    EXPECT_EQ(firstPass, (std::map<std::string, int>{{"Plus", 1}, {"Z", 2}}));
    std::vector<std::string> orders;
    for (int pass = 0; pass < 8; ++pass) {
        std::map<std::string, int> counts;
        std::string order;
        for (int i = 0; i < 3; ++i) {
            const auto deal = tray->NextDeal();
            ASSERT_TRUE(deal.has_value());
            ++counts[deal->shapeName];
            order += deal->shapeName + " ";
            EXPECT_EQ(std::fmod(deal->rotation, 90.0f), 0.0f);
        }
        EXPECT_EQ(counts, firstPass);
        orders.push_back(order);
    }
    // Shuffled: not every pass in the same order.
    EXPECT_GT(std::count(orders.begin(), orders.end(), orders.front()), 0);
    // Two Z and one Plus can be laid out in only three orders, so repeats among eight passes are
    // expected; the check fails only if all eight are alike.
    EXPECT_LT(std::count(orders.begin(), orders.end(), orders.front()), 8);
}

TEST_F(Tray, ALevelRangeDistributionDealsEachPieceWhenItsShareFallsBelowItsPercentage) {
    Start(GameMode::Classic);
    // The mode is switched by hand, without loading a level. Emptying the fixed pieces and turning
    // off the level pick leaves the percentages as the source of the next deals.
    ui->currentGameMode = GameMode::Level;
    tray->fixedBlockShapeInfo.clear();
    tray->m_pickBlockShapeFromLevel = false;
    tray->upcomingBlockShapesFromGameMode = {{"A", 70, 0}, {"B", 30, 0}};
    // Start has already filled the tray, so the position and the deal count are set back to get a
    // sequence that can be foretold: ten deals give seven A and three B, exactly 70 and 30
    // percent.
    tray->m_index = -1;
    tray->m_spawnedBlockShape = 0;
    std::string dealt;
    for (int i = 0; i < 10; ++i) dealt += tray->NextDeal()->shapeName;
    EXPECT_EQ(dealt, "AABBAABAAA");
    // A distribution below 100 in total still deals instead of searching for ever.
    tray->upcomingBlockShapesFromGameMode = {{"A", 10, 5}, {"B", 10, 5}};
    // Each entry already has 5 of the 10 deals, 50 percent against its 10, so neither is below its
    // share and a deal must still come back.
    tray->m_spawnedBlockShape = 10;
    EXPECT_TRUE(tray->NextDeal().has_value());
}

TEST_F(Tray, FixedLevelPiecesComeFirstInOrderTurnedByTheirQuarterTurns) {
    Level& level = levels.Levels.front();
    // The third number counts quarter turns here, so 1 gives 90 degrees. The two entries serve two
    // slots and are used up; the third piece comes from elsewhere.
    level.FixedBlockShape = {{"Z", "", 1}, {"Plus", "", 2}};
    ui->level = 1;
    ui->levelToLoad = 1;
    ui->currentGameMode = GameMode::Level;
    ui->RestartGame();
    Seconds(1.0);
    ASSERT_NE(Piece(0), nullptr);
    EXPECT_EQ(Piece(0)->TemplateName(), "Z");
    EXPECT_FLOAT_EQ(Piece(0)->GetRotation(), 90);
    EXPECT_EQ(Piece(1)->TemplateName(), "Plus");
    EXPECT_FLOAT_EQ(Piece(1)->GetRotation(), 180);
    EXPECT_TRUE(tray->fixedBlockShapeInfo.empty());
    EXPECT_NE(Piece(2), nullptr);
}

TEST_F(Tray, BlastDropsABombEveryFifthPlacementAndShowsTheTipOnce) {
    settings.addBombAfterMoves = 5;
    std::vector<int> bombsAt;
    int placements = 0;
    // Notes the number of the placement after which a bomb was added. It reads placements by
    // reference, so the loops must count with that outer variable, not one of their own.
    auto raise = [&] {
        const auto before = gamePlay->GetAllBombInfo().size();
        GamePlayUI::OnShapePlacedEvent.Raise();
        if (gamePlay->GetAllBombInfo().size() > before) bombsAt.push_back(placements);
    };
    auto tips = [&] { return ui->links().tipsShown.size(); };
    Start(GameMode::Blast);
    for (int c = 0; c < 8; ++c) Fill(0, c);
    for (placements = 1; placements <= 15; ++placements) raise();
    EXPECT_EQ(bombsAt, (std::vector<int>{5, 10, 15}));
    for (const BombInfo& b : gamePlay->GetAllBombInfo()) {
        EXPECT_EQ(b.rowId, 0);  // only on placed blocks
        EXPECT_EQ(b.remainCounter, settings.blastModeCounter);
    }
    EXPECT_EQ(tips(), 1u);
    EXPECT_EQ(store.GetInt("bombTip"), 1);
    // A divisor of 0 never drops, -1 drops after every placement.
    struct Case {
        int every;
        int expectedBombs;
    } cases[] = {{0, 0}, {-1, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.every);
        settings.addBombAfterMoves = c.every;
        bombsAt.clear();
        Start(GameMode::Blast);
        for (int c = 0; c < 8; ++c) Fill(0, c);
        for (placements = 1; placements <= 4; ++placements) raise();
        EXPECT_EQ(static_cast<int>(bombsAt.size()), c.expectedBombs);
    }
    EXPECT_EQ(tips(), 1u);
}

TEST_F(Tray, AlwaysKeepFilledMovesThePiecesLeftAndDealsIntoTheLastSlot) {
    settings.classicModeSettings.alwaysKeepFilled = true;
    Start(GameMode::Classic);
    PutPiece(1, "SingleBlock");
    BlockShape* right = Piece(2);
    // Pointers are kept before the drop because the test follows the pieces themselves: the left
    // one stays, the right one moves from slot 2 to slot 1, and slot 2 gets a new one.
    ASSERT_NE(right, nullptr);
    BlockShape* left = Piece(0);
    DragTo(1, 0, 0);
    EXPECT_EQ(Piece(1), nullptr);
    Seconds(0.15);
    EXPECT_EQ(Piece(0), left);
    EXPECT_EQ(Piece(1), right);
    ASSERT_NE(Piece(2), nullptr);
    EXPECT_NE(Piece(2), right);
    EXPECT_EQ(right->transform()->parent(), tray->allShapeContainers[1].blockParent);
    Seconds(0.6);
    EXPECT_NEAR(right->transform()->localPosition().x, 0, 1e-3);

    // Without it the tray waits until every slot is empty (on a fresh game, not the one the
    // drop above saved).
    settings.classicModeSettings.alwaysKeepFilled = false;
    tracker->ClearProgressData();
    Start(GameMode::Classic);
    PutPiece(0, "SingleBlock");
    DragTo(0, 0, 0);
    Seconds(0.2);
    EXPECT_EQ(Piece(0), nullptr);
}

TEST_F(Tray, AFillNeverReplacesAPieceAndReportsEachSlot) {
    Start(GameMode::Classic);
    BlockShape* first = Piece(0);
    tray->FillAllShapeContainers();
    tray->SetAllBlockShapesToSingleBlockShape(0, "b2");
    EXPECT_EQ(Piece(0), first);
    EmptySlot(1);
    Frame();
    const auto infos = tray->GetCurrentShapesInfo();
    ASSERT_EQ(infos.size(), 3u);
    EXPECT_TRUE(infos[0].has_value());
    EXPECT_FALSE(infos[1].has_value());
    EXPECT_EQ(infos[0]->shapeName, first->TemplateName());
    const auto rotations = tray->GetAllBlockShapeRotations();
    // An empty slot reports rotation 0, the same as an unturned piece, so emptiness has to be read
    // from the missing info instead.
    EXPECT_EQ(rotations[1], 0.0f);
}

}  // namespace
