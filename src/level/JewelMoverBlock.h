// One cell's mover in a jewel machine column: a moving copy of a cell's content (its three
// picture layers, type, stages and carried items: jewel, balloon or ice bomb, diamond). It flies
// from where the content starts (its cell, or the machine for new content) to a destination
// cell, re-creates the content there and goes back to rest, hidden, at its own cell. The
// destination is taken for the flight, so neither a piece nor a diamond lands there meanwhile.
#pragma once

#include "data/Enums.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/Routine.h"
#include "platform/Sprite.h"

#include <string>

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace Orvane {
class Block;
}
class LevelItem;
class BalloonBomb;
class IceBomb;
class Diamond;

class JewelMoverBlock : public engine::Behaviour {
public:
    static constexpr float kFlightBase = 0.1f;     // seconds, plus per row travelled:
    static constexpr float kFlightPerRow = 0.06f;
    static constexpr float kShrinkAfter = 0.1f;    // drawn at 0.9 once it has flown this long

    engine::Image* m_blockImage = nullptr;
    engine::Image* m_blockLayerImage1 = nullptr;
    engine::Image* m_blockLayerImage2 = nullptr;
    engine::Vector3 m_initialPosition;
    std::string jewelTemplate;  // the jewel a new one is made from

    // What it carries.
    bool m_hasStages = false;
    int m_stage = 0;
    std::string m_spriteTag;
    bool m_enabled1 = false, m_enabled2 = false;
    bool m_hasJewel = false, m_hasBalloonBomb = false, m_hasIceBomb = false, m_hasDiamond = false;
    bool m_isPresentInBlockers = false;
    Orvane::SpriteType m_spriteType = Orvane::SpriteType::Empty;
    Orvane::SpriteType m_secondarySpriteType = Orvane::SpriteType::Empty;
    engine::SpriteHandle m_mainSprite;
    engine::Ref<LevelItem> m_jewel;
    engine::Ref<BalloonBomb> m_balloonBomb;
    engine::Ref<IceBomb> m_iceBomb;
    engine::Ref<Diamond> m_diaMond;

    engine::Ref<Orvane::Block> m_block;        // its own cell
    engine::Ref<Orvane::Block> m_destination;  // where it lands
    bool isFilled = false;                     // it carries a new jewel

    void SetReferenceBlock(Orvane::Block& cell);
    // Copies its own cell's content (the content leaves the cell with it).
    void SetJewelMoverBlock();
    // Empties its own cell and takes `destination` for the flight.
    void SetDestination(Orvane::Block& destination);
    // New content at the machine: a jewel counting from `jewelCounter`, or a plain block of the
    // tray's next colour.
    void PlaceJewel(int jewelCounter, engine::Vector3 position);
    void PlaceBlock(engine::Vector3 machinePosition);
    // Flies to the destination and lands there.
    void Fly();
    // Neither loaded nor flying: free to take new content.
    bool IsIdle() const { return !m_flying && !m_loaded; }
    bool IsFlying() const { return m_flying; }
    // Drops new content that will not fly (its cell was taken first), the jewel object with it.
    void Unload();
    void ResetMoverBlock();

private:
    engine::Routine Flight();
    // Re-creates the carried content on the destination.
    void PlaceBlock();
    bool m_flying = false;
    bool m_loaded = false;
    int m_startRow = 0;  // where the content starts, for the flight's length
};
