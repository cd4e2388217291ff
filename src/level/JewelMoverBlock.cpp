// The jewel machine column's mover: copy, flight and landing.
#include "level/JewelMoverBlock.h"

#include "game/Block.h"
#include "game/BlockShapesController.h"
#include "game/GamePlay.h"
#include "level/BalloonBomb.h"
#include "level/Diamond.h"
#include "level/IceBomb.h"
#include "level/Jewel.h"
#include "level/LevelItem.h"
#include "level/MoverCells.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Scene.h"
#include "tween/OVTweenExtentions.h"

#include <cstdlib>

using Orvane::Block;
using Orvane::GamePlay;
using Orvane::MoverCells::Hide;
using Orvane::SpriteType;

namespace {

// Carries content down a machine column, either copied from the mover's own cell or newly made at
// the machine. SetJewelMoverBlock, PlaceJewel or PlaceBlock with a position loads the mover;
// SetDestination then empties its own cell and reserves the target, and Fly starts the flight. On
// landing the content is written to the target and the mover returns home, ready for reuse.
// Loading must come first, since SetDestination wipes the source. Jewels and bombs travel as the
// same objects with their links moved over, while plain blocks travel as a sprite and a tag.
void Show(engine::Image* image, engine::SpriteHandle sprite) {
    if (!image) return;
    image->sprite = std::move(sprite);
    image->color = image->color.WithAlpha(1);
    image->set_enabled(true);
}

// Position and scale are set afresh so the item sits centred at full size, whatever parent it had
// before. The same helper puts it on the mover and later on the target cell.
void Carry(engine::GameObject* item, engine::Image* under) {
    if (!item || !under) return;
    item->transform()->SetParent(under->transform(), false);
    item->transform()->set_localPosition({0, 0, 0});
    item->transform()->set_localScale({1, 1, 1});
}

}  // namespace

void JewelMoverBlock::SetReferenceBlock(Block& cell) {
    m_block = &cell;
    // The home position, to which ResetMoverBlock returns the mover after each trip.
    m_initialPosition = cell.transform()->position();
    transform()->set_position(m_initialPosition);
}

void JewelMoverBlock::SetJewelMoverBlock() {
    Block* cell = m_block.get();
    if (!cell) return;
    m_loaded = true;
    // Kept for the flight time, which depends on how many rows are crossed.
    m_startRow = cell->RowId;
    transform()->set_position(cell->transform()->position());
    if (cell->blockImage && cell->blockImage->sprite && cell->blockImage->enabled()) {
        m_mainSprite = cell->blockImage->sprite;
        Show(m_blockImage, m_mainSprite);
    }
    // A plain block has the type Empty, so its look is known only by the cell's tag; for other
    // types the tag is the type's name.
    m_spriteTag = cell->spriteType == SpriteType::Empty ? cell->assignedSpriteTag
                                                        : std::string(Orvane::EnumName(cell->spriteType));
    m_spriteType = cell->spriteType;
    m_secondarySpriteType = cell->secondarySpriteType;
    // The joined type is split so that the magnet can travel without the bubble; PlaceBlock joins
    // them again if the target is itself a bubble cell.
    if (m_spriteType == SpriteType::MagnetWithBubble) {
        m_spriteType = SpriteType::Magnet;
        m_secondarySpriteType = SpriteType::Bubble;
    }
    m_hasStages = cell->hasStages;
    m_stage = cell->stage;
    if (cell->blockImageLayer1 && cell->blockImageLayer1->enabled()) {
        m_enabled1 = true;
        Show(m_blockLayerImage1, cell->blockImageLayer1->sprite);
    }
    // A bubble stays with its cell.
    if (cell->blockImageLayer2 && cell->blockImageLayer2->enabled() && cell->spriteType != SpriteType::Bubble) {
        m_enabled2 = true;
        Show(m_blockLayerImage2, cell->blockImageLayer2->sprite);
    }
    // At most one of jewel, balloon bomb and ice bomb is taken, in that order. The mover's own
    // image is hidden because the item is drawn in its place.
    if (LevelItem* jewel = cell->jewel.get()) {
        m_hasJewel = true;
        m_jewel = jewel;
        Carry(jewel->gameObject(), m_blockImage);
        Hide(m_blockImage);
    } else if (BalloonBomb* bomb = cell->thisBalloonBomb.get()) {
        m_hasBalloonBomb = true;
        m_balloonBomb = bomb;
        Carry(bomb->gameObject(), m_blockImage);
        Hide(m_blockImage);
    } else if (IceBomb* bomb = cell->thisIceBomb.get()) {
        m_hasIceBomb = true;
        m_iceBomb = bomb;
        Carry(bomb->gameObject(), m_blockImage);
        Hide(m_blockImage);
    }
    // A diamond is not put under the mover's image; Flight moves it with a tween of its own.
    if (auto* diamond = dynamic_cast<Diamond*>(cell->diamond.get())) {
        diamond->ClearDiamond();
        m_hasDiamond = true;
        m_diaMond = diamond;
    }
    // The links go with the content; the cell is emptied by SetDestination.
    cell->jewel.reset();
    cell->thisBalloonBomb.reset();
    cell->thisIceBomb.reset();
    if (GamePlay* gp = GamePlay::InstanceIfExists()) {
        // The sizes before and after the erase tell whether the cell was listed, so the landing
        // can list the new cell in its turn.
        const auto before = gp->blockers.size();
        std::erase(gp->blockers, cell);
        m_isPresentInBlockers = gp->blockers.size() != before;
    }
}

void JewelMoverBlock::SetDestination(Block& destination) {
    // For a refill the mover's own cell is also the target, so the reset comes first and the
    // reservation is written after it.
    if (Block* own = m_block.get()) own->ResetBlock();
    m_destination = &destination;
    // Taken for the flight: no piece, diamond or other mover lands there meanwhile.
    destination.isAvailable = false;
    if (destination.thisCollider) destination.thisCollider->set_enabled(false);
}

void JewelMoverBlock::PlaceJewel(int jewelCounter, engine::Vector3 position) {
    Block* own = m_block.get();
    m_loaded = true;
    isFilled = true;
    // New content starts at row -1 for the flight time: a landing in row 3 counts as 4 rows.
    m_startRow = -1;
    transform()->set_position(position);
    engine::GameObject* go =
        jewelTemplate.empty() ? nullptr : scene().Instantiate(jewelTemplate, m_blockImage ? m_blockImage->transform() : transform());
    if (go) {
        go->transform()->set_localPosition({0, 0, 0});
        go->SetActive(true);
        m_jewel = go->GetComponent<LevelItem>();
        if (LevelItem* jewel = m_jewel.get()) jewel->SetCounter(jewelCounter);
    }
    Hide(m_blockImage);
    m_hasJewel = true;
    // In a bubble cell the jewel becomes the secondary type, so that landing changes what is
    // inside the bubble and not the bubble.
    const bool bubble = own && own->spriteType == SpriteType::Bubble;
    m_spriteType = bubble ? SpriteType::Bubble : SpriteType::ColouredJewel;
    m_secondarySpriteType = bubble ? SpriteType::ColouredJewel : SpriteType::Empty;
    m_spriteTag = "ColouredJewel";
}

void JewelMoverBlock::PlaceBlock(engine::Vector3 machinePosition) {
    Block* own = m_block.get();
    GamePlay* gp = GamePlay::InstanceIfExists();
    Orvane::BlockShapesController* tray = gp ? gp->blockShapeController : nullptr;
    // Without a tray to draw a tag from, the block falls back to "b1".
    m_spriteTag = tray ? tray->GetSpriteTag() : std::string("b1");
    m_loaded = true;
    m_startRow = -1;
    transform()->set_position(machinePosition);
    m_mainSprite = Block::ThemeSprite(m_spriteTag);
    Show(m_blockImage, m_mainSprite);
    // The secondary type stays Empty from the last reset, so a bubble cell ends up holding a plain
    // block.
    m_spriteType = own && own->spriteType == SpriteType::Bubble ? SpriteType::Bubble : SpriteType::Empty;
}

void JewelMoverBlock::Fly() {
    // A second call during a flight does nothing, so two flights never drive the same mover.
    if (!m_destination || m_flying) return;
    StartCoroutine(Flight());
}

engine::Routine JewelMoverBlock::Flight() {
    m_flying = true;
    Block* dest = m_destination.get();
    // Row 2 to row 5 counts as 3 rows. If the target has gone, one row is assumed and no tween is
    // started.
    const int rows = dest ? std::abs(dest->RowId - m_startRow) : 1;
    const float time = kFlightBase + kFlightPerRow * static_cast<float>(rows);
    namespace tw = Orvane::UITween::OVTweenExtentions;
    if (dest) {
        tw::Position(transform(), dest->transform()->position(), time);
        if (Diamond* diamond = m_diaMond.get())
            tw::Position(diamond->transform(), dest->transform()->position(), time);
    }
    // The wait is split so that the shrink comes in mid-flight while the two parts still add up to
    // the tween's time; a short flight lands at full size.
    if (time > kShrinkAfter) {
        co_await engine::WaitForSeconds{kShrinkAfter};
        transform()->set_localScale({0.9f, 0.9f, 1});
        co_await engine::WaitForSeconds{time - kShrinkAfter};
    } else {
        co_await engine::WaitForSeconds{time};
    }
    m_flying = false;
    // The landing reads the links, sprites and types that the reset clears, so it must run first.
    PlaceBlock();
    ResetMoverBlock();
}

// Hands over the stages and layers, then the item or plain block, and last the types. The type
// rules come at the end because they depend on whether the target is a bubble cell.
void JewelMoverBlock::PlaceBlock() {
    Block* d = m_destination.get();
    if (!d) return;
    d->hasStages = m_hasStages;
    d->stage = m_stage;
    if (m_enabled1) Show(d->blockImageLayer1, m_blockLayerImage1 ? m_blockLayerImage1->sprite : nullptr);
    if (m_enabled2) Show(d->blockImageLayer2, m_blockLayerImage2 ? m_blockLayerImage2->sprite : nullptr);
    // Shared by jewels and both bombs: the cell's own image gives way to the item, and the cell is
    // closed to pieces.
    auto takeItem = [&](engine::GameObject* item) {
        Carry(item, d->blockImage);
        Hide(d->blockImage);
        d->isFilled = true;
        d->isAvailable = false;
        if (d->thisCollider) d->thisCollider->set_enabled(false);
    };
    if (LevelItem* jewel = m_jewel.get()) {
        takeItem(jewel->gameObject());
        d->hasJewel = true;
        d->jewel = jewel;
        d->assignedSpriteTag = m_spriteTag;
        // Jewel counts placements only when its cell and the cell's jewel link agree, so both
        // directions are set here.
        if (auto* j = dynamic_cast<Jewel*>(jewel)) j->SetParentBlock(*d);
    } else if (BalloonBomb* bomb = m_balloonBomb.get()) {
        takeItem(bomb->gameObject());
        d->isBalloonBomb = true;
        d->thisBalloonBomb = bomb;
        // The bomb still points at the cell it left until this is set.
        bomb->block = d;
    } else if (IceBomb* bomb = m_iceBomb.get()) {
        takeItem(bomb->gameObject());
        d->isIceBomb = true;
        d->thisIceBomb = bomb;
        bomb->block = d;
    } else if (Diamond* diamond = m_diaMond.get()) {
        Hide(d->blockImage);
        // PlaceDiamond is given no cell, so the diamond must know its new one beforehand.
        diamond->block = d;
        diamond->PlaceDiamond();
    } else {
        d->PlaceBlock(m_mainSprite, m_spriteTag);
    }
    // The types: a bubble stays with its cell, and a cell's bubble takes what arrives inside it.
    const bool destBubble = d->spriteType == SpriteType::Bubble;
    // If the target is a bubble too, only the inside changes: a new jewel sets its secondary type
    // to ColouredJewel. On a bare target the inner type becomes the main one, because the bubble
    // stayed behind.
    if (m_spriteType == SpriteType::Bubble) {
        if (destBubble) {
            d->secondarySpriteType = m_secondarySpriteType;
        } else {
            d->spriteType = m_secondarySpriteType;
            d->secondarySpriteType = SpriteType::Empty;
        }
    } else if (m_spriteType == SpriteType::Magnet && destBubble) {
        d->spriteType = SpriteType::MagnetWithBubble;
    } else if (destBubble) {
        // Bare content arriving in a bubble becomes the secondary type, leaving the bubble as the
        // main one.
        d->secondarySpriteType = m_spriteType;
    } else if (!m_diaMond) {
        // Not reached for a diamond, whose cell keeps the types it has after PlaceDiamond.
        d->spriteType = m_spriteType;
        d->secondarySpriteType = m_secondarySpriteType;
    }
    // Read after the types are written. An uncoloured jewel is listed only if its old cell was.
    const bool colouredJewel = m_hasJewel && (d->spriteType == SpriteType::ColouredJewel ||
                                               d->secondarySpriteType == SpriteType::ColouredJewel);
    if (m_isPresentInBlockers || colouredJewel) d->AddToBlockers();
}

// Drops a load that was never launched. The jewel is destroyed because no cell owns it yet; a
// mover in flight is left to land, as its target is already reserved.
void JewelMoverBlock::Unload() {
    if (m_flying) return;
    if (LevelItem* jewel = m_jewel.get()) scene().Destroy(jewel->gameObject());
    ResetMoverBlock();
}

// Lets go of the carried items without destroying them, since after a landing they belong to the
// cell. It also undoes the 0.9 scale from the flight. m_startRow is left as it is, because each
// way of loading sets it.
void JewelMoverBlock::ResetMoverBlock() {
    m_hasStages = m_enabled1 = m_enabled2 = false;
    m_stage = 0;
    m_spriteTag.clear();
    m_hasJewel = m_hasBalloonBomb = m_hasIceBomb = m_hasDiamond = m_isPresentInBlockers = false;
    m_spriteType = m_secondarySpriteType = SpriteType::Empty;
    m_mainSprite = nullptr;
    m_jewel.reset();
    m_balloonBomb.reset();
    m_iceBomb.reset();
    m_diaMond.reset();
    m_destination.reset();
    isFilled = m_loaded = false;
    for (engine::Image* image : {m_blockImage, m_blockLayerImage1, m_blockLayerImage2}) Hide(image);
    transform()->set_localScale({1, 1, 1});
    transform()->set_position(m_initialPosition);
}
