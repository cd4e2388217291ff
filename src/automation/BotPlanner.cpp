// Look-ahead over placements on bit masks: each level keeps its few best candidates, so a plan
// costs a few thousand cheap evaluations.
#include "automation/BotPlanner.h"

#include <algorithm>
#include <array>
#include <bit>
#include <limits>

namespace Orvane::Automation {

namespace {

constexpr std::uint64_t kEveryLane = 0x0001000100010001u;

// A board four rows to a 64-bit word: row r in the 16-bit lane r % 4 of word r / 4.
using Lanes = std::array<std::uint64_t, BoardMask::kMaxSide / 4 + 1>;

// Word g as seen k rows further down (k = 1..3): each lane holds the row k below its own, zero
// past the last row.
std::uint64_t RowsBelow(const Lanes& w, std::size_t g, int k) {
    return (w[g] >> (16 * k)) | (w[g + 1] << (64 - 16 * k));
}

// Room for the shapes that keep a game alive, the big square and the long bars (the answers of
// FitsAnywhere for a 3 x 3 square and for bars of 4 and 5 each way; a bar of 5 only fits where
// one of 4 does, so the 4s answer for both). `open` holds the free cells.
double RoomForBigShapes(const Lanes& open, int side) {
    std::uint64_t square3 = 0, across4 = 0, down4 = 0;
    for (int g = 0; g * 4 < side; ++g) {
        const auto gg = static_cast<std::size_t>(g);
        // Bit c of a lane: the run of cells from c is free far enough (within the lane, as the
        // starts are cut to those whose run ends on the board).
        const std::uint64_t f = open[gg];
        across4 |= f & (f >> 1) & (f >> 2) & (f >> 3) & (side >= 4 ? LowBits(side - 3) * kEveryLane : 0);
        const std::uint64_t three = f & RowsBelow(open, gg, 1) & RowsBelow(open, gg, 2);
        // The lanes whose row can be the top of a shape `height` rows tall.
        const int rowsHere = std::min(4, side - 4 * g);
        auto startsFor = [&](int height) -> std::uint64_t {
            const int n = std::min(rowsHere, side - 4 * g - height + 1);
            return n <= 0 ? 0 : n >= 4 ? ~0ull : (1ull << (16 * n)) - 1;
        };
        if (side >= 3)
            square3 |= three & (three >> 1) & (three >> 2) & LowBits(side - 2) * kEveryLane & startsFor(3);
        down4 |= three & RowsBelow(open, gg, 3) & startsFor(4);
    }
    double room = 0;
    room += square3 != 0 ? 40 : -120;
    room += across4 != 0 ? 15 : -40;
    room += down4 != 0 ? 15 : -40;
    return room;
}

// Higher is better: free space, few stranded cells, smooth edges, room for big pieces.
// Four rows at a time: each row's cells (at most 16) take a 16-bit lane of a 64-bit word. The
// cells past the board's side count as taken, as BoardMask keeps them.
double Evaluate(const BoardMask& b) {
    const int side = b.side;
    const std::uint32_t inside = LowBits(side);
    Lanes filled{};
    for (int r = 0; r < side; ++r)
        filled[static_cast<std::size_t>(r >> 2)] |=
            static_cast<std::uint64_t>(b.rows[static_cast<std::size_t>(r)] & inside) << (16 * (r & 3));
    const std::uint64_t cells = inside * kEveryLane;
    const std::uint64_t firstColumn = kEveryLane;
    const std::uint64_t lastColumn = side > 0 ? kEveryLane << (side - 1) : 0;
    const std::uint64_t betweenCells = side > 1 ? LowBits(side - 1) * kEveryLane : 0;
    const int groups = (side + 3) / 4;
    int free = 0, isolated = 0, transitions = 0;
    Lanes open{};
    for (int g = 0; g < groups; ++g) {
        const auto gg = static_cast<std::size_t>(g);
        const int rowsHere = std::min(4, side - 4 * g);
        const std::uint64_t lanes = rowsHere == 4 ? ~0ull : (1ull << (16 * rowsHere)) - 1;
        const std::uint64_t f = filled[gg];
        const std::uint64_t empty = ~f & cells & lanes;
        open[gg] = empty;
        free += CountBits(empty);
        // Changes between filled and empty along each row, walls counting as filled: those
        // between cells, and an empty cell against either wall (bits 0 and 1 of its lane).
        const std::uint64_t against =
            (empty & firstColumn) | (((empty >> (side - 1)) & firstColumn) << 1);
        transitions += CountBits((f ^ (f >> 1)) & betweenCells & lanes) + CountBits(against);
        // ... and down the columns, from the row above (the top row has none).
        const std::uint64_t lastAbove = g > 0 ? filled[gg - 1] >> 48 : f & 0xffffu;
        transitions += CountBits((f ^ ((f << 16) | lastAbove)) & lanes);
        // Empty cells with a block or a wall on all four sides.
        const std::uint64_t up = (f << 16) | (g > 0 ? filled[gg - 1] >> 48 : 0xffffu);
        std::uint64_t down = (f >> 16) | (g + 1 < groups ? filled[gg + 1] << 48 : 0);
        if (g + 1 == groups) down |= 0xffffull << (16 * (rowsHere - 1));
        const std::uint64_t left = (f << 1) | firstColumn;
        const std::uint64_t right = (f >> 1) | lastColumn;
        isolated += CountBits(empty & up & down & left & right);
    }
    return free * 4.0 - isolated * 18.0 - transitions * 2.5 + RoomForBigShapes(open, side);
}

// Lines with something worth clearing in them are worth filling: the fuller, the closer.
double Lean(const BoardMask& b, const CellBonus& bonus) {
    const std::uint32_t inside = LowBits(b.side);
    const double side2 = static_cast<double>(b.side) * b.side;
    double lean = 0;
    for (int r = 0; r < b.side; ++r) {
        const auto rr = static_cast<std::size_t>(r);
        if (bonus.rowWorth[rr] != 0) {
            const int filled = CountBits(b.rows[rr] & inside);
            lean += bonus.rowWorth[rr] * filled * filled / side2;
        }
    }
    for (int c = 0; c < b.side; ++c) {
        if (bonus.columnWorth[static_cast<std::size_t>(c)] == 0) continue;
        int filled = 0;
        for (int r = 0; r < b.side; ++r) filled += (b.rows[static_cast<std::size_t>(r)] >> c) & 1u;
        lean += bonus.columnWorth[static_cast<std::size_t>(c)] * filled * filled / side2;
    }
    return lean * 0.5;
}

// The board with the cells of `more` taken too.
BoardMask Joined(const BoardMask& board, const BoardMask& more) {
    BoardMask out = board;
    for (int r = 0; r < board.side; ++r)
        out.rows[static_cast<std::size_t>(r)] |= more.rows[static_cast<std::size_t>(r)];
    return out;
}

bool SameShape(const ShapeMask& a, const ShapeMask& b) {
    return a.height == b.height && a.width == b.width && a.rows == b.rows;
}

struct Candidate {
    double gained;  // points of the moves so far
    double eval;    // openness of the board they leave
    BoardMask board;
    std::size_t piece;
    BotMove move;
};

struct SearchBest {
    double score = -std::numeric_limits<double>::infinity();
    std::optional<BotMove> move;
    void Offer(double total, const BotMove& first) {
        if (total > score) {
            score = total;
            move = first;
        }
    }
};

// The worth of the cells that were filled on `before` (with the piece) and are gone on `after`:
// the bonus of each, and the piece's own worth per cleared cell.
double ClearedBonus(const CellBonus* bonus, const BotPiece& piece, const BoardMask& before,
                    const ShapeMask& s, int top, int left, const BoardMask& after) {
    double sum = 0;
    for (int r = 0; r < before.side; ++r) {
        std::uint32_t was = before.rows[static_cast<std::size_t>(r)];
        if (r >= top && r < top + s.height) was |= s.rows[static_cast<std::size_t>(r - top)] << left;
        std::uint32_t gone = was & ~after.rows[static_cast<std::size_t>(r)] & LowBits(before.side);
        sum += piece.clearedCellWorth * CountBits(gone);
        if (!bonus) continue;
        while (gone) {
            const int c = std::countr_zero(gone);
            gone &= gone - 1;
            const auto rr = static_cast<std::size_t>(r);
            const auto cc = static_cast<std::size_t>(c);
            const std::uint8_t needs = bonus->colour[rr][cc];
            if (needs == 0 || needs == piece.colour) sum += bonus->value[rr][cc];
        }
    }
    return sum;
}

// The candidates of each search depth, kept for the whole plan: a level's list
// grows to a few hundred, and a fresh one at every call cost more in allocation than its
// evaluations.
using Levels = std::vector<std::vector<Candidate>>;

// Depth-first over the remaining pieces; each level keeps only its best few candidates.
void Search(const BoardMask& board, const std::vector<BotPiece>& pieces, unsigned used,
            double gained, const std::optional<BotMove>& first, int depth, SearchBest& best,
            const CellBonus* bonus, const BoardMask* sticks, const ConveyorLayout* belts,
            const StillLines* still, Levels& levels) {
    static constexpr std::size_t kKeep[] = {10, 4, 1};
    std::vector<Candidate>& level = levels[static_cast<std::size_t>(depth)];
    level.clear();
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (used & (1u << i)) continue;
        const BotPiece& piece = pieces[i];
        // Where the piece may go: the board, less the cells next to sticks if it avoids them.
        const BoardMask room = piece.avoidsSticks && sticks ? Joined(board, *sticks) : board;
        for (int turns = 0; turns <= static_cast<int>(piece.turned.size()); ++turns) {
            const ShapeMask& s = turns == 0 ? piece.mask : piece.turned[static_cast<std::size_t>(turns - 1)];
            // A symmetric piece looks the same after some taps: those cost time for nothing.
            bool seen = false;
            for (int k = 0; k < turns && !seen; ++k)
                seen = SameShape(k == 0 ? piece.mask : piece.turned[static_cast<std::size_t>(k - 1)], s);
            if (seen) continue;
            for (int r = 0; r + s.height <= board.side; ++r) {
                for (int c = 0; c + s.width <= board.side; ++c) {
                    if (!FitsAt(room, s, r, c)) continue;
                    BoardMask next = board;
                    int lines = still ? PlaceAndClear(next, s, r, c, *still) : PlaceAndClear(next, s, r, c);
                    const double cleared = lines > 0 && (bonus || piece.clearedCellWorth != 0)
                                               ? ClearedBonus(bonus, piece, board, s, r, c, next)
                                               : 0;
                    // The next piece meets the board as the belts leave it.
                    if (belts)
                        lines += still ? belts->ShiftAndClear(next, *still) : belts->ShiftAndClear(next);
                    // Several lines at once pay more than the same lines one by one; a tap costs
                    // a little, so an equal plan without turning wins.
                    double step = s.blockCount + lines * 60.0 +
                                  (lines > 1 ? lines * lines * 20.0 : 0) - turns * 0.5 + cleared;
                    // Cells by the sticks are no room for the pieces to come.
                    const double eval = Evaluate(sticks ? Joined(next, *sticks) : next) +
                                        (bonus ? Lean(next, *bonus) : 0.0);
                    level.push_back({gained + step, eval, next, i,
                                     {piece.slot, r + s.firstRow, c + s.firstColumn, turns}});
                }
            }
        }
    }
    if (level.empty()) {
        // Stuck with pieces in hand: a likely end of the game.
        const int left = static_cast<int>(pieces.size()) - CountBits(used);
        if (first) best.Offer(gained + Evaluate(board) - 400.0 * left, *first);
        return;
    }
    const std::size_t keep = kKeep[std::min(depth, 2)];
    if (level.size() > keep) {
        std::partial_sort(level.begin(), level.begin() + static_cast<std::ptrdiff_t>(keep), level.end(),
                          [](const Candidate& a, const Candidate& b) {
                              return a.gained + a.eval > b.gained + b.eval;
                          });
        level.resize(keep);
    }
    for (const Candidate& cand : level) {
        const BotMove f = first ? *first : cand.move;
        const unsigned nextUsed = used | (1u << cand.piece);
        if (CountBits(nextUsed) == static_cast<int>(pieces.size()))
            best.Offer(cand.gained + cand.eval, f);
        else
            Search(cand.board, pieces, nextUsed, cand.gained, f, depth + 1, best, bonus, sticks, belts, still,
                   levels);
    }
}

}  // namespace

int PlaceAndClear(BoardMask& b, const ShapeMask& s, int top, int left) {
    for (int i = 0; i < s.height; ++i) b.rows[static_cast<std::size_t>(top + i)] |= s.rows[static_cast<std::size_t>(i)] << left;
    return ClearFullLines(b);
}

int PlaceAndClear(BoardMask& b, const ShapeMask& s, int top, int left, const StillLines& still) {
    // Only the lines through the piece are tested, as the game does: a machine's column stands
    // full between the pieces that reach into it.
    std::uint32_t touchedColumns = 0;
    for (int i = 0; i < s.height; ++i) {
        const std::uint32_t cells = s.rows[static_cast<std::size_t>(i)] << left;
        b.rows[static_cast<std::size_t>(top + i)] |= cells;
        touchedColumns |= cells;
    }
    const std::uint32_t pieceRows = LowBits(s.height) << top;
    // The machines stay on top, and refill their columns below.
    return ClearFullLines(b, pieceRows & ~still.rows, touchedColumns & ~still.columns, still.refilledColumns);
}

std::optional<BotMove> PlanNextMove(const BoardMask& board, const std::vector<BotPiece>& pieces,
                                    const CellBonus* bonus, const BoardMask* sticks,
                                    const ConveyorLayout* belts, const StillLines* still) {
    SearchBest best;
    Levels levels(pieces.size() + 1);  // a depth per piece, and one for an empty tray
    Search(board, pieces, 0, 0, std::nullopt, 0, best, bonus && bonus->any ? bonus : nullptr,
           sticks, belts && !belts->empty() ? belts : nullptr, still && !still->empty() ? still : nullptr,
           levels);
    return best.move;
}

}  // namespace Orvane::Automation
