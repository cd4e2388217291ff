// The bot's planner: line clears on masks, taking a clear when one is there, surviving long.
#include "automation/BotPlanner.h"
#include "platform/Random.h"

#include <gtest/gtest.h>

namespace {

using Orvane::BoardMask;
using Orvane::ShapeMask;
using Orvane::Automation::BotPiece;
using Orvane::Automation::PlaceAndClear;
using Orvane::Automation::PlanNextMove;

ShapeMask Bar(int h, int w) {
    ShapeMask m;
    m.height = h;
    m.width = w;
    for (int i = 0; i < h; ++i) m.rows[static_cast<std::size_t>(i)] = (1u << w) - 1u;
    m.blockCount = h * w;
    return m;
}

TEST(BotPlannerTest, PlaceAndClearRemovesFullRowsAndColumnsTogether) {
    BoardMask b = BoardMask::Empty(5);
    for (int c = 0; c < 4; ++c) b.SetBlocked(2, c);  // row 2 misses its last cell
    for (int r = 0; r < 5; ++r)
        if (r != 2) b.SetBlocked(r, 4);  // column 4 misses row 2
    EXPECT_EQ(PlaceAndClear(b, Bar(1, 1), 2, 4), 2);
    EXPECT_EQ(b.FreeCount(), 25);
}

TEST(BotPlannerTest, TakesTheLineClearThatIsThere) {
    BoardMask b = BoardMask::Empty(8);
    for (int c = 0; c < 8; ++c)
        if (c < 3 || c > 5) b.SetBlocked(7, c);  // the bottom row waits for a 1 x 3 bar
    const auto only = PlanNextMove(b, {{1, Bar(1, 3)}});
    ASSERT_TRUE(only);
    EXPECT_EQ((std::vector<int>{only->slot, only->row, only->col}), (std::vector<int>{1, 7, 3}));

    // With a second piece in hand the whole plan still makes the clear.
    std::vector<BotPiece> pieces{{0, Bar(2, 2)}, {1, Bar(1, 3)}};
    int lines = 0;
    while (const auto move = PlanNextMove(b, pieces)) {
        auto it = std::find_if(pieces.begin(), pieces.end(),
                               [&](const BotPiece& p) { return p.slot == move->slot; });
        lines += PlaceAndClear(b, it->mask, move->row - it->mask.firstRow, move->col - it->mask.firstColumn);
        pieces.erase(it);
    }
    EXPECT_TRUE(pieces.empty());
    EXPECT_GE(lines, 1);
}

TEST(BotPlannerTest, NoMoveWhenNothingFits) {
    BoardMask b = BoardMask::Empty(5);
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c)
            if ((r + c) % 2 == 0) b.SetBlocked(r, c);
    EXPECT_FALSE(PlanNextMove(b, {{0, Bar(1, 2)}, {2, Bar(2, 1)}}));
    EXPECT_FALSE(PlanNextMove(b, {}));
}

// Where a tap turns pieces, the plan may turn one first: the move says how many taps, and its
// cell is where the turned piece's first block goes.
TEST(BotPlannerTest, TurnsAPieceOnlyWhenTheTurnPays) {
    BoardMask b = BoardMask::Empty(6);
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 6; ++c)
            if (c != 2 || r < 3) b.SetBlocked(r, c);  // room for a 3 x 1 bar, nothing wider
    struct Case {
        const char* name;
        BotPiece piece;
        bool moves;
        int turns;
    };
    const Case cases[] = {
        {"lying bar, not turnable", {0, Bar(1, 3)}, false, 0},
        {"lying bar, turnable", {0, Bar(1, 3), {Bar(3, 1), Bar(1, 3), Bar(3, 1)}}, true, 1},
        {"standing bar: no tap needed", {0, Bar(3, 1), {Bar(1, 3), Bar(3, 1), Bar(1, 3)}}, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto move = PlanNextMove(b, {c.piece});
        ASSERT_EQ(move.has_value(), c.moves);
        if (!move) continue;
        EXPECT_EQ(move->turns, c.turns);
        const ShapeMask& placed = move->turns == 0 ? c.piece.mask : c.piece.turned[static_cast<std::size_t>(move->turns - 1)];
        EXPECT_TRUE(Orvane::FitsWithFirstBlockAt(b, placed, move->row, move->col));
        EXPECT_EQ((std::vector<int>{move->row, move->col}), (std::vector<int>{3, 2}));
    }
}

TEST(BotPlannerTest, SurvivesManyTraysOfRandomBars) {
    engine::Rng rng(7);
    BoardMask b = BoardMask::Empty(8);
    int placed = 0;
    for (int tray = 0; tray < 60; ++tray) {
        std::vector<BotPiece> pieces;
        for (int slot = 0; slot < 3; ++slot) {
            const int len = 1 + static_cast<int>(rng.Next() % 4);
            pieces.push_back({slot, rng.Next() % 2 ? Bar(1, len) : Bar(len, 1)});
        }
        while (!pieces.empty()) {
            const auto move = PlanNextMove(b, pieces);
            if (!move) break;
            auto it = std::find_if(pieces.begin(), pieces.end(),
                                   [&](const BotPiece& p) { return p.slot == move->slot; });
            ASSERT_NE(it, pieces.end());
            ASSERT_TRUE(Orvane::FitsWithFirstBlockAt(b, it->mask, move->row, move->col));
            PlaceAndClear(b, it->mask, move->row - it->mask.firstRow, move->col - it->mask.firstColumn);
            pieces.erase(it);
            ++placed;
        }
        if (!pieces.empty()) break;
    }
    EXPECT_EQ(placed, 180) << "bars of up to four cells never stop a careful player";
}

}  // namespace
