// Name tables of the game's enumerations.
#include "data/Enums.h"

#include <array>

namespace Orvane {

// Supplies the value and name pairs that the lookup templates in Enums.h search. Each Entries()
// returns a span over a constant table of its own, and EnumName, EnumFromName and EnumFromValue
// walk that span from the front and stop at the first match. An enumerator without a row here has
// an empty name and cannot be found by name or number, so a new enumerator needs its row in the
// same change. The tables are constant, so lookups share no changing state and need no set-up
// call.
std::span<const EnumEntry<GameMode>> EnumTable<GameMode>::Entries() {
    using E = GameMode;
    // The size is written out and must equal the number of rows. One row too many does not
    // compile, but a size that is too large does: the spare entry gets value 0 and an empty name,
    // and EnumFromName("") would then return Tutorial.
    static constexpr std::array<EnumEntry<E>, 6> table{{
        {E::Tutorial, "Tutorial"},
        {E::Classic, "Classic"},
        {E::Timed, "Timed"},
        {E::Blast, "Blast"},
        {E::Advance, "Advance"},
        {E::Level, "Level"},
    }};
    // The span only points at the table, so the table has to be static; a local array would be
    // gone once the function returns.
    return table;
}

std::span<const EnumEntry<BoardSize>> EnumTable<BoardSize>::Entries() {
    using E = BoardSize;
    // The numbers start at 5, not 0, so a board size left at 0 has no name and EnumFromValue(0)
    // finds nothing.
    static constexpr std::array<EnumEntry<E>, 8> table{{
        {E::BoardSize_5X5, "BoardSize_5X5"},
        {E::BoardSize_6X6, "BoardSize_6X6"},
        {E::BoardSize_7X7, "BoardSize_7X7"},
        {E::BoardSize_8X8, "BoardSize_8X8"},
        {E::BoardSize_9X9, "BoardSize_9X9"},
        {E::BoardSize_10X10, "BoardSize_10X10"},
        {E::BoardSize_11X11, "BoardSize_11X11"},
        {E::BoardSize_12X12, "BoardSize_12X12"},
    }};
    return table;
}

std::span<const EnumEntry<GameOverReason>> EnumTable<GameOverReason>::Entries() {
    using E = GameOverReason;
    static constexpr std::array<EnumEntry<E>, 4> table{{
        {E::GRID_FILLED, "GRID_FILLED"},
        {E::TIME_OVER, "TIME_OVER"},
        {E::BOMB_BLAST, "BOMB_BLAST"},
        {E::OUT_OF_MOVE, "OUT_OF_MOVE"},
    }};
    return table;
}

std::span<const EnumEntry<BlockShapeType>> EnumTable<BlockShapeType>::Entries() {
    using E = BlockShapeType;
    // Names are compared whole, so "Z" and "Flip_Z" cannot be mixed up, and "L_3_Block" gives
    // value 7.
    static constexpr std::array<EnumEntry<E>, 22> table{{
        {E::SingleBlock, "SingleBlock"},
        {E::Straight_2_Block, "Straight_2_Block"},
        {E::Straight_3_Block, "Straight_3_Block"},
        {E::Straight_4_Block, "Straight_4_Block"},
        {E::Straight_5_Block, "Straight_5_Block"},
        {E::Square_4_Block, "Square_4_Block"},
        {E::Square_9_Block, "Square_9_Block"},
        {E::L_3_Block, "L_3_Block"},
        {E::L_4_Block, "L_4_Block"},
        {E::L_5_Block, "L_5_Block"},
        {E::Flip_L_4_Block, "Flip_L_4_Block"},
        {E::Z, "Z"},
        {E::Flip_Z, "Flip_Z"},
        {E::Diagonal_2_Block, "Diagonal_2_Block"},
        {E::Diagonal_3_Block, "Diagonal_3_Block"},
        {E::Plus, "Plus"},
        {E::Inverse_T_5_Block, "Inverse_T_5_Block"},
        {E::AntiClockwiseRotate_T_4_Block, "AntiClockwiseRotate_T_4_Block"},
        {E::Rectangle, "Rectangle"},
        {E::C, "C"},
        {E::Four, "Four"},
        {E::Flip_Four, "Flip_Four"},
    }};
    return table;
}

std::span<const EnumEntry<SpriteType>> EnumTable<SpriteType>::Entries() {
    using E = SpriteType;
    // Spelling matters beyond lookup here, since the names are used as sprite tags. StageCarrier
    // looks for the ending "Ice", and the PandaStage rows match the tags SpriteTagsUsedBy builds
    // from "Panda", "Stage" and a number. Renaming a row changes which tag is asked for.
    static constexpr std::array<EnumEntry<E>, 55> table{{
        {E::Empty, "Empty"},
        {E::MilkBottle, "MilkBottle"},
        {E::MilkShop, "MilkShop"},
        {E::Ice, "Ice"},
        {E::Red, "Red"},
        {E::Yellow, "Yellow"},
        {E::Blue, "Blue"},
        {E::Green, "Green"},
        {E::Cyan, "Cyan"},
        {E::Purple, "Purple"},
        {E::Pink, "Pink"},
        {E::Orange, "Orange"},
        {E::Hat, "Hat"},
        {E::Bird, "Bird"},
        {E::MagnetWithBubble, "MagnetWithBubble"},
        {E::Magnet, "Magnet"},
        {E::Bubble, "Bubble"},
        {E::Kite, "Kite"},
        {E::MusicalNode, "MusicalNode"},
        {E::MusicalPlayer, "MusicalPlayer"},
        {E::BalloonBomb, "BalloonBomb"},
        {E::IceMachine, "IceMachine"},
        {E::ColouredJewel, "ColouredJewel"},
        {E::UnColouredJewel, "UnColouredJewel"},
        {E::JewelMachine, "JewelMachine"},
        {E::Diamond, "Diamond"},
        {E::Panda, "Panda"},
        {E::MagnetWithIce, "MagnetWithIce"},
        {E::OpenShell, "OpenShell"},
        {E::CloseShell, "CloseShell"},
        {E::ShellWithPearl, "ShellWithPearl"},
        {E::Spell, "Spell"},
        {E::HorizontalSpell, "HorizontalSpell"},
        {E::VerticalSpell, "VerticalSpell"},
        {E::IceBomb, "IceBomb"},
        {E::Star, "Star"},
        {E::RedGiftBox, "RedGiftBox"},
        {E::YellowGiftBox, "YellowGiftBox"},
        {E::BlueGiftBox, "BlueGiftBox"},
        {E::GreenGiftBox, "GreenGiftBox"},
        {E::CyanGiftBox, "CyanGiftBox"},
        {E::PurpleGiftBox, "PurpleGiftBox"},
        {E::PinkGiftBox, "PinkGiftBox"},
        {E::StarWithIce, "StarWithIce"},
        {E::AllColourBlock, "AllColourBlock"},
        {E::PandaStage1, "PandaStage1"},
        {E::PandaStage2, "PandaStage2"},
        {E::PandaStage3, "PandaStage3"},
        {E::PandaStage4, "PandaStage4"},
        {E::PandaStage5, "PandaStage5"},
        {E::MusicalNodeGoal, "MusicalNodeGoal"},
        {E::ConveyorRight, "ConveyorRight"},
        {E::WhiteSprite, "WhiteSprite"},
        {E::BubbleWithIce, "BubbleWithIce"},
        {E::HatWithIce, "HatWithIce"},
    }};
    return table;
}

std::span<const EnumEntry<BombType>> EnumTable<BombType>::Entries() {
    using E = BombType;
    // The names equal those in SpriteType but the numbers do not: IceBomb is 1 here and 34 there.
    // Go from one enumeration to the other by name, never by casting the number.
    static constexpr std::array<EnumEntry<E>, 2> table{{
        {E::BalloonBomb, "BalloonBomb"},
        {E::IceBomb, "IceBomb"},
    }};
    return table;
}

std::span<const EnumEntry<ConveyorType>> EnumTable<ConveyorType>::Entries() {
    using E = ConveyorType;
    // These names also appear in the messages of ConveyorProblem, for a belt that pushes off the
    // board.
    static constexpr std::array<EnumEntry<E>, 4> table{{
        {E::Right, "Right"},
        {E::Left, "Left"},
        {E::Up, "Up"},
        {E::Down, "Down"},
    }};
    return table;
}

}  // namespace Orvane
