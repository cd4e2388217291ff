// Blocker sticks in the real game scene: the walls a record lays, the cells they take from
// pieces, and what breaks them (and what does not).
#include "LevelSceneFixture.h"

#include "game/BlockShapePlacementChecker.h"
#include "game/BoardMask.h"
#include "level/BlockerStick.h"
#include "level/BlockerStickSpwaner.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace level_test {
namespace {

using Orvane::BlockShapePlacementChecker;
using Orvane::Stick;

class BlockerSticks : public LevelScene {
protected:
    void PlayWith(const std::vector<Stick>& sticks) {
        Orvane::Level level = MakeLevel({}, {{SpriteType::WhiteSprite, 1}});
        level.BlockerStick = {true, sticks};
        Play(level);
    }
    static Stick Vertical(int row, int column, int length) {
        return {true, false, length, {static_cast<float>(row), static_cast<float>(column)}};
    }
    static Stick Horizontal(int row, int column, int length) {
        return {false, true, length, {static_cast<float>(row), static_cast<float>(column)}};
    }
    // (row, column, vertical) of every wall standing.
    static std::vector<std::tuple<int, int, bool>> Walls() {
        std::vector<std::tuple<int, int, bool>> out;
        auto* spawner = BlockerStickSpwaner::InstanceIfExists();
        if (!spawner) return out;
        for (const auto* list : {&spawner->verticalBlockerSticks, &spawner->horizontalBlockerSticks})
            for (const auto& ref : *list)
                if (const BlockerStick* s = ref.get()) out.emplace_back(s->cellRow, s->cellColumn, s->vertical);
        return out;
    }
    static Orvane::ShapeMask Square() {
        Orvane::ShapeMask m;
        m.height = m.width = 2;
        m.rows[0] = m.rows[1] = 3;
        m.blockCount = 4;
        return m;
    }
};

TEST_F(BlockerSticks, ARecordLaysItsWallsAndARunStopsAtTheLastRowOrColumn) {
    using W = std::vector<std::tuple<int, int, bool>>;
    struct Case {
        const char* name;
        Stick stick;
        W walls;
    } cases[] = {
        {"vertical from (2, 3), length 3", Vertical(2, 3, 3), W{{2, 3, true}, {3, 3, true}, {4, 3, true}}},
        {"vertical past the last row", Vertical(5, 3, 3), W{{5, 3, true}, {6, 3, true}}},
        {"horizontal past the last column", Horizontal(4, 5, 3), W{{4, 5, false}, {4, 6, false}}},
        {"both ways from one record", {true, true, 2, {1.7f, 2.2f}},
         W{{1, 2, true}, {2, 2, true}, {1, 2, false}, {1, 3, false}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlayWith({c.stick});
        EXPECT_TRUE(refs.gamePlay->blockerStickEnabled);
        EXPECT_EQ(Walls(), c.walls);
        // A horizontal wall marks the cell below it, and only that cell.
        int marked = 0, horizontal = 0;
        for (int r = 0; r < kSide; ++r)
            for (int col = 0; col < kSide; ++col) marked += Cell(r, col)->hasBlockerStick;
        for (const auto& [r, col, vertical] : c.walls)
            if (!vertical) {
                ++horizontal;
                EXPECT_TRUE(Cell(r, col)->hasBlockerStick);
            }
        EXPECT_EQ(marked, horizontal);
    }
}

TEST_F(BlockerSticks, APieceCannotTakeACellAWallTouchesUnlessItMayStandOnSticks) {
    PlayWith({Vertical(2, 3, 1)});
    // Only the 2 x 2 spot across the wall stays free.
    for (int r = 0; r < kSide; ++r)
        for (int c = 0; c < kSide; ++c)
            if (!((r == 2 || r == 3) && (c == 3 || c == 4))) Cell(r, c)->PlaceBlock("b1");
    const auto respecting = BlockShapePlacementChecker::BoardMaskOf(*refs.gamePlay, true);
    const auto plain = BlockShapePlacementChecker::BoardMaskOf(*refs.gamePlay, false);
    EXPECT_FALSE(Orvane::FitsAnywhere(respecting, Square()));
    EXPECT_TRUE(Orvane::FitsAnywhere(plain, Square()));
    // The wall's row only: the cells of row 3 under the square stay takeable.
    EXPECT_TRUE(respecting.IsBlocked(2, 3) && respecting.IsBlocked(2, 4));
    EXPECT_FALSE(respecting.IsBlocked(3, 3) || respecting.IsBlocked(3, 4));
}

TEST_F(BlockerSticks, OnlyABreakOfTheirRowOrColumnRemovesWalls) {
    PlayWith({Vertical(2, 3, 3), Horizontal(5, 1, 2)});
    // An ordinary line clear leaves the wall on that row standing.
    for (int c = 0; c < kSide; ++c) Cell(3, c)->PlaceBlock("b2");
    refs.gamePlay->ClearRow(3);
    Seconds(1);
    EXPECT_EQ(Walls().size(), 5u);

    auto* spawner = BlockerStickSpwaner::InstanceIfExists();
    ASSERT_NE(spawner, nullptr);
    spawner->DestroyVerticalBlockerStick(3);
    spawner->DestroyHorizontalBlockerStick(2);
    Frame();
    EXPECT_EQ(Walls().size(), 5u) << "a break waits a moment";
    Seconds(0.2);
    using W = std::vector<std::tuple<int, int, bool>>;
    EXPECT_EQ(Walls(), (W{{2, 3, true}, {4, 3, true}, {5, 1, false}}));
    EXPECT_FALSE(Cell(5, 2)->hasBlockerStick);
    EXPECT_TRUE(Cell(5, 1)->hasBlockerStick);

    // A restart takes the rest with the board, and lays them again.
    refs.gamePlayUI->RestartGame();
    Frame();
    EXPECT_EQ(Walls().size(), 5u);
}

}  // namespace
}  // namespace level_test
