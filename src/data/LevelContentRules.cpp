// The rules of a level's authored contents.
#include "data/LevelContentRules.h"

#include "data/ColourTags.h"
#include "data/StickSegments.h"

#include <fmt/format.h>

#include <algorithm>
#include <vector>

namespace Orvane {

namespace {

// Checks the authored contents of a level and returns the first problem found as text, or nothing
// when the rules hold. A cell is judged by itself, while goals, sticks, jewel machines and belts
// are judged against the rest of the level. The small predicates at the top sort sprite types into
// groups and are shared, so a change to one can move several rules at once. Tests run in a fixed
// order and stop at the first failure, and later ones lean on ranges the earlier ones have
// settled. Nothing is kept between calls.
bool IsIceCover(SpriteType t) {
    return t == SpriteType::Ice || t == SpriteType::MagnetWithIce || t == SpriteType::StarWithIce ||
           t == SpriteType::BubbleWithIce;
}

// Used in two ways: a panda stage is refused as a cell's main content, yet accepted beneath ice,
// where it also makes a Panda goal reachable.
bool IsPandaStage(SpriteType t) {
    return t == SpriteType::PandaStage1 || t == SpriteType::PandaStage2 ||
           t == SpriteType::PandaStage3 || t == SpriteType::PandaStage4 ||
           t == SpriteType::PandaStage5;
}

// Types that only name goals, pictures or the board's own machinery, never a cell's start.
bool IsNotACellContent(SpriteType t) {
    return IsPandaStage(t) || t == SpriteType::AllColourBlock || t == SpriteType::Bird ||
           t == SpriteType::MusicalNodeGoal || t == SpriteType::HatWithIce ||
           t == SpriteType::WhiteSprite || t == SpriteType::ConveyorRight;
}

// Bombs count in either layer, an ice machine only as the main content, because CellProblem does
// not let one stand under ice.
bool HasCounter(const BlockSprite& c) {
    return c.spriteType == SpriteType::BalloonBomb || c.spriteType == SpriteType::IceBomb ||
           c.spriteType == SpriteType::IceMachine || c.secondarySpriteType == SpriteType::BalloonBomb ||
           c.secondarySpriteType == SpriteType::IceBomb;
}

// The highest stage a type may start with; 0 means that it has no stages at all.
int MaxStage(SpriteType t) {
    if (IsIceCover(t) || t == SpriteType::IceMachine) return LevelContentRules::kMaxIceLayers;
    if (t == SpriteType::Panda) return LevelContentRules::kMaxPandaStages;
    return 0;
}

// Stops at the first cell that matches. A level without rows gives false, and rows may differ in
// length.
template <class Pred>
bool AnyCell(const Level& level, Pred pred) {
    for (const auto& row : level.rows)
        for (const auto& cell : row.coloum)
            if (pred(cell)) return true;
    return false;
}

// Looks in both layers, so a Star hidden under ice counts as present.
bool CellHolds(const BlockSprite& c, SpriteType t) {
    return c.spriteType == t || c.secondarySpriteType == t;
}

}  // namespace

std::optional<std::string> LevelContentRules::CellProblem(const BlockSprite& c) {
    const SpriteType p = c.spriteType, s = c.secondarySpriteType;
    const std::string_view pn = EnumName(p), sn = EnumName(s);
    // Only the main content is tested here; a panda stage in the secondary place is dealt with
    // further down.
    if (IsNotACellContent(p)) return fmt::format("{} is not a cell content", pn);
    if (c.hasStages) {
        // Zero is handled before the range test, otherwise a Hat with stages would be told to stay
        // within 1 .. 0.
        const int max = MaxStage(p);
        if (max == 0) return fmt::format("{} has no stages", pn);
        if (c.stage < 1 || c.stage > max)
            return fmt::format("stage {} of {} is outside 1 .. {}", c.stage, pn, max);
    } else if (c.stage != 0) {
        return fmt::format("stage {} given without hasStages", c.stage);
    }
    if (c.remainingCounter < 0 || c.remainingCounter > kMaxCounter)
        return fmt::format("counter {} is outside 0 .. {}", c.remainingCounter, kMaxCounter);
    // The counter is already known to be in range, so below 1 means exactly 0. This covers a bomb
    // in either layer.
    if ((p == SpriteType::BalloonBomb || p == SpriteType::IceBomb || s == SpriteType::BalloonBomb ||
         s == SpriteType::IceBomb) &&
        c.remainingCounter < 1)
        return fmt::format("a bomb needs a counter of 1 .. {}", kMaxCounter);
    // An ice machine passes with or without a counter, as only a value other than 0 is questioned.
    if (c.remainingCounter != 0 && !HasCounter(c))
        return fmt::format("{} has no counter (found {})", pn, c.remainingCounter);
    // Empty over Empty is the ordinary blank cell. A coloured gift box may repeat its own type,
    // since the second entry names what opening it yields; the yellow box is not in that group.
    if (p == s && p != SpriteType::Empty && !IsColouredGiftBoxType(p))
        return fmt::format("two of {} on one cell", pn);
    // Items that attach an object to the cell: beneath, only ice can cover them.
    const bool attaches = s == SpriteType::BalloonBomb || s == SpriteType::IceBomb ||
                          s == SpriteType::IceMachine || s == SpriteType::MusicalPlayer ||
                          s == SpriteType::Hat || s == SpriteType::Diamond || s == SpriteType::MilkShop;
    // Plain Ice is the only cover accepted here; combined types such as MagnetWithIce do not
    // count.
    if (attaches && p != SpriteType::Ice)
        return fmt::format("{} cannot hold {} beneath (only ice can cover it)", pn, sn);
    // Any of these that gets this far has plain Ice above it. Of the attaching items, that leaves
    // the two bombs and the Hat as the ones ice may cover.
    if (s == SpriteType::IceMachine || s == SpriteType::MusicalPlayer || s == SpriteType::Diamond ||
        s == SpriteType::MilkShop)
        return fmt::format("{} cannot stand under ice", sn);
    if (IsPandaStage(s) && p != SpriteType::Ice)
        return fmt::format("{} only comes out of ice", sn);
    // The same kind of rule seen from above: a Hat with Ice beneath it passes the tests so far,
    // because Ice is not an attaching item, and is stopped here.
    if ((p == SpriteType::BalloonBomb || p == SpriteType::IceBomb || p == SpriteType::IceMachine ||
         p == SpriteType::MusicalPlayer || p == SpriteType::Hat || p == SpriteType::Kite ||
         p == SpriteType::JewelMachine || p == SpriteType::Diamond || p == SpriteType::MilkShop ||
         p == SpriteType::MagnetWithBubble) &&
        s != SpriteType::Empty)
        return fmt::format("{} holds nothing beneath (found {})", pn, sn);
    return std::nullopt;
}

// Asks whether the level has any source for the goal's type. It does not compare amounts, so
// `target` is not read. The index must lie within level.Goal.
std::optional<std::string> LevelContentRules::GoalProblem(const Level& level, std::size_t index) {
    const SpriteType goal = level.Goal[index].spriteType;
    const std::string_view name = EnumName(goal);
    auto any = [&](auto pred) { return AnyCell(level, pred); };
    auto holds = [&](SpriteType t) { return any([t](const BlockSprite& c) { return CellHolds(c, t); }); };
    const SpecialBlock* special =
        level.SpecialBlockShape.empty() || !level.SpecialBlockShape.front().allowSpecialBlockShape
            ? nullptr
            : &level.SpecialBlockShape.front();
    // True when the level's special piece block is allowed and is of the goal's own type. Only the
    // types that use this flag below accept it as a source.
    const bool dealt = special && special->spriteType == goal;
    bool ok = false;
    switch (goal) {
        case SpriteType::AllColourBlock:
            ok = true;
            break;
        case SpriteType::Ice:
            // Covers and ice bombs are looked for in the main layer, which is enough: an ice bomb
            // beneath something needs plain Ice above it, and that already matches. Dropped bombs
            // count only when they are ice bombs.
            ok = any([](const BlockSprite& c) { return IsIceCover(c.spriteType) || c.spriteType == SpriteType::IceBomb; }) ||
                 (level.allowBombs && level.BombType == BombType::IceBomb) ||
                 holds(SpriteType::IceMachine);
            break;
        case SpriteType::Bubble:
            ok = holds(SpriteType::Bubble) || holds(SpriteType::MagnetWithBubble) ||
                 holds(SpriteType::BubbleWithIce);
            break;
        case SpriteType::Star:
            ok = holds(SpriteType::Star) || holds(SpriteType::StarWithIce) || dealt;
            break;
        case SpriteType::Magnet:
            ok = holds(SpriteType::Magnet) || holds(SpriteType::MagnetWithIce) || dealt;
            break;
        case SpriteType::Panda:
            // A panda may also start under ice, where the cell names a stage such as PandaStage2
            // instead of Panda.
            ok = holds(SpriteType::Panda) ||
                 any([](const BlockSprite& c) { return IsPandaStage(c.secondarySpriteType); });
            break;
        case SpriteType::Bird:
            // CellProblem refuses Bird as a cell's main content, so this goal is met through hats.
            ok = holds(SpriteType::Hat) || holds(SpriteType::HatWithIce);
            break;
        case SpriteType::MusicalNode:
            ok = holds(SpriteType::MusicalNode) || holds(SpriteType::MusicalPlayer) || dealt;
            break;
        case SpriteType::ColouredJewel:
            // An enabled machine is enough, even if no cell shows a jewel at the start.
            ok = holds(SpriteType::ColouredJewel) || level.JewelMachine.enabled || dealt;
            break;
        case SpriteType::Diamond:
            ok = holds(SpriteType::Diamond) || level.JewelMachine.enabled;
            break;
        case SpriteType::OpenShell:
            ok = holds(SpriteType::OpenShell) || holds(SpriteType::CloseShell);
            break;
        case SpriteType::MilkBottle:
            // The shop is the source that counts; a MilkBottle on a cell does not.
            ok = holds(SpriteType::MilkShop);
            break;
        case SpriteType::Kite:
            ok = false;  // a kite is launched, never collected
            break;
        default:
            if (IsColouredGiftBoxType(goal)) {
                // An opened box reports what its record names beneath it.
                ok = any([goal](const BlockSprite& c) {
                    // The box's own colour does not matter, only what it names beneath. A
                    // RedGiftBox over BlueGiftBox meets a BlueGiftBox goal, while a BlueGiftBox
                    // over Empty does not.
                    return IsColouredGiftBoxType(c.spriteType) && c.secondarySpriteType == goal;
                });
                break;
            }
            // Finds the sprite tag that belongs to the goal's type; types without an entry fall
            // through to the last rule.
            if (const auto colour = std::find_if(kColourTags.begin(), kColourTags.end(),
                                                 [goal](const ColourTag& t) { return t.spriteType == goal; });
                colour != kColourTags.end()) {
                // Lines break in the colour of the piece that completes them.
                const bool fromLevel = level.Mode.GameModeSettings.pickShapeColorsFromThisLevel;
                // Unless the level restricts piece colours to its own list, any colour is taken as
                // reachable. With the restriction, the colour must be on a cell or be listed in
                // spriteInfo with a probability above 0; an entry with 0 is never a source.
                ok = !fromLevel || holds(goal) ||
                     std::any_of(level.spriteInfo.begin(), level.spriteInfo.end(),
                                 [&](const SpriteInfo& i) { return i.spriteTag == colour->tag && i.probability > 0; });
                if (!ok)
                    ok = any([goal](const BlockSprite& c) {
                        return IsColouredGiftBoxType(c.spriteType) && c.secondarySpriteType == goal;
                    });
                break;
            }
            // Other types have no special source: they must be on a cell, in either layer, or come
            // with the special piece block.
            ok = holds(goal) || dealt || any([goal](const BlockSprite& c) {
                     return IsColouredGiftBoxType(c.spriteType) && c.secondarySpriteType == goal;
                 });
            break;
    }
    if (ok) return std::nullopt;
    return fmt::format("no content of this level can satisfy a goal of {}", name);
}

std::optional<std::string> LevelContentRules::StickProblem(const Level& level, std::size_t index) {
    const auto& sticks = level.BlockerStick.Stick;
    // An index past the end is treated as no problem, so nothing is read outside the list.
    if (index >= sticks.size()) return std::nullopt;
    const Stick& stick = sticks[index];
    const int n = BoardSideLength(level.Mode.GameModeSettings.boardSize);
    // x is the row and y the column. The cast drops any fraction, so 2.5 becomes 2.
    const int x = static_cast<int>(stick.startingPosition.x);
    const int y = static_cast<int>(stick.startingPosition.y);
    if (!stick.onVertical && !stick.onHorrizontal)
        return std::string("a stick must be vertical (onVertical), horizontal (onHorrizontal) or both");
    if (stick.length < 1)
        return fmt::format("a stick needs a length of 1 or more, found {}", stick.length);
    if (x < 0 || x >= n || y < 0 || y >= n)
        return fmt::format("starts at row {}, column {}, off the {} x {} board", x, y, n, n);
    // A vertical wall stands on the right side of its cell, so on a board of 8 a stick at column 7
    // would only trace the border.
    if (stick.onVertical && y == n - 1)
        return fmt::format("a vertical stick at column {} lies on the board's right edge", y);
    // A horizontal wall lies on the top side of its cell, which for row 0 is the border.
    if (stick.onHorrizontal && x == 0)
        return std::string("a horizontal stick on row 0 lies on the board's top edge");
    // Sticks are compared wall by wall, so two sticks of different length or start still clash if
    // they share one piece. Only earlier sticks are searched, so a pair is reported once, at the
    // later index: Stick[2] over Stick[0] shows up for 2.
    const auto mine = StickSegments(stick, n);
    for (std::size_t k = 0; k < index; ++k)
        for (const StickSegment& other : StickSegments(sticks[k], n))
            if (std::find(mine.begin(), mine.end(), other) != mine.end())
                return fmt::format("doubles the {} wall of Stick[{}] at row {}, column {}",
                                   other.vertical ? "vertical" : "horizontal", k, other.row,
                                   other.column);
    return std::nullopt;
}

std::optional<std::string> LevelContentRules::JewelMachineProblem(const Level& level, int row, int column) {
    // A machine the level does not start stands for good: its row and column never complete.
    if (!level.JewelMachine.enabled)
        return std::string("a jewel machine in a level whose JewelMachine.enabled is false never starts");
    if (row != 0) return fmt::format("a jewel machine stands on the top row, not row {}", row);
    // Starts at 1 because the machine itself stands on row 0. Only the main content of each cell
    // is looked at.
    for (std::size_t r = 1; r < level.rows.size(); ++r) {
        const auto& cells = level.rows[r].coloum;
        // Rows too short to have this column are skipped. The test for a negative column has to
        // come before the unsigned cast below, where it would turn into a huge index.
        if (column < 0 || column >= static_cast<int>(cells.size())) continue;
        const SpriteType below = cells[static_cast<std::size_t>(column)].spriteType;
        if (below != SpriteType::Empty)
            return fmt::format("the jewel machine's column must start empty, found {} at row {}",
                               EnumName(below), r);
    }
    return std::nullopt;
}

std::optional<LevelContentRules::FieldProblem> LevelContentRules::ConveyorProblem(const Level& level) {
    const ConveyorBelts& belts = level.ConveyorBelts;
    // The outer switch wins: when it is off, belts are not checked even if their own flags are
    // set.
    if (!belts.enabled) return std::nullopt;
    const int n = BoardSideLength(level.Mode.GameModeSettings.boardSize);
    // Which belt took each cell first, to name it when another comes over it.
    std::vector<std::string> owner(static_cast<std::size_t>(n * n));
    // Claims one cell for a belt, or names the belt that already has it. Cells are stored row by
    // row, so on a board of 8 row 2, column 3 is element 19. There is no bounds test inside, so
    // callers must check the range first.
    auto take = [&](const std::string& field, int r, int c) -> std::optional<FieldProblem> {
        std::string& who = owner[static_cast<std::size_t>(r * n + c)];
        if (!who.empty())
            return FieldProblem{field, fmt::format("lies over row {}, column {}, already on {}", r, c, who)};
        who = field;
        return std::nullopt;
    };

    if (const CircularConveyor& loop = belts.CircularConveyor; loop.enabled) {
        const std::string field = "ConveyorBelts.CircularConveyor";
        const int r = static_cast<int>(loop.startPosition.x), c = static_cast<int>(loop.startPosition.y);
        if (loop.length < 2 || loop.height < 2)
            return FieldProblem{field, fmt::format("a {} x {} belt is no closed loop (length and height "
                                                   "need 2 or more)", loop.length, loop.height)};
        // Compares one past the last row and column with the side length. On a board of 8, a
        // height of 3 from row 5 fits in rows 5 to 7, while a height of 4 gives 9 and is refused.
        if (r < 0 || c < 0 || r + loop.height > n || c + loop.length > n)
            return FieldProblem{field, fmt::format("a {} x {} loop from row {}, column {} leaves the {} x {} board",
                                                   loop.length, loop.height, r, c, n, n)};
        for (int i = 0; i < loop.length; ++i)
            for (int row : {r, r + loop.height - 1})
                if (auto p = take(field, row, c + i)) return p;
        // The corners were claimed with the top and bottom rows, so the sides leave out the first
        // and last row; otherwise the loop would clash with itself. Length 4 and height 3 claim 8
        // cells above and 2 here.
        for (int j = 1; j + 1 < loop.height; ++j)
            for (int col : {c, c + loop.length - 1})
                if (auto p = take(field, r + j, col)) return p;
    }

    if (belts.LinearConveyor.enabled) {
        const auto& lanes = belts.LinearConveyor.Locations;
        for (std::size_t k = 0; k < lanes.size(); ++k) {
            const ConveyorLocation& at = lanes[k];
            const std::string field = fmt::format("ConveyorBelts.LinearConveyor.Locations[{}]", k);
            // Checked before the position, as the width sets how many lines the range test and the
            // loop cover.
            if (at.conveyorWidth != 1 && at.conveyorWidth != 2)
                return FieldProblem{field, fmt::format("a belt is 1 or 2 lanes wide, found {}", at.conveyorWidth)};
            if (at.PositionOnGrid < 0 || at.PositionOnGrid + at.conveyorWidth > n)
                return FieldProblem{field, fmt::format("{} {} to {} leave the {} x {} board",
                                                       at.onRow ? "rows" : "columns", at.PositionOnGrid,
                                                       at.PositionOnGrid + at.conveyorWidth - 1, n, n)};
            for (int lane = 0; lane < at.conveyorWidth; ++lane)
                for (int i = 0; i < n; ++i) {
                    const int line = at.PositionOnGrid + lane;
                    // Each lane claims a full line of the board. A row belt and a column belt
                    // always meet in one cell, so having both is reported as an overlap.
                    if (auto p = at.onRow ? take(field, line, i) : take(field, i, line)) return p;
                }
        }
    }

    if (belts.SingleBlockConveyor.enabled) {
        const auto& cells = belts.SingleBlockConveyor.blockConveyors;
        for (std::size_t k = 0; k < cells.size(); ++k) {
            const BlockConveyors& one = cells[k];
            const std::string field = fmt::format("ConveyorBelts.SingleBlockConveyor.blockConveyors[{}]", k);
            const int r = static_cast<int>(one.position.x), c = static_cast<int>(one.position.y);
            if (r < 0 || c < 0 || r >= n || c >= n)
                return FieldProblem{field, fmt::format("row {}, column {} is off the {} x {} board", r, c, n, n)};
            // Left from column 0 or Up from row 0 would lead to index -1.
            if ((one.conveyorType == ConveyorType::Left && c == 0) ||
                (one.conveyorType == ConveyorType::Up && r == 0))
                return FieldProblem{field, fmt::format("the {} conveyor at row {}, column {} has no cell to push to",
                                                       EnumName(one.conveyorType), r, c)};
            // Single conveyors claim their cells last, so an overlap with a loop or a lane is
            // reported at the single one. Two on the same cell are caught here as well.
            if (auto p = take(field, r, c)) return p;
        }
    }
    return std::nullopt;
}

}  // namespace Orvane
