// The three bombs counting down on placements in the real game scene, and what each does at 0.
#include "LevelSceneFixture.h"

#include "level/BalloonBomb.h"
#include "level/Bomb.h"
#include "level/IceBomb.h"
#include "scene/GameScreenLinks.h"

#include <gtest/gtest.h>

namespace level_test {
namespace {

using S = SpriteType;
using Cells = std::vector<std::pair<std::pair<int, int>, BlockSprite>>;

class Bombs : public LevelScene {
protected:
    // Red blocks in rows 1 to 5, columns 1 to 5, with `extra` on top.
    Cells RedSquare(const Cells& extra) {
        Cells cells;
        for (int r = 1; r <= 5; ++r)
            for (int c = 1; c <= 5; ++c) cells.push_back({{r, c}, Content(S::Red)});
        for (const auto& e : extra) {
            std::erase_if(cells, [&](const auto& x) { return x.first == e.first; });
            cells.push_back(e);
        }
        return cells;
    }
    void Placed(int times = 1) {
        for (int i = 0; i < times; ++i) {
            Orvane::GamePlayUI::OnShapePlacedEvent.Raise();
            Seconds(0.1);
        }
        Seconds(1.5);
    }
    std::vector<std::string> Rows(int from, int to) const {
        std::vector<std::string> out;
        for (int r = from; r <= to; ++r) out.push_back(Row(r));
        return out;
    }
    static constexpr LevelGoal kUnmet{S::WhiteSprite, 1};
};

TEST_F(Bombs, ABalloonBombBurstsItsNeighbourhoodAndSharesCellsWithANeighbour) {
    struct Case {
        const char* name;
        Cells bombs;
        std::vector<std::string> rows1to5;
    } cases[] = {
        {"alone", {{{3, 3}, Content(S::BalloonBomb, S::Empty, 0, 1)}},
         {".66666.", ".6...6.", ".6...6.", ".6...6.", ".66666."}},
        // The neighbour with longer to go is hit with it (its own area stands).
        {"next to a later one", {{{3, 3}, Content(S::BalloonBomb, S::Empty, 0, 1)},
                                 {{3, 4}, Content(S::BalloonBomb, S::Empty, 0, 3)}},
         {".66666.", ".6...6.", ".6...6.", ".6...6.", ".66666."}},
        // Equal counters: both go, the six cells both areas share stand (but the bombs).
        {"next to an equal one", {{{3, 2}, Content(S::BalloonBomb, S::Empty, 0, 1)},
                                  {{3, 3}, Content(S::BalloonBomb, S::Empty, 0, 1)}},
         {".66666.", "..66.6.", ".....6.", "..66.6.", ".66666."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Play(MakeLevel(RedSquare(c.bombs), {kUnmet}));
        Placed();
        EXPECT_EQ(Rows(1, 5), c.rows1to5);
    }
}

TEST_F(Bombs, ABalloonBombUnderIceKeepsItsCounterUntilTheIceBreaks) {
    Play(MakeLevel({{{3, 3}, Content(S::Ice, S::BalloonBomb, 0, 2)}}, {kUnmet}));
    EXPECT_EQ(Letters(3, 3), "I1");
    Placed(3);
    ASSERT_TRUE(Cell(3, 3)->thisBalloonBomb);
    EXPECT_EQ(Cell(3, 3)->thisBalloonBomb->remainingCounter, 2);
    Cell(3, 3)->ClearBlock();
    EXPECT_EQ(Letters(3, 3), "B2");
    Placed();
    EXPECT_EQ(Letters(3, 3), "B1");
    Placed();
    EXPECT_EQ(Letters(3, 3), ".");
}

TEST_F(Bombs, AnIceBombFreezesItsCellAndAddsALayerAroundItUpToThree) {
    Play(MakeLevel({{{3, 3}, Content(S::IceBomb, S::Empty, 0, 2)},
                    {{2, 3}, Content(S::Ice, S::Red, 2)},
                    {{4, 3}, Content(S::Ice, S::Red, 3)},
                    {{3, 2}, Content(S::Ice, S::Red)},
                    {{3, 4}, Content(S::Red)},
                    {{2, 2}, Content(S::Panda, S::Empty, 2)},
                    {{4, 4}, Content(S::Star, S::Blue)}},
                   {kUnmet}));
    Placed();
    EXPECT_EQ(Letters(3, 3), "Z1");
    Placed();
    EXPECT_EQ(Letters(3, 3), "I1");  // ice over a block of its own
    EXPECT_EQ(Letters(2, 3), "I3");
    EXPECT_EQ(Letters(4, 3), "I3");  // three layers stay three
    EXPECT_EQ(Letters(3, 2), "I2");  // plain ice counts as one layer
    EXPECT_EQ(Letters(3, 4), "I1");
    EXPECT_EQ(Letters(2, 2), "I1");  // a panda goes under one layer, its stages kept
    EXPECT_EQ(Letters(4, 4), "T1");
    EXPECT_FALSE(Cell(3, 3)->thisIceBomb);
    // The panda comes back with its two stages when the ice breaks.
    Cell(2, 2)->ClearBlock();
    EXPECT_EQ(Letters(2, 2), "A2");
}

TEST_F(Bombs, ATimeBombAtZeroEndsTheGameAndALineClearDefusesIt) {
    struct Case {
        bool clearItsRow;
        bool ends;
    } cases[] = {{false, true}, {true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clearItsRow);
        Orvane::Scene::StartGame(refs, Orvane::GameMode::Blast);
        Frame();
        for (int col = 0; col < 8; ++col) Cell(2, col)->PlaceBlock("b1");
        Cell(2, 4)->PlaceBomb(1);
        if (c.clearItsRow) refs.gamePlay->ClearRow(2);
        Placed();
        EXPECT_EQ(refs.gamePlay->GetAllBombInfo().empty(), c.clearItsRow);
        Seconds(1.5);
        EXPECT_EQ(refs.gamePlayUI->IsRescueOrGameOverShown(), c.ends);
        if (c.ends) {
            EXPECT_EQ(refs.gamePlayUI->currentGameOverReason, Orvane::GameOverReason::BOMB_BLAST);
        }
    }
}

TEST_F(Bombs, ARescueFromABlastDefusesTheBombsAtFourOrBelowAndKeepsTheOneAtFive) {
    Orvane::Scene::StartGame(refs, Orvane::GameMode::Blast);
    Frame();
    const int counters[] = {1, 5, 6};  // 0, 4 and 5 after the placement
    for (int i = 0; i < 3; ++i) {
        Cell(2 * i, 0)->PlaceBlock("b2");
        Cell(2 * i, 0)->PlaceBomb(counters[i]);
    }
    Orvane::GamePlayUI::OnShapePlacedEvent.Raise();
    Seconds(0.6);
    ASSERT_TRUE(refs.gamePlayUI->IsEnding());
    refs.gamePlayUI->OnRescueSuccessful();
    EXPECT_EQ(refs.gamePlay->GetAllBombInfo(), std::vector<Orvane::BombInfo>{Orvane::BombInfo(4, 0, 5)});
    EXPECT_TRUE(Cell(0, 0)->IsEmpty());
    EXPECT_TRUE(Cell(2, 0)->IsEmpty());
}

}  // namespace
}  // namespace level_test
