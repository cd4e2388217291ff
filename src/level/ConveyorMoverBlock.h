// The mover of one belt cell: it takes the cell's content (pictures, type, stages, attached
// items, its place among the board's targets), lays it on the next cell at once and shows the
// trip with a short flight of the destination's pictures from the old cell.
#pragma once

#include "data/Enums.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/Sprite.h"

#include <string>

namespace engine {
class Image;
}

namespace Orvane {
class Block;
}

class Bomb;
class BalloonBomb;
class IceBomb;
class LevelItem;

class ConveyorMoverBlock : public engine::Behaviour {
public:
    static constexpr float kFlightTime = 0.15f;

    // One picture layer of the carried content.
    struct Layer {
        bool shown = false;
        engine::SpriteHandle sprite;
        engine::Color color = engine::Color::white();
    };

    engine::Ref<Orvane::Block> m_block;  // its own cell

    // ---- what it carries between SetConveyorBlock and PlaceBlock ----
    bool m_enabled = false;
    Layer m_blockImage, m_blockLayerImage1, m_blockLayerImage2;
    engine::SpriteHandle m_defaultSprite;
    std::string m_spriteTag;  // the cell's assigned tag
    Orvane::SpriteType m_spriteType = Orvane::SpriteType::Empty;
    Orvane::SpriteType m_secondarySpriteType = Orvane::SpriteType::Empty;
    Orvane::SpriteType m_defaultSpritetype = Orvane::SpriteType::Empty;  // a gift box's goal
    bool m_hasStages = false;
    int m_stage = 0;
    bool m_isPresentInBlockers = false;
    bool m_justBorn = false;
    engine::Ref<LevelItem> m_jewel, m_diaMond, m_MusicalPlayer, m_MagicHat, m_IceMachine;
    engine::Ref<::BalloonBomb> m_balloonBomb;
    engine::Ref<::IceBomb> m_iceBomb;
    engine::Ref<::Bomb> m_timeBomb;
    engine::Vector3 m_initialPosition;  // its cell's place on the board

    void SetBlockReference(Orvane::Block& block);
    // Copies its cell's content and empties the cell (items stay alive, now carried). False
    // when the cell holds nothing to carry.
    bool SetConveyorBlock();
    // Lays the carried content on `destination` now; the pictures fly there from this cell.
    void MoveBlock(Orvane::Block& destination);
    void PlaceBlock(Orvane::Block& destination);
    void ResetConveyorBlock();

private:
    void Fly(Orvane::Block& destination);
};
