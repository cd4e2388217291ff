// Look-ahead over placements on bit masks: each level keeps its few best candidates, so a plan
// costs a few thousand cheap evaluations.
#include "automation/BotPlanner.h"

#include <algorithm>
#include <array>
#include <bit>
#include <limits>

namespace Orvane::Automation {

namespace {

constexpr std::uint32_t LowBits(int n) { return n >= 32 ? 0xffffffffu : ((1u << n) - 1u); }

// Room for the shapes that keep a game alive, the big square and the long bars, in one pass over
// the free cells (the answers of FitsAnywhere for a 3 x 3 square and for bars of 4 and 5 each
// way): bit c of a run word is set where the free run starting at column c is long enough.
double RoomForBigShapes(const BoardMask& b) {
    std::array<std::uint32_t, BoardMask::kMaxSide> open{};
    for (int r = 0; r < b.side; ++r) open[static_cast<std::size_t>(r)] = ~b.rows[static_cast<std::size_t>(r)];
    std::uint32_t square3 = 0, across4 = 0, down4 = 0;
    for (int r = 0; r < b.side; ++r) {
        const auto rr = static_cast<std::size_t>(r);
        const std::uint32_t f = open[rr];
        across4 |= f & (f >> 1) & (f >> 2) & (f >> 3);
        if (r + 3 <= b.side) {
            const std::uint32_t v = f & open[rr + 1] & open[rr + 2];
            square3 |= v & (v >> 1) & (v >> 2);
        }
        if (r + 4 <= b.side) down4 |= f & open[rr + 1] & open[rr + 2] & open[rr + 3];
    }
    // A bar of 5 only counts where one of 4 does not, so the 4s answer for both.
    const std::uint32_t inside = LowBits(b.side);
    double room = 0;
    room += (square3 & inside) != 0 ? 40 : -120;
    room += (across4 & inside) != 0 ? 15 : -40;
    room += (down4 & inside) != 0 ? 15 : -40;
    return room;
}

// Higher is better: free space, few stranded cells, smooth edges, room for big pieces.
double Evaluate(const BoardMask& b) {
    const std::uint32_t inside = LowBits(b.side);
    int free = 0, isolated = 0, transitions = 0;
    // Each count's row words (at most 16 bits) go four to a 64-bit word, counted once it is full.
    std::uint64_t empties = 0, strays = 0, rowChanges = 0, columnChanges = 0;
    for (int r = 0; r < b.side; ++r) {
        const std::uint32_t filled = b.rows[static_cast<std::size_t>(r)] & inside;
        const std::uint32_t empty = ~filled & inside;
        // Changes between filled and empty along the row, walls counting as filled: those
        // between cells, and an empty cell against either wall.
        const std::uint32_t withWalls = (filled << 1) | 1u | (1u << (b.side + 1));
        const std::uint32_t along = withWalls ^ (withWalls >> 1);
        transitions += static_cast<int>((along & 1u) + ((along >> b.side) & 1u));
        const std::uint32_t up = r > 0 ? b.rows[static_cast<std::size_t>(r - 1)] | ~inside : ~0u;
        const std::uint32_t down =
            r + 1 < b.side ? b.rows[static_cast<std::size_t>(r + 1)] | ~inside : ~0u;
        const std::uint32_t left = (filled << 1) | 1u;
        const std::uint32_t right = (filled >> 1) | (1u << (b.side - 1));
        // ... and down the columns, from the row above.
        const std::uint32_t fromAbove =
            r > 0 ? (b.rows[static_cast<std::size_t>(r - 1)] & inside) ^ filled : 0u;
        const int lane = 16 * (r & 3);
        empties |= static_cast<std::uint64_t>(empty) << lane;
        strays |= static_cast<std::uint64_t>(empty & up & down & left & right) << lane;
        rowChanges |= static_cast<std::uint64_t>((along >> 1) & LowBits(b.side - 1)) << lane;
        columnChanges |= static_cast<std::uint64_t>(fromAbove) << lane;
        if ((r & 3) == 3 || r + 1 == b.side) {
            free += CountBits(empties);
            isolated += CountBits(strays);
            transitions += CountBits(rowChanges) + CountBits(columnChanges);
            empties = strays = rowChanges = columnChanges = 0;
        }
    }
    return free * 4.0 - isolated * 18.0 - transitions * 2.5 + RoomForBigShapes(b);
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
            const FixedCells* fixed, Levels& levels) {
    static constexpr std::size_t kKeep[] = {10, 4, 1};
    const ConveyorLayout::StillLines still =
        fixed ? ConveyorLayout::StillLines{fixed->deadRows, fixed->deadColumns, fixed->machineColumns}
              : ConveyorLayout::StillLines{};
    std::vector<Candidate>& level = levels[static_cast<std::size_t>(depth)];
    level.clear();
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (used & (1u << i)) continue;
        const BotPiece& piece = pieces[i];
        // Where the piece may go: the board, less the cells next to sticks if it avoids them.
        BoardMask room = board;
        if (piece.avoidsSticks && sticks)
            for (int r = 0; r < board.side; ++r)
                room.rows[static_cast<std::size_t>(r)] |= sticks->rows[static_cast<std::size_t>(r)];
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
                    int lines = fixed ? PlaceAndClear(next, s, r, c, *fixed) : PlaceAndClear(next, s, r, c);
                    const double cleared = lines > 0 && (bonus || piece.clearedCellWorth != 0)
                                               ? ClearedBonus(bonus, piece, board, s, r, c, next)
                                               : 0;
                    // The next piece meets the board as the belts leave it.
                    if (belts) lines += belts->ShiftAndClear(next, still);
                    // Several lines at once pay more than the same lines one by one; a tap costs
                    // a little, so an equal plan without turning wins.
                    double step = s.blockCount + lines * 60.0 +
                                  (lines > 1 ? lines * lines * 20.0 : 0) - turns * 0.5 + cleared;
                    // Cells by the sticks are no room for the pieces to come.
                    BoardMask open = next;
                    if (sticks)
                        for (int k = 0; k < board.side; ++k)
                            open.rows[static_cast<std::size_t>(k)] |= sticks->rows[static_cast<std::size_t>(k)];
                    const double eval = Evaluate(open) + (bonus ? Lean(next, *bonus) : 0.0);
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
            Search(cand.board, pieces, nextUsed, cand.gained, f, depth + 1, best, bonus, sticks, belts, fixed,
                   levels);
    }
}

}  // namespace

int PlaceAndClear(BoardMask& b, const ShapeMask& s, int top, int left) {
    for (int i = 0; i < s.height; ++i) b.rows[static_cast<std::size_t>(top + i)] |= s.rows[static_cast<std::size_t>(i)] << left;
    return ClearFullLines(b);
}

void FixedCells::Add(int row, int column, bool machine) {
    if (machine) {
        machineColumns |= 1u << column;
    } else {
        deadColumns |= 1u << column;
    }
    deadRows |= 1u << row;
}

int PlaceAndClear(BoardMask& b, const ShapeMask& s, int top, int left, const FixedCells& fixed) {
    // Only the lines through the piece are tested, as the game does: a machine's column stands
    // full between the pieces that reach into it.
    std::uint32_t touchedColumns = 0;
    for (int i = 0; i < s.height; ++i) {
        const std::uint32_t cells = s.rows[static_cast<std::size_t>(i)] << left;
        b.rows[static_cast<std::size_t>(top + i)] |= cells;
        touchedColumns |= cells;
    }
    const std::uint32_t inside = LowBits(b.side);
    std::uint32_t fullColumns = inside & touchedColumns & ~fixed.deadColumns;
    std::uint32_t fullRows = 0;
    for (int r = 0; r < b.side; ++r) {
        const std::uint32_t row = b.rows[static_cast<std::size_t>(r)] & inside;
        fullColumns &= row;
        if (row == inside && r >= top && r < top + s.height && !(fixed.deadRows & (1u << r))) fullRows |= 1u << r;
    }
    if (fullRows == 0 && fullColumns == 0) return 0;
    for (int r = 0; r < b.side; ++r) {
        auto& row = b.rows[static_cast<std::size_t>(r)];
        if (fullRows & (1u << r)) row &= ~inside;
        // The machines stay on top, and refill their columns below.
        row = (row & ~fullColumns) | fixed.machineColumns;
    }
    return CountBits(fullRows) + CountBits(fullColumns);
}

std::optional<BotMove> PlanNextMove(const BoardMask& board, const std::vector<BotPiece>& pieces,
                                    const CellBonus* bonus, const BoardMask* sticks,
                                    const ConveyorLayout* belts, const FixedCells* fixed) {
    SearchBest best;
    Levels levels(pieces.size() + 1);  // a depth per piece, and one for an empty tray
    Search(board, pieces, 0, 0, std::nullopt, 0, best, bonus && bonus->any ? bonus : nullptr,
           sticks, belts && !belts->empty() ? belts : nullptr, fixed && !fixed->empty() ? fixed : nullptr,
           levels);
    return best.move;
}

}  // namespace Orvane::Automation
