// Conveyor belts: where the belts lie, one move on masks (what the bot plans with), and the same
// move on a real board, with the contents it carries.
#include "LevelSceneFixture.h"

#include "automation/BotPlanner.h"
#include "game/BoardMask.h"
#include "level/BalloonBomb.h"
#include "level/ConveyorBeltController.h"
#include "level/ConveyorLayout.h"
#include "level/LevelItem.h"
#include "platform/Image.h"
#include "platform/Random.h"
#include "platform/Transform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Orvane::BoardCell;
using Orvane::BoardMask;
using Orvane::ConveyorBelts;
using Orvane::ConveyorLayout;
using Orvane::ConveyorType;
using Orvane::StillLines;

// Row and column name the loop's top-left cell. The flag inside the circular record is set along
// with the outer one; the last layout checks clear only the outer one.
ConveyorBelts Circular(int row, int column, int length, int height) {
    ConveyorBelts b;
    b.enabled = true;
    b.CircularConveyor = {true, length, height, {static_cast<float>(row), static_cast<float>(column)}};
    return b;
}

// A location reads as row flag, column flag, reversed, number of adjacent lines, first line. So
// {true, false, true, 2, 2} means rows 2 and 3 running right to left, and {false, true, false, 2,
// 0} means columns 0 and 1 running down.
ConveyorBelts Linear(std::vector<Orvane::ConveyorLocation> at) {
    ConveyorBelts b;
    b.enabled = true;
    b.LinearConveyor = {true, std::move(at)};
    return b;
}

// List order matters when one conveyor pushes into another's cell, because the earlier entry finds
// its target still filled and has to wait for the second pass.
ConveyorBelts Singles(std::vector<Orvane::BlockConveyors> cells) {
    ConveyorBelts b;
    b.enabled = true;
    b.SingleBlockConveyor = {true, std::move(cells)};
    return b;
}

Orvane::BlockConveyors One(int row, int column, ConveyorType type) {
    return {{static_cast<float>(row), static_cast<float>(column)}, type};
}

// Rows of '#' (filled) and '.'.
BoardMask Mask(const std::vector<std::string>& rows) {
    // The side comes from the number of rows, so a picture has to be square. A shorter row would
    // leave its remaining cells empty.
    BoardMask m = BoardMask::Empty(static_cast<int>(rows.size()));
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c)
            if (rows[r][c] == '#') m.SetBlocked(static_cast<int>(r), static_cast<int>(c));
    return m;
}

// Reads only the side x side cells, so bits past the edge never show up in a comparison and need
// their own check. Text rows also make a failed case readable as a picture.
std::vector<std::string> Rows(const BoardMask& m) {
    std::vector<std::string> out;
    for (int r = 0; r < m.side; ++r) {
        std::string line;
        for (int c = 0; c < m.side; ++c) line += m.IsBlocked(r, c) ? '#' : '.';
        out.push_back(line);
    }
    return out;
}

// Checks lanes as ordered paths: content on one cell moves to the next in the list, and the last
// cell feeds the first.
TEST(ConveyorLayoutTest, BeltsLieWhereTheRecordSays) {
    // A 3 x 3 loop: its top row to the right, down its right side, back along the bottom, up.
    const ConveyorLayout loop = ConveyorLayout::Of(Circular(1, 1, 3, 3), 6);
    ASSERT_EQ(loop.lanes.size(), 1u);
    // Eight cells, not nine: the middle cell (2, 2) is not part of the loop.
    EXPECT_EQ(loop.lanes[0].cells, (std::vector<BoardCell>{{1, 1}, {1, 2}, {1, 3}, {2, 3}, {3, 3}, {3, 2}, {3, 1}, {2, 1}}));
    // A corner's arrow points the way content leaves it, not the way it came in: (1, 3) is entered
    // moving right but shows Down, and (3, 3) shows Left.
    EXPECT_EQ(loop.lanes[0].arrows, (std::vector<ConveyorType>{ConveyorType::Right, ConveyorType::Right, ConveyorType::Down,
                                                               ConveyorType::Down, ConveyorType::Left, ConveyorType::Left,
                                                               ConveyorType::Up, ConveyorType::Up}));

    // Two reversed rows: both lanes run right to left.
    const ConveyorLayout rows = ConveyorLayout::Of(Linear({{true, false, true, 2, 2}}), 4);
    ASSERT_EQ(rows.lanes.size(), 2u);
    // Lane 1 is the second of two rows counted from row 2, so row 3. Reversal starts the path at
    // the last column.
    EXPECT_EQ(rows.lanes[1].cells, (std::vector<BoardCell>{{3, 3}, {3, 2}, {3, 1}, {3, 0}}));
    EXPECT_EQ(rows.lanes[1].arrows[0], ConveyorType::Left);
    // Only the linear lane carries diamonds; the board move relies on this flag's distinction when
    // a loop has to pass a diamond by.
    EXPECT_TRUE(rows.lanes[1].carriesDiamonds);
    EXPECT_FALSE(loop.lanes[0].carriesDiamonds);

    struct Case {
        const char* name;
        Orvane::BlockConveyors one;
        // Empty when no conveyor may be built at all, as opposed to one that turns back.
        std::optional<BoardCell> target;
    };
    // The edges are not symmetric on this 5 x 5 board: right and down turn back at the far edge,
    // so (2, 4) pushes to (2, 3), while left and up at the near edge yield nothing.
    const Case singles[] = {
        {"right", One(2, 1, ConveyorType::Right), BoardCell{2, 2}},
        {"right at the last column pushes back", One(2, 4, ConveyorType::Right), BoardCell{2, 3}},
        {"down at the last row pushes back", One(4, 0, ConveyorType::Down), BoardCell{3, 0}},
        {"up", One(3, 3, ConveyorType::Up), BoardCell{2, 3}},
        {"left in the first column has nowhere to go", One(1, 0, ConveyorType::Left), std::nullopt},
        {"up in the first row has nowhere to go", One(0, 2, ConveyorType::Up), std::nullopt},
        {"off the board", One(5, 0, ConveyorType::Down), std::nullopt},
    };
    for (const Case& c : singles) {
        SCOPED_TRACE(c.name);
        const auto s = ConveyorLayout::Single(c.one, 5);
        // Has to be an ASSERT: once both sides agree, a present result guarantees that the
        // expected target can be dereferenced too.
        ASSERT_EQ(s.has_value(), c.target.has_value());
        if (s) {
            EXPECT_EQ(s->target, *c.target);
        }
    }

    // What the loader refuses builds nothing here either.
    EXPECT_TRUE(ConveyorLayout::Of(Circular(3, 3, 3, 3), 5).empty());
    // Rows 0 to 2 would fit on a side of 5, so it is the count of three lines in one entry that is
    // refused here.
    EXPECT_TRUE(ConveyorLayout::Of(Linear({{true, false, false, 3, 0}}), 5).empty());
    // Two columns from column 4 would need column 5, one past the last.
    EXPECT_TRUE(ConveyorLayout::Of(Linear({{false, true, false, 2, 4}}), 5).empty());
    // The outer switch overrides the loop's own flag, which stays true.
    ConveyorBelts off = Circular(0, 0, 2, 2);
    off.enabled = false;
    EXPECT_TRUE(ConveyorLayout::Of(off, 5).empty());
}

// Each case runs shift and clear together on a bare mask, so it covers the order of passes and the
// choice of lines to clear without a scene.
TEST(ConveyorLayoutTest, OneShiftOnMasks) {
    struct Case {
        const char* name;
        ConveyorBelts belts;
        int shifts;
        std::vector<std::string> before, after;
        int lines = 0;  // cleared after the last shift
        // Bit n stands for line n. The first field marks rows that never fill, and the third marks
        // columns a machine keeps full: 1u << 4 is column 4.
        StillLines still{};
    };
    // In the two-pass case, (0, 0) first finds (0, 1) filled and waits while (0, 1) moves to (0,
    // 2); the second pass then moves (0, 0) into the freed cell. The conveyor on (4, 4) turns back
    // towards (4, 3), which stays filled, so it never moves. In the last case the push from (2, 0)
    // fills the gap in column 1, which clears and counts as one line; column 4 ends full and adds
    // nothing to the count.
    const Case cases[] = {
        {"the loop's top-left block reaches the top-right corner in two moves", Circular(1, 1, 3, 3), 2,
         {".....", ".#...", ".....", ".....", "....."}, {".....", "...#.", ".....", ".....", "....."}},
        {"and is back after eight", Circular(1, 1, 3, 3), 8,
         {".....", ".#...", ".....", ".....", "....."}, {".....", ".#...", ".....", ".....", "....."}},
        {"a row's last block wraps to its first column", Linear({{true, false, false, 1, 2}}), 1,
         {".....", ".....", "#.#.#", ".....", "....."}, {".....", ".....", "##.#.", ".....", "....."}},
        {"two columns move together, down", Linear({{false, true, false, 2, 0}}), 1,
         {"#....", ".....", ".#...", ".....", "##..."}, {"##...", "#....", ".....", ".#...", "....."}},
        {"a push into a filled cell waits; one whose target was just freed goes in the second pass",
         Singles({One(0, 0, ConveyorType::Right), One(0, 1, ConveyorType::Right), One(4, 4, ConveyorType::Right)}), 1,
         {"##...", ".....", ".....", ".....", "...##"}, {".##..", ".....", ".....", ".....", "...##"}},
        {"the move completes a row, which clears", Linear({{false, true, false, 1, 0}}), 1,
         {".....", "#....", ".####", ".....", "....."}, {".....", ".....", ".....", ".....", "....."}, 1},
        {"a push completes its target's row, which clears", Singles({One(0, 4, ConveyorType::Down)}), 1,
         {"....#", "####.", ".....", ".....", "....."}, {".....", ".....", ".....", ".....", "....."}, 1},
        // Only lines through belt cells are looked at: a jewel machine's column (4) stands full
        // between refills, and row 0 holds the machine, which never fills.
        {"a machine's full column off the belts stays", Linear({{false, true, false, 1, 0}}), 1,
         {"#...#", "....#", "##.##", "....#", "....#"}, {"....#", "#...#", ".#.##", "#...#", "....#"}, 0,
         {1u << 0, 0, 1u << 4}},
        {"a row through a cell that never fills stays", Linear({{false, true, false, 1, 0}}), 1,
         {".####", ".....", ".....", ".....", "#...."}, {"#####", ".....", ".....", ".....", "....."}, 0,
         {1u << 0, 0, 0}},
        {"a column a push completes clears and the machine fills its own again",
         Singles({One(2, 0, ConveyorType::Right)}), 1,
         {"##..#", ".#..#", "#...#", ".#..#", ".#..#"}, {"#...#", "....#", "....#", "....#", "....#"}, 1,
         {1u << 0, 0, 1u << 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoardMask m = Mask(c.before);
        const ConveyorLayout layout = ConveyorLayout::Of(c.belts, m.side);
        int lines = 0;
        // Each shift overwrites the count, so lines cleared by earlier shifts would not be seen.
        for (int i = 0; i < c.shifts; ++i) lines = layout.ShiftAndClear(m, c.still);
        EXPECT_EQ(Rows(m), c.after);
        EXPECT_EQ(lines, c.lines);
        // The bits past the board's edge stay set: pieces never reach past it.
        EXPECT_TRUE(m.IsBlocked(0, m.side));
    }
}

// No placement completes a line by itself, so the expected answer appears only if the planner
// applies the belt move after placing the shape.
TEST(ConveyorPlannerTest, PlansWithTheLineABeltMoveCompletes) {
    // Row 4 lacks only its first cell, on a belt carrying column 0 down: a 1 x 2 bar cannot fill
    // the gap, but laid on row 3 from column 0 the belt carries its first block into it.
    BoardMask b = Mask({".....", ".....", ".....", ".....", ".####"});
    Orvane::ShapeMask bar;
    bar.height = 1;
    bar.width = 2;
    // Bits 0 and 1 are the bar's two columns; blockCount has to agree with the number of bits set.
    bar.rows[0] = 3u;
    bar.blockCount = 2;
    const ConveyorLayout belts = ConveyorLayout::Of(Linear({{false, true, false, 1, 0}}), 5);
    const auto move = Orvane::Automation::PlanNextMove(b, {{0, bar}}, nullptr, nullptr, &belts);
    ASSERT_TRUE(move);
    // The only placement that works: the belt moves (3, 0) to (4, 0), completing row 4. From any
    // other row, the bar's block in column 0 would miss that gap.
    EXPECT_EQ((std::vector<int>{move->row, move->col}), (std::vector<int>{3, 0}));
}

// ---- on the board ----

using level_test::LevelScene;
using Orvane::SpriteType;

class ConveyorBoardTest : public LevelScene {
protected:
    // Dereferences without a check, so call it only after Play has started a level with belts.
    ConveyorBeltController& Belts() { return *ConveyorBeltController::InstanceIfExists(); }

    // Takes the level by value, so the caller's copy keeps its own belts.
    Orvane::Level WithBelts(Orvane::Level level, const ConveyorBelts& belts) {
        level.ConveyorBelts = belts;
        return level;
    }

    // Reads the board into the form the layout shifts. A block under a bubble counts as filled,
    // while an open bubble counts as empty because a block can still land there.
    BoardMask Filled() {
        BoardMask m = BoardMask::Empty(kSide);
        for (int r = 0; r < kSide; ++r)
            for (int c = 0; c < kSide; ++c)
                if (Cell(r, c)->IsPlaced()) m.SetBlocked(r, c);
        return m;
    }
};

// Puts a loop, a reversed row 4, forward rows 5 and 6 and four single conveyors on one board. The
// conveyor on (3, 0) pushes into (4, 0), a cell of a linear belt, so the result depends on which
// kind moves first. Those on (3, 2) and (3, 3) form a chain that needs the second pass.
ConveyorBelts EveryKind() {
    ConveyorBelts b = Circular(0, 0, 4, 3);
    b.LinearConveyor = {true, {{true, false, true, 1, 4}, {true, false, false, 2, 5}}};
    b.SingleBlockConveyor = {true, {One(3, 0, ConveyorType::Down), One(3, 2, ConveyorType::Right),
                                    One(3, 3, ConveyorType::Right), One(3, 6, ConveyorType::Up)}};
    return b;
}

TEST_F(ConveyorBoardTest, TheBoardMovesAsTheMasksTheBotPlansWith) {
    const ConveyorBelts belts = EveryKind();
    const ConveyorLayout layout = ConveyorLayout::Of(belts, kSide);
    // Fixed seeds make a failing board repeatable, and the trace names the seed.
    for (unsigned seed : {1u, 2u, 3u, 4u, 5u}) {
        SCOPED_TRACE(seed);
        engine::Random::SetSeed(seed);
        std::vector<std::pair<std::pair<int, int>, Orvane::BlockSprite>> cells;
        for (int r = 0; r < kSide; ++r)
            for (int c = 0; c < kSide; ++c)
                if (engine::Random::Range(0, 100) < 45) cells.push_back({{r, c}, Content(SpriteType::Blue)});
        // Every placed block is blue, so the red goal cannot be met and the level goes on through
        // all the moves.
        Play(WithBelts(MakeLevel(cells, {{SpriteType::Red, 99}}), belts));
        for (int move = 0; move < 3; ++move) {
            // The mask has to be read before the board moves. Taking it afresh for every move
            // keeps one difference from spreading into the next comparison.
            BoardMask expected = Filled();
            // Shift alone, without clearing: the board is compared straight after its move, before
            // a frame runs.
            layout.Shift(expected);
            Belts().MoveBelts();
            EXPECT_EQ(Rows(Filled()), Rows(expected)) << "move " << move;
        }
    }
}

TEST_F(ConveyorBoardTest, ContentsTravelWithTheirLayersAndItems) {
    // Row 0 is a belt to the right; each case's content starts on column 0.
    struct Case {
        const char* name;
        Orvane::BlockSprite content;
        std::string onStart, onNext;  // letters of columns 0 and 1 after one move
    };
    // The last two numbers given to Content are stage and counter, and the letters show them:
    // stage 2 ice reads I2, a bomb with counter 5 reads B5.
    const Case cases[] = {
        {"a block", Content(SpriteType::Green), ".", "3"},
        {"ice with two layers over a block", Content(SpriteType::Ice, SpriteType::Red, 2), ".", "I2"},
        {"a bubble stays, its block travels", Content(SpriteType::Bubble, SpriteType::Blue), "U", "1"},
        {"a magnet in a bubble travels whole", Content(SpriteType::MagnetWithBubble), ".", "W"},
        {"a balloon bomb keeps its counter", Content(SpriteType::BalloonBomb, SpriteType::Empty, 0, 5), ".", "B5"},
        {"a kite", Content(SpriteType::Kite), ".", "K"},
        {"a panda keeps its stage", Content(SpriteType::Panda, SpriteType::Empty, 3), ".", "A3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Play(WithBelts(MakeLevel({{{0, 0}, c.content}}, {{SpriteType::Red, 99}}), Linear({{true, false, false, 1, 0}})));
        Belts().MoveBelts();
        EXPECT_EQ(Letters(0, 0), c.onStart);
        EXPECT_EQ(Letters(0, 1), c.onNext);
        EXPECT_TRUE(Cell(0, 1)->IsPlaced());
        // Holds for the bubble case as well: the bubble is still on column 0, but without its
        // block the cell is open again.
        EXPECT_EQ(Cell(0, 0)->IsPlaced(), false);
        // Runs only for the bomb case. The bomb points back at its cell, so moving it has to
        // update that link as well as the cell's own.
        if (const ::BalloonBomb* bomb = Cell(0, 1)->thisBalloonBomb.get()) {
            EXPECT_EQ(bomb->block.get(), Cell(0, 1));
        }
        EXPECT_FALSE(Cell(0, 0)->thisBalloonBomb);
    }
}

TEST_F(ConveyorBoardTest, TheMoveIsOnTheBoardAtOnceAndItsPicturesSlideThereOnTheSceneClock) {
    Play(WithBelts(MakeLevel({{{0, 0}, Content(SpriteType::Green)}}, {{SpriteType::Red, 99}}),
                   Linear({{true, false, false, 1, 0}})));
    Belts().MoveBelts();
    ASSERT_TRUE(Cell(0, 1)->IsPlaced());
    // The picture starts over the old cell, one cell to the left, and lands 0.15 s later.
    engine::Transform* picture = Cell(0, 1)->blockImage->transform();
    // Measured from the cells, so the test does not depend on the board's size on screen.
    const float pitch = Cell(0, 1)->transform()->localPosition().x - Cell(0, 0)->transform()->localPosition().x;
    EXPECT_NEAR(picture->localPosition().x, -pitch, 1e-3);
    Frames(5);  // 1/12 s
    // After 5 of the slide's 9 frames, between a fifth and four fifths of the way must remain. The
    // wide band checks that it is under way without fixing its curve.
    EXPECT_LT(picture->localPosition().x, -pitch * 0.2f);
    EXPECT_GT(picture->localPosition().x, -pitch * 0.8f);
    // Ten frames make about 0.167 s, just past the slide's end.
    Frames(5);
    EXPECT_NEAR(picture->localPosition().x, 0, 1e-3);
    EXPECT_NEAR(picture->localPosition().y, 0, 1e-3);
}

TEST_F(ConveyorBoardTest, ArrowsPulseASecondAfterTheStartThenEveryThreeSeconds) {
    Play(WithBelts(MakeLevel({}, {{SpriteType::Red, 99}}), Circular(0, 0, 3, 3)));
    const engine::Image* arrow = Cell(0, 0)->conveyorImage;
    ASSERT_TRUE(arrow->enabled());
    EXPECT_FALSE(Cell(1, 1)->conveyorImage->enabled());  // the loop's middle is no belt
    struct Moment {
        double at;  // seconds since the start
        float alpha;
    };
    // The samples keep 0.1 s away from the pulse starts at 1 s and 4 s, so the single frame Play
    // has already run does not change the outcome.
    const Moment moments[] = {{0.9, 0.7f}, {1.1, 1.0f}, {1.3, 0.7f}, {3.9, 0.7f}, {4.1, 1.0f}, {4.3, 0.7f}};
    double now = 0;
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.at);
        // Runs only the time since the previous sample. Adding 0.5 rounds to the nearest frame, so
        // a product just under 12 does not become 11.
        Frames(static_cast<int>((m.at - now) * 60 + 0.5));
        now = m.at;
        EXPECT_FLOAT_EQ(arrow->color.a, m.alpha);
    }
}

TEST_F(ConveyorBoardTest, ABlockLandsUnderAnOpenBubbleAndADiamondRidesOnlyLinearBelts) {
    // A single conveyor pushes its block into the open bubble beside it. The loop holds a diamond
    // on its top-left cell, which it passes by; the linear column 6 carries its own diamond down.
    ConveyorBelts belts = Circular(2, 0, 3, 3);
    belts.LinearConveyor = {true, {{false, true, false, 1, 6}}};
    belts.SingleBlockConveyor = {true, {One(0, 0, ConveyorType::Right)}};
    Play(WithBelts(MakeLevel({{{0, 0}, Content(SpriteType::Red)},
                              {{0, 1}, Content(SpriteType::Bubble)},
                              {{2, 0}, Content(SpriteType::Diamond)},
                              {{3, 0}, Content(SpriteType::Blue)},
                              {{2, 6}, Content(SpriteType::Diamond)}},
                             {{SpriteType::Red, 99}}),
                   belts));
    // No frame runs between this move and the checks, so the diamond's step in column 6 comes from
    // the belt and not from its own fall.
    Belts().MoveBelts();
    EXPECT_EQ(Row(0), ".U.....");
    // The cell's letter shows just the bubble, so the block that landed under it has to be checked
    // through the secondary type.
    EXPECT_EQ(Cell(0, 1)->secondarySpriteType, SpriteType::Red);
    EXPECT_TRUE(Cell(0, 1)->IsPlaced());
    // The loop's blue block goes up its left side past the diamond to the top row.
    EXPECT_EQ(Letters(2, 0), "D");
    EXPECT_EQ(Letters(2, 1), "1");
    EXPECT_EQ(Letters(3, 0), ".");
    EXPECT_EQ(Letters(2, 6), ".");
    EXPECT_EQ(Letters(3, 6), "D");
    // The diamond object and the flag have to move together: the new cell owns the object, and the
    // old cell no longer claims one.
    EXPECT_TRUE(Cell(3, 6)->diamond);
    EXPECT_FALSE(Cell(2, 6)->hasDiamond);
}

}  // namespace
