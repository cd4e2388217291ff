// Carrying one cell's content to the next belt cell.
#include "level/ConveyorMoverBlock.h"

#include "game/Block.h"
#include "game/GamePlay.h"
#include "level/BalloonBomb.h"
#include "level/ConveyorBeltController.h"
#include "level/Bomb.h"
#include "level/IceBomb.h"
#include "level/LevelItem.h"
#include "level/MoverCells.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Transform.h"


using Orvane::Block;
using Orvane::GamePlay;
using Orvane::MoverCells::Hide;
using Orvane::SpriteType;

namespace {

ConveyorMoverBlock::Layer LayerOf(const engine::Image* image) {
    // A disabled image is recorded as not shown, so that its leftover sprite does not appear again
    // on the next cell.
    if (!image || !image->enabled()) return {};
    return {true, image->sprite, image->color};
}

void Show(engine::Image* image, const ConveyorMoverBlock::Layer& layer) {
    // A layer that was not shown leaves the destination's image as it is instead of hiding it, so
    // a cover already drawn there stays visible.
    if (!image || !layer.shown) return;
    image->sprite = layer.sprite;
    image->color = layer.color;
    image->set_enabled(true);
}

// Marks the cell as holding an item: no piece can take it.
void Occupy(Block& b, const std::string& tag) {
    if (b.thisCollider) b.thisCollider->set_enabled(false);
    b.isFilled = true;
    b.isAvailable = false;
    b.assignedSpriteTag = tag;
}

// An empty cover a block can lie under, as a dropped piece's block does.
bool OpenCover(const Block& b) {
    return b.isAvailable && !b.isFilled &&
           (b.spriteType == SpriteType::Bubble || b.spriteType == SpriteType::Ice ||
            b.spriteType == SpriteType::Star);
}

}  // namespace

void ConveyorMoverBlock::SetBlockReference(Block& block) {
    m_block = &block;
    m_initialPosition = block.transform()->localPosition();
}

// Picks the content up: everything is copied into the mover, then the cell is emptied. Putting it
// down is a separate call, so between the two the content exists only here. An empty cell gives
// false and leaves the mover disabled, which turns MoveBlock and PlaceBlock into calls without
// effect.
bool ConveyorMoverBlock::SetConveyorBlock() {
    ResetConveyorBlock();
    Block* b = m_block.get();
    // The diamond is asked for by itself because PlaceBlock leaves a diamond's cell with isFilled
    // false.
    if (!b || !(b->IsPlaced() || b->hasDiamond)) return false;
    m_enabled = true;
    m_blockImage = LayerOf(b->blockImage);
    m_blockLayerImage1 = LayerOf(b->blockImageLayer1);
    // A bubble stays with its cell; what it held travels on.
    if (b->spriteType != SpriteType::Bubble) m_blockLayerImage2 = LayerOf(b->blockImageLayer2);
    m_defaultSprite = b->defaultSprite;
    m_spriteTag = b->assignedSpriteTag;
    m_spriteType = b->spriteType;
    m_secondarySpriteType = b->secondarySpriteType;
    m_defaultSpritetype = b->defaultSpritetype;
    m_hasStages = b->hasStages;
    m_stage = b->stage;
    m_justBorn = b->justBorn;
    m_jewel = b->jewel;
    m_diaMond = b->hasDiamond ? b->diamond : engine::Ref<LevelItem>();
    m_MusicalPlayer = b->thisMusicalPlayer;
    m_MagicHat = b->thisMagicHat;
    m_IceMachine = b->thisIceMachine;
    m_balloonBomb = b->thisBalloonBomb;
    m_iceBomb = b->thisIceBomb;
    m_timeBomb = b->thisTimeBomb;
    if (GamePlay* gp = GamePlay::InstanceIfExists()) {
        // Membership of the blockers list belongs to the content, not to the cell. The old cell is
        // taken off, the change in size tells whether it was on the list, and PlaceBlock enters
        // the destination in its stead.
        const auto before = gp->blockers.size();
        std::erase(gp->blockers, b);
        m_isPresentInBlockers = gp->blockers.size() != before;
    }
    // Read before ResetBlock is called on the cell, and used after it.
    const bool bubbleTravels = b->spriteType == SpriteType::MagnetWithBubble;

    // The cell lets go of its items without destroying them: they travel with the content.
    b->jewel.reset();
    b->diamond.reset();
    b->thisMusicalPlayer.reset();
    b->thisMagicHat.reset();
    b->thisIceMachine.reset();
    b->thisBalloonBomb.reset();
    b->thisIceBomb.reset();
    b->thisTimeBomb.reset();
    b->hasTimeBomb = false;
    // Has to follow the dropping of the item refs above, so that the reset finds no item on the
    // cell.
    b->ResetBlock();
    b->defaultSprite = nullptr;
    b->defaultSpritetype = SpriteType::Empty;
    b->justBorn = false;
    if (bubbleTravels) b->PlayBubbleBreakEffect();
    return true;
}

// The order is fixed. Fly looks at which of the destination's images are switched on and at the
// item refs held here, so it needs PlaceBlock before it and the reset after it.
void ConveyorMoverBlock::MoveBlock(Block& destination) {
    if (!m_enabled) return;
    PlaceBlock(destination);
    Fly(destination);
    ResetConveyorBlock();
}

// Hands the content over in one of six ways, the first match deciding: jewel, bombs, diamond, ice
// machine, hat or player, and last a plain block. The item branches link both sides, cell to item
// and item to cell, or the item would go on pointing at the cell it left. The sprite types are
// settled afterwards for all of them.
void ConveyorMoverBlock::PlaceBlock(Block& d) {
    if (!m_enabled) return;
    d.hasStages = m_hasStages;
    d.stage = m_stage;
    d.justBorn = m_justBorn;
    d.defaultSpritetype = m_defaultSpritetype;
    // Taken before the content goes in, because the branches below change the flags that OpenCover
    // reads.
    const bool cover = OpenCover(d);
    const SpriteType coverType = d.spriteType;
    Show(d.blockImageLayer1, m_blockLayerImage1);
    Show(d.blockImageLayer2, m_blockLayerImage2);

    auto attach = [&d](engine::GameObject* go, bool underMainImage) {
        if (!go) return;
        if (underMainImage && d.blockImage) {
            // As a child of the main picture the item is carried along by that picture's flight.
            go->transform()->SetParent(d.blockImage->transform(), false);
            go->transform()->set_localPosition({0, 0, 0});
        }
    };
    if (LevelItem* jewel = m_jewel.get()) {
        d.jewel = jewel;
        jewel->block = &d;
        d.hasJewel = true;
        Hide(d.blockImage);
        Occupy(d, m_spriteTag);
    } else if (m_balloonBomb || m_iceBomb || m_timeBomb) {
        if (::BalloonBomb* bomb = m_balloonBomb.get()) {
            d.thisBalloonBomb = bomb;
            bomb->block = &d;
            d.isBalloonBomb = true;
            attach(bomb->gameObject(), true);
        }
        if (::IceBomb* bomb = m_iceBomb.get()) {
            d.thisIceBomb = bomb;
            bomb->block = &d;
            d.isIceBomb = true;
        }
        if (::Bomb* bomb = m_timeBomb.get()) {
            d.thisTimeBomb = bomb;
            bomb->block = &d;
            d.hasTimeBomb = true;
            attach(bomb->gameObject(), true);
        }
        // A bomb over a block keeps the block's picture for when it is defused.
        d.defaultSprite = m_defaultSprite;
        Hide(d.blockImage);
        Occupy(d, m_spriteTag);
    } else if (LevelItem* diamond = m_diaMond.get()) {
        d.diamond = diamond;
        diamond->block = &d;
        d.hasDiamond = true;
        Hide(d.blockImage);
        if (d.thisCollider) d.thisCollider->set_enabled(false);
        // Unlike the items that go through Occupy, a diamond blocks its cell without filling it.
        d.isFilled = false;
        d.isAvailable = false;
        d.assignedSpriteTag = "Diamond";
    } else if (LevelItem* machine = m_IceMachine.get()) {
        d.thisIceMachine = machine;
        machine->block = &d;
        d.isIceMachine = true;
        Hide(d.blockImage);
        Occupy(d, m_spriteTag);
    } else if (m_MagicHat || m_MusicalPlayer) {
        if (LevelItem* hat = m_MagicHat.get()) {
            d.thisMagicHat = hat;
            hat->block = &d;
        }
        if (LevelItem* player = m_MusicalPlayer.get()) {
            d.thisMusicalPlayer = player;
            player->block = &d;
        }
        Hide(d.blockImage);
        Occupy(d, m_spriteTag);
    } else {
        d.PlaceBlock(m_defaultSprite, m_spriteTag);
        if (d.blockImage) {
            // The block was placed with its default sprite, which need not be what the old cell
            // showed. The recorded picture goes over it, or the image is hidden if it was hidden
            // before.
            if (m_blockImage.shown) {
                Show(d.blockImage, m_blockImage);
            } else {
                Hide(d.blockImage);
            }
        }
    }

    // Types: a bubble left behind gives up what it held; a block lands under an open cover as
    // a dropped block would; a magnet into a bubble is a magnet in a bubble.
    if (m_spriteType == SpriteType::Bubble) {
        // A bubble holding a plain colour leaves the bubble behind. On an ordinary cell that
        // colour becomes the main type; under an open bubble the cover keeps the main type and the
        // colour goes second.
        if (coverType == SpriteType::Bubble && cover) {
            d.secondarySpriteType = m_secondarySpriteType;
        } else {
            d.spriteType = m_secondarySpriteType;
            d.secondarySpriteType = SpriteType::Empty;
        }
    } else if (cover && (m_spriteType == SpriteType::Magnet || m_spriteType == SpriteType::MagnetWithBubble) &&
               coverType == SpriteType::Bubble) {
        // The bubble is now part of the content: at the next pick-up the type is no longer Bubble,
        // so the second layer travels too.
        d.spriteType = SpriteType::MagnetWithBubble;
        d.secondarySpriteType = SpriteType::Empty;
    } else if (cover && (m_spriteType == SpriteType::Empty || Orvane::IsPlainColour(m_spriteType))) {
        // Only the secondary type is written: a plain colour landing under ice leaves Ice as the
        // main type.
        d.secondarySpriteType = m_spriteType;
    } else {
        d.spriteType = m_spriteType;
        d.secondarySpriteType = m_secondarySpriteType;
    }
    if (d.spriteType == SpriteType::MagnetWithBubble) d.PlayBubbleAnimation();
    if (m_isPresentInBlockers) d.AddToBlockers();
}

// For show only, as the destination already holds the content. Without a source cell or a
// controller the pictures simply appear in place.
void ConveyorMoverBlock::Fly(Block& d) {
    const Block* from = m_block.get();
    auto* belts = ConveyorBeltController::InstanceIfExists();
    if (!from || !belts) return;
    // The destination's shown pictures start over the old cell and slide home.
    const engine::Vector3 offset = from->transform()->localPosition() - d.transform()->localPosition();
    // Local positions are used because the pictures rest at zero in their cell. A move from x 0 to
    // x 100 starts them at -100 and brings them to 0.
    for (engine::Image* layer : {d.blockImage, d.blockImageLayer1, d.blockImageLayer2})
        if (layer && layer->enabled()) belts->AddFlight(layer->transform(), true, offset, {0, 0, 0});
    // Items that stand over the board (not inside the main picture) fly on their own.
    const engine::Vector3 start = from->transform()->position();
    const engine::Vector3 end = d.transform()->position();
    auto fly = [&](engine::Component* item) {
        if (!item) return;
        engine::Transform* t = item->transform();
        // Already moving with the main picture; a flight of its own would be added to that
        // movement.
        if (d.blockImage && t->parent() == d.blockImage->transform()) return;
        belts->AddFlight(t, false, start, end);
    };
    for (LevelItem* item : {m_jewel.get(), m_diaMond.get(), m_IceMachine.get(), m_MagicHat.get(),
                            m_MusicalPlayer.get()})
        fly(item);
    // PlaceBlock hangs the other two bombs under the main picture but not this one, so it needs
    // its own flight.
    fly(m_iceBomb.get());
}

// Runs before a pick-up and after a delivery, so nothing of one trip gets into the next. The item
// refs are let go without destroying anything, since the destination holds the items by then.
void ConveyorMoverBlock::ResetConveyorBlock() {
    m_enabled = false;
    m_blockImage = m_blockLayerImage1 = m_blockLayerImage2 = Layer{};
    m_defaultSprite = nullptr;
    m_spriteTag.clear();
    m_spriteType = m_secondarySpriteType = m_defaultSpritetype = SpriteType::Empty;
    m_hasStages = false;
    m_stage = 0;
    m_isPresentInBlockers = m_justBorn = false;
    m_jewel.reset();
    m_diaMond.reset();
    m_MusicalPlayer.reset();
    m_MagicHat.reset();
    m_IceMachine.reset();
    m_balloonBomb.reset();
    m_iceBomb.reset();
    m_timeBomb.reset();
}
