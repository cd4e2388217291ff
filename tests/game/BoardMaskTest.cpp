// The bit-mask fit tests agree with the invisible-copy reference on many seeded random boards.
#include "game/BoardMask.h"

#include "InvisibleCopyReference.h"
#include "data/SettingsLoader.h"
#include "platform/Random.h"

#include <gtest/gtest.h>

namespace {

using namespace Orvane;

BlockShapeTemplate MakeTemplate(std::vector<std::string> shape) {
    BlockShapeTemplate t;
    t.name = "T";
    t.shape = std::move(shape);
    return t;
}

TEST(BoardMaskTest, RotationTurnsCounterClockwiseAndTracksTheFirstBlock) {
    // L_3: first block is the top-left one.
    const ShapeMask l = ShapeMask::FromTemplate(MakeTemplate({"X.", "XX"}));
    struct Case {
        int turns;
        std::vector<std::string> expected;
        int firstRow, firstColumn;
    };
    // Turning 90 degrees counter-clockwise moves the left column to the bottom row.
    const std::vector<Case> cases = {
        {0, {"X.", "XX"}, 0, 0}, {1, {".X", "XX"}, 1, 0},  {2, {"XX", ".X"}, 1, 1},
        {3, {"XX", "X."}, 0, 1}, {-1, {"XX", "X."}, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.turns);
        const ShapeMask m = l.Rotated(c.turns);
        ASSERT_EQ(m.height, 2);
        for (int i = 0; i < 2; ++i)
            for (int j = 0; j < 2; ++j)
                EXPECT_EQ(m.Has(i, j), c.expected[i][j] == 'X') << i << "," << j;
        EXPECT_EQ(m.firstRow, c.firstRow);
        EXPECT_EQ(m.firstColumn, c.firstColumn);
        EXPECT_EQ(m.blockCount, 3);
    }
    EXPECT_EQ(QuarterTurnsOf(-90), 3);
    EXPECT_EQ(QuarterTurnsOf(270.4f), 3);
    EXPECT_EQ(QuarterTurnsOf(-360), 0);
    EXPECT_EQ(QuarterTurnsOf(89.6f), 1);
}

TEST(BoardMaskTest, EdgesAndOccupiedCellsStopAPiece) {
    BoardMask b = BoardMask::Empty(5);
    const ShapeMask line3 = ShapeMask::FromTemplate(MakeTemplate({"XXX"}));
    EXPECT_TRUE(FitsWithFirstBlockAt(b, line3, 0, 2));
    EXPECT_FALSE(FitsWithFirstBlockAt(b, line3, 0, 3));  // one block off the right edge
    EXPECT_FALSE(FitsWithFirstBlockAt(b, line3, 5, 0));
    EXPECT_FALSE(FitsWithFirstBlockAt(b, line3, 0, -1));
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c)
            if (!(r == 4 && c == 4)) b.SetBlocked(r, c);
    EXPECT_EQ(b.FreeCount(), 1);
    EXPECT_FALSE(FitsAnywhere(b, line3));
    const ShapeMask single = ShapeMask::FromTemplate(MakeTemplate({"X"}));
    ASSERT_TRUE(FirstFit(b, single).has_value());
    EXPECT_EQ(*FirstFit(b, single), (BoardCell{4, 4}));
    EXPECT_FALSE(FitsAnywhere(b, ShapeMask{}));  // a piece without blocks never fits
}

// Every catalogue template, every rotation, random boards of all sizes and fill levels: the
// answer and the first spot equal the reference's.
TEST(BoardMaskTest, MatchesTheInvisibleCopyOnRandomBoards) {
    const BlockShapeTemplates templates = SettingsLoader::LoadBlockShapeTemplates();
    ASSERT_FALSE(templates.templates.empty());
    engine::Rng rng(20261223);
    int fits = 0, total = 0;
    for (int trial = 0; trial < 400; ++trial) {
        const int n = rng.Range(5, 13);
        const int fillPercent = rng.Range(20, 100);
        reference::RefBoard ref;
        ref.side = n;
        ref.blockSize = n >= 10 ? 76.0f : 110.0f;
        ref.blockSpace = n >= 10 ? 4.0f : 6.0f;
        ref.placed.assign(static_cast<std::size_t>(n * n), false);
        BoardMask mask = BoardMask::Empty(n);
        for (int r = 0; r < n; ++r) {
            for (int c = 0; c < n; ++c) {
                if (rng.Range(0, 100) < fillPercent) {
                    ref.placed[static_cast<std::size_t>(r * n + c)] = true;
                    mask.SetBlocked(r, c);
                }
            }
        }
        const auto& t = templates.templates[static_cast<std::size_t>(
            rng.Range(0, static_cast<int>(templates.templates.size())))];
        const ShapeRotations rot = ShapeRotations::Of(t);
        for (int q = 0; q < 4; ++q) {
            SCOPED_TRACE(testing::Message()
                         << "trial " << trial << " " << t.name << " turn " << q << " n " << n);
            const ShapeMask& m = rot.turns[static_cast<std::size_t>(q)];
            const bool expected = reference::RefFitsAnywhere(ref, t, q * 90.0f);
            ASSERT_EQ(FitsAnywhere(mask, m), expected);
            ++total;
            fits += expected ? 1 : 0;
            // The first spot, scanning free cells top row first, is where both agree.
            std::optional<BoardCell> refFirst;
            for (int r = 0; r < n && !refFirst; ++r)
                for (int c = 0; c < n && !refFirst; ++c)
                    if (!ref.Placed(r, c) && reference::RefFitsAtCell(ref, t, q * 90.0f, r, c))
                        refFirst = BoardCell{r, c};
            ASSERT_EQ(FirstFit(mask, m), refFirst);
        }
    }
    // The random boards exercise both answers.
    EXPECT_GT(fits, total / 10);
    EXPECT_LT(fits, total - total / 10);
}

}  // namespace
