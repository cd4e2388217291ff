// The piece colour tags "b1" to "b6" and the plain colour each stands for.
#pragma once

#include "data/Enums.h"

#include <array>
#include <optional>
#include <string_view>

namespace Orvane {

struct ColourTag {
    std::string_view tag;
    SpriteType spriteType;
};

inline constexpr std::array<ColourTag, 6> kColourTags{{
    {"b1", SpriteType::Blue},
    {"b2", SpriteType::Cyan},
    {"b3", SpriteType::Green},
    {"b4", SpriteType::Pink},
    {"b5", SpriteType::Purple},
    {"b6", SpriteType::Red},
}};

// The colour of a piece tag; none for any other text (a piece then keeps its default type).
constexpr std::optional<SpriteType> SpriteTypeFromColourTag(std::string_view tag) {
    for (const auto& c : kColourTags)
        if (c.tag == tag) return c.spriteType;
    return std::nullopt;
}

constexpr bool IsColourTag(std::string_view tag) {
    return SpriteTypeFromColourTag(tag).has_value();
}

// The piece colour tag that opens a coloured gift box; empty for any other type.
constexpr std::string_view GiftBoxColourTag(SpriteType t) {
    switch (t) {
        case SpriteType::RedGiftBox: return "b6";
        case SpriteType::BlueGiftBox: return "b1";
        case SpriteType::GreenGiftBox: return "b3";
        case SpriteType::CyanGiftBox: return "b2";
        case SpriteType::PurpleGiftBox: return "b5";
        case SpriteType::PinkGiftBox: return "b4";
        default: return {};
    }
}

}  // namespace Orvane
