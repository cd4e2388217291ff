// The game's enumerations and the conversion between their names and values.
// Names are persistent keys, labels and sprite tags, so their spelling is part of the data.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Orvane {

enum class GameMode : std::int32_t {
    Tutorial = 0,
    Classic = 1,
    Timed = 2,
    Blast = 3,
    Advance = 4,
    Level = 5,
};

// The value is the side length N of the square board.
enum class BoardSize : std::int32_t {
    BoardSize_5X5 = 5,
    BoardSize_6X6 = 6,
    BoardSize_7X7 = 7,
    BoardSize_8X8 = 8,
    BoardSize_9X9 = 9,
    BoardSize_10X10 = 10,
    BoardSize_11X11 = 11,
    BoardSize_12X12 = 12,
};

enum class GameOverReason : std::int32_t {
    GRID_FILLED = 0,
    TIME_OVER = 1,
    BOMB_BLAST = 2,
    OUT_OF_MOVE = 3,
};

enum class BlockShapeType : std::int32_t {
    SingleBlock = 0,
    Straight_2_Block = 1,
    Straight_3_Block = 2,
    Straight_4_Block = 3,
    Straight_5_Block = 4,
    Square_4_Block = 5,
    Square_9_Block = 6,
    L_3_Block = 7,
    L_4_Block = 8,
    L_5_Block = 9,
    Flip_L_4_Block = 10,
    Z = 11,
    Flip_Z = 12,
    Diagonal_2_Block = 13,
    Diagonal_3_Block = 14,
    Plus = 15,
    Inverse_T_5_Block = 16,
    AntiClockwiseRotate_T_4_Block = 17,
    Rectangle = 18,
    C = 19,
    Four = 20,
    Flip_Four = 21,
};

// What a cell shows or holds; the name is also the theme sprite tag.
enum class SpriteType : std::int32_t {
    Empty = 0,
    MilkBottle = 1,
    MilkShop = 2,
    Ice = 3,
    Red = 4,
    Yellow = 5,
    Blue = 6,
    Green = 7,
    Cyan = 8,
    Purple = 9,
    Pink = 10,
    Orange = 11,
    Hat = 12,
    Bird = 13,
    MagnetWithBubble = 14,
    Magnet = 15,
    Bubble = 16,
    Kite = 17,
    MusicalNode = 18,
    MusicalPlayer = 19,
    BalloonBomb = 20,
    IceMachine = 21,
    ColouredJewel = 22,
    UnColouredJewel = 23,
    JewelMachine = 24,
    Diamond = 25,
    Panda = 26,
    MagnetWithIce = 27,
    OpenShell = 28,
    CloseShell = 29,
    ShellWithPearl = 30,
    Spell = 31,
    HorizontalSpell = 32,
    VerticalSpell = 33,
    IceBomb = 34,
    Star = 35,
    RedGiftBox = 36,
    YellowGiftBox = 37,
    BlueGiftBox = 38,
    GreenGiftBox = 39,
    CyanGiftBox = 40,
    PurpleGiftBox = 41,
    PinkGiftBox = 42,
    StarWithIce = 43,
    AllColourBlock = 44,
    PandaStage1 = 45,
    PandaStage2 = 46,
    PandaStage3 = 47,
    PandaStage4 = 48,
    PandaStage5 = 49,
    MusicalNodeGoal = 50,
    ConveyorRight = 51,
    WhiteSprite = 52,
    BubbleWithIce = 53,
    HatWithIce = 54,
};

enum class BombType : std::int32_t {
    BalloonBomb = 0,
    IceBomb = 1,
};

enum class ConveyorType : std::int32_t {
    Right = 0,
    Left = 1,
    Up = 2,
    Down = 3,
};

// One (value, name) pair of an enumeration table.
template <class E>
struct EnumEntry {
    E value;
    std::string_view name;
};

// Specialised below for every enumeration: `Entries()` lists all values in declaration order and
// `TypeName` names the enumeration in error messages.
template <class E>
struct EnumTable;

#define ORVANE_DECLARE_ENUM_TABLE(E)                     \
    template <>                                          \
    struct EnumTable<E> {                                \
        static constexpr std::string_view TypeName = #E; \
        static std::span<const EnumEntry<E>> Entries();  \
    }

ORVANE_DECLARE_ENUM_TABLE(GameMode);
ORVANE_DECLARE_ENUM_TABLE(BoardSize);
ORVANE_DECLARE_ENUM_TABLE(GameOverReason);
ORVANE_DECLARE_ENUM_TABLE(BlockShapeType);
ORVANE_DECLARE_ENUM_TABLE(SpriteType);
ORVANE_DECLARE_ENUM_TABLE(BombType);
ORVANE_DECLARE_ENUM_TABLE(ConveyorType);

#undef ORVANE_DECLARE_ENUM_TABLE

// The enumerator name of `value`; empty for a value outside the enumeration.
template <class E>
std::string_view EnumName(E value) {
    for (const auto& e : EnumTable<E>::Entries())
        if (e.value == value) return e.name;
    return {};
}

// The enumerator name as an owned string (for keys: "gameProgress_" + ToString(mode)).
template <class E>
std::string ToString(E value) {
    return std::string(EnumName(value));
}

// The value whose enumerator name is exactly `name` (case-sensitive), if any.
template <class E>
std::optional<E> EnumFromName(std::string_view name) {
    for (const auto& e : EnumTable<E>::Entries())
        if (e.name == name) return e.value;
    return std::nullopt;
}

// The enumerator with this numeric value, if the enumeration has one.
template <class E>
std::optional<E> EnumFromValue(std::int64_t value) {
    for (const auto& e : EnumTable<E>::Entries())
        if (static_cast<std::int64_t>(e.value) == value) return e.value;
    return std::nullopt;
}

template <class E>
constexpr std::int32_t ToInt(E value) {
    return static_cast<std::int32_t>(value);
}

// Side length N of the board.
constexpr int BoardSideLength(BoardSize size) { return static_cast<int>(size); }

// True for the eight plain colours Red .. Orange.
constexpr bool IsPlainColour(SpriteType t) {
    return ToInt(t) >= ToInt(SpriteType::Red) && ToInt(t) <= ToInt(SpriteType::Orange);
}

// The six gift boxes a piece colour opens (the yellow one opens on any hit).
constexpr bool IsColouredGiftBoxType(SpriteType t) {
    return t == SpriteType::RedGiftBox || t == SpriteType::BlueGiftBox ||
           t == SpriteType::GreenGiftBox || t == SpriteType::CyanGiftBox ||
           t == SpriteType::PurpleGiftBox || t == SpriteType::PinkGiftBox;
}

}  // namespace Orvane
