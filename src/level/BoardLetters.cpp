// The content letters of the state's board rows.
#include "level/BoardLetters.h"

#include "data/ColourTags.h"
#include "game/Block.h"
#include "level/BalloonBomb.h"
#include "level/IceBomb.h"

#include <algorithm>

namespace Orvane {

namespace {

// Encodes a cell as a short text code. ForCell picks a letter by sprite type, and kinds with
// layers, stages or a counter gain a digit through this clamp, which keeps the suffix one
// character wide: 12 becomes '9' and -1 becomes '0'. Sprite types without a letter of their own
// fall through to PlainCell, which looks at placement, then the sprite tag, then the colour table.
char Digit(int n) { return static_cast<char>('0' + std::clamp(n, 0, 9)); }

// Layers of an ice cover: ice without stages is one layer.
int Layers(const Block& b) { return b.hasStages ? b.stage : 1; }

std::string PlainCell(const Block& b) {
    // Checked first, so a tag or sprite type still set on an unplaced cell is not reported as a
    // block.
    if (!b.IsPlaced()) return ".";
    const std::string& tag = b.assignedSpriteTag;
    // The assigned tag wins over the sprite type: "b3" gives "3", while "b7" or a longer tag falls
    // through to the table.
    if (tag.size() == 2 && tag[0] == 'b' && tag[1] >= '1' && tag[1] <= '6') return {tag[1]};
    // The digit is the table position plus one, so the entry at index 0 reads as "1".
    for (std::size_t i = 0; i < kColourTags.size(); ++i)
        if (b.spriteType == kColourTags[i].spriteType) return {static_cast<char>('1' + i)};
    if (b.spriteType == SpriteType::Yellow) return "Y";
    if (b.spriteType == SpriteType::Orange) return "O";
    // A placed block that matches no colour still gets a mark, so it cannot be mistaken for an
    // empty cell.
    return "#";
}

}  // namespace

std::string BoardLetters::ForCell(const Block& b) {
    // Ice with stages at stage 3 gives "I3"; without stages it gives "I1".
    auto with = [](char letter, int n) { return std::string{letter, Digit(n)}; };
    switch (b.spriteType) {
        case SpriteType::Ice: return with('I', Layers(b));
        case SpriteType::BubbleWithIce: return with('V', Layers(b));
        case SpriteType::MagnetWithIce: return with('N', Layers(b));
        case SpriteType::StarWithIce: return with('T', Layers(b));
        case SpriteType::Panda: return with('A', b.hasStages ? b.stage : 1);
        case SpriteType::IceMachine: return with('F', b.hasStages ? b.stage : 1);
        case SpriteType::BalloonBomb:
            // A cell whose bomb object is not set reads "B0", keeping the digit in place.
            return with('B', b.thisBalloonBomb ? b.thisBalloonBomb->remainingCounter : 0);
        case SpriteType::IceBomb:
            return with('Z', b.thisIceBomb ? b.thisIceBomb->remainingCounter : 0);
        case SpriteType::Bubble: return "U";
        case SpriteType::MagnetWithBubble: return "W";
        case SpriteType::Magnet: return "M";
        case SpriteType::Star: return "S";
        case SpriteType::Kite: return "K";
        case SpriteType::Hat: return "H";
        case SpriteType::MusicalPlayer: return "P";
        case SpriteType::MusicalNode: return "n";
        case SpriteType::RedGiftBox: return "r";
        // Letter case matters: "b" is this gift box, while "B" with a digit is a balloon bomb.
        case SpriteType::BlueGiftBox: return "b";
        case SpriteType::GreenGiftBox: return "g";
        case SpriteType::CyanGiftBox: return "c";
        case SpriteType::PurpleGiftBox: return "p";
        case SpriteType::PinkGiftBox: return "k";
        case SpriteType::YellowGiftBox: return "y";
        case SpriteType::Spell: return "X";
        case SpriteType::HorizontalSpell: return "-";
        case SpriteType::VerticalSpell: return "|";
        case SpriteType::ColouredJewel: return "J";
        case SpriteType::UnColouredJewel: return "j";
        case SpriteType::Diamond: return "D";
        case SpriteType::JewelMachine: return "Q";
        case SpriteType::OpenShell: return "o";
        case SpriteType::CloseShell: return "C";
        case SpriteType::ShellWithPearl: return "e";
        case SpriteType::MilkShop: return "L";
        case SpriteType::MilkBottle: return "l";
        default: return PlainCell(b);
    }
}

}  // namespace Orvane
