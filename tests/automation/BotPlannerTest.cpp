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

// 5 x 5 with a jewel machine on (0, 4) over its full column, and a diamond resting on (1, 1).
struct MachineBoard {
    BoardMask board = BoardMask::Empty(5);
    Orvane::StillLines fixed;
    MachineBoard() {
        for (int r = 0; r < 5; ++r) board.SetBlocked(r, 4);
        board.SetBlocked(1, 1);
        fixed.Add(0, 4, true);
        fixed.Add(1, 1, false);
    }
    void FillRow(int row, int except) {
        for (int c = 0; c < 4; ++c)
            if (c != except) board.SetBlocked(row, c);
    }
};

// The machine's cell and the diamond are never filled: their rows (and the diamond's column)
// never complete; the machine's column completes without its cell, which stays; after any clear
// the machine's column is full again. Only the lines through the piece may complete: the
// machine's full column does not clear with every piece.
TEST(BotPlannerTest, FixedCellsKeepTheirLinesAndMachinesRefillTheirColumns) {
    struct Case {
        const char* name;
        int fillRow;  // filled but for (fillRow, 3); -1: none
        int dropRow, dropColumn;
        int lines;
        int freeAfter;
    } cases[] = {
        {"the machine's row never completes", 0, 0, 3, 0, 25 - 5 - 1 - 4},
        {"nor the diamond's", 1, 1, 3, 0, 25 - 5 - 4},
        {"a row through the machine's column clears; the column stays full", 3, 3, 3, 1, 25 - 5 - 1},
        {"the diamond's column never completes", -1, 4, 1, 0, 25 - 5 - 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MachineBoard m;
        if (c.fillRow >= 0) m.FillRow(c.fillRow, 3);
        if (c.dropColumn == 1)  // the diamond's column full but for the drop
            for (int r = 0; r < 5; ++r) m.board.SetBlocked(r, 1);
        if (c.dropColumn == 1) m.board.rows[static_cast<std::size_t>(c.dropRow)] &= ~(1u << 1);
        EXPECT_EQ(PlaceAndClear(m.board, Bar(1, 1), c.dropRow, c.dropColumn, m.fixed), c.lines);
        EXPECT_EQ(m.board.FreeCount(), c.freeAfter);
        for (int r = 0; r < 5; ++r) EXPECT_TRUE(m.board.IsBlocked(r, 4)) << "row " << r;
    }

    // A column opened below the machine completes without the machine's cell, which stays, and
    // is full again after the clear, as is the column of the row cleared with it.
    MachineBoard m;
    m.board.rows[2] &= ~(1u << 4);
    m.FillRow(2, -1);
    EXPECT_EQ(PlaceAndClear(m.board, Bar(1, 1), 2, 4, m.fixed), 2);
    EXPECT_EQ(m.board.FreeCount(), 25 - 5 - 1);
    for (int r = 0; r < 5; ++r) EXPECT_TRUE(m.board.IsBlocked(r, 4)) << "row " << r;
}

// A 4-block column bar on a full board but for column 3's top four cells and column 0's bottom
// four: in column 3 it clears that column only (the machine's row never completes), in column 0
// the column and row 4. Seen as blocks, the machine's cell makes column 3 look as good.
TEST(BotPlannerTest, PlansNoClearThroughAMachinesRow) {
    MachineBoard m;
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 4; ++c)
            if (!(c == 3 && r < 4) && !(c == 0 && r > 0)) m.board.SetBlocked(r, c);
    const std::vector<BotPiece> bar{{0, Bar(4, 1)}};
    const auto move = PlanNextMove(m.board, bar, nullptr, nullptr, nullptr, &m.fixed);
    ASSERT_TRUE(move);
    EXPECT_EQ((std::vector<int>{move->row, move->col}), (std::vector<int>{1, 0}));
    const auto blind = PlanNextMove(m.board, bar);
    ASSERT_TRUE(blind);
    EXPECT_EQ((std::vector<int>{blind->row, blind->col}), (std::vector<int>{0, 3}));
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
