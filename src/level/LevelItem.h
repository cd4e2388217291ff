// An item object attached to a board cell (ice machine, musical player, magic hat, diamond, milk
// shop, jewel): its picture, an optional counter label and the cell it stands on.
//
// Extension point: the moving obstacles give these items their turn-by-turn behaviour (the ice
// machine freezing a cell every few moves, the player producing notes, the hat's birds, the shop's
// bottles, diamonds falling to the bottom row). Until then an item is placed, drawn, hit and torn
// down with its cell.
#pragma once

#include "platform/Component.h"
#include "platform/Object.h"

#include <string>
#include <string_view>

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace Orvane {
class Block;
}

class LevelItem : public engine::Behaviour {
public:
    engine::Image* image = nullptr;
    engine::Text* txtCounter = nullptr;  // shown only by items that count moves
    int remainingCounter = 0;
    engine::Ref<Orvane::Block> block;
    int hits = 0;  // hits taken while standing (a musical player's notes)

    void ShowTag(std::string_view tag);
    virtual void SetCounter(int remainCounter);
    void Hit() { ++hits; }
};
