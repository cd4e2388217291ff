// Names and values of the enumerations, and the colour tags.
#include "data/ColourTags.h"
#include "data/Enums.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace Orvane;

// Walks the table behind an enumeration and checks that name and number both lead back to the same
// entry, with no name used twice. The tests call this with the size and the first and last number
// of each enumeration, then pin single spellings and numbers and try values just outside the
// range. The colour tags are checked against their sprite types in the same table-driven way.
template <class E>
void ExpectRoundTrip(std::size_t count, int first, int last) {
    const auto entries = EnumTable<E>::Entries();
    // A wrong size leaves this helper before front() and back() could touch an empty table; the
    // caller still goes on to the next enumeration.
    ASSERT_EQ(entries.size(), count);
    EXPECT_EQ(ToInt(entries.front().value), first);
    EXPECT_EQ(ToInt(entries.back().value), last);
    std::set<std::string_view> names;
    for (const auto& e : entries) {
        SCOPED_TRACE(std::string(e.name));
        EXPECT_TRUE(names.insert(e.name).second);
        EXPECT_EQ(EnumName(e.value), e.name);
        EXPECT_EQ(EnumFromName<E>(e.name), e.value);
        EXPECT_EQ(EnumFromValue<E>(ToInt(e.value)), e.value);
    }
}

TEST(Enums, EveryEnumerationRoundTripsNameAndValue) {
    ExpectRoundTrip<GameMode>(6, 0, 5);
    // The numbers are the board's side length and do not start at 0: 5 to 12 makes 8 entries.
    ExpectRoundTrip<BoardSize>(8, 5, 12);
    ExpectRoundTrip<GameOverReason>(4, 0, 3);
    ExpectRoundTrip<BlockShapeType>(22, 0, 21);
    ExpectRoundTrip<SpriteType>(55, 0, 54);
    ExpectRoundTrip<BombType>(2, 0, 1);
    ExpectRoundTrip<ConveyorType>(4, 0, 3);
}

TEST(Enums, NamesAreExactAndPersistent) {
    // Spot checks of spellings that keys and sprite tags depend on.
    EXPECT_EQ(ToString(GameMode::Classic), "Classic");
    EXPECT_EQ(ToString(SpriteType::WhiteSprite), "WhiteSprite");
    EXPECT_EQ(ToInt(SpriteType::WhiteSprite), 52);
    EXPECT_EQ(ToInt(SpriteType::MusicalNodeGoal), 50);
    EXPECT_EQ(ToString(BlockShapeType::AntiClockwiseRotate_T_4_Block),
              "AntiClockwiseRotate_T_4_Block");
    EXPECT_EQ(ToInt(BoardSize::BoardSize_10X10), 10);
    EXPECT_FALSE(EnumFromName<GameMode>("classic"));  // case matters
    EXPECT_FALSE(EnumFromValue<BoardSize>(4));
    // SpriteType runs from 0 to 54, so 55 is the first number past the end, just as 4 above is the
    // last one before BoardSize begins.
    EXPECT_FALSE(EnumFromValue<SpriteType>(55));
    EXPECT_EQ(EnumName(static_cast<GameMode>(9)), "");
}

TEST(ColourTags, SixTagsMapToTheirColourAndNothingElseDoes) {
    struct Case {
        const char* tag;
        std::optional<SpriteType> type;
    } cases[] = {{"b1", SpriteType::Blue}, {"b2", SpriteType::Cyan},   {"b3", SpriteType::Green},
                 {"b4", SpriteType::Pink}, {"b5", SpriteType::Purple}, {"b6", SpriteType::Red},
                 {"Pink", std::nullopt},   {"b7", std::nullopt},       {"", std::nullopt},
                 {"B1", std::nullopt}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        EXPECT_EQ(SpriteTypeFromColourTag(c.tag), c.type);
    }
}

}  // namespace
