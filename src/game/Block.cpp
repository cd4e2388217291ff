// The generic operations of one board cell.
#include "game/Block.h"

#include "platform/GameObject.h"
#include "tween/OVTweenExtentions.h"

namespace Orvane {

namespace {

// Only alpha is replaced, so the image keeps its tint. A missing layer is skipped, which lets
// callers pass optional layers unchecked.
void ShowBlockImage(engine::Image* image, engine::SpriteHandle sprite, float alpha) {
    if (!image) return;
    image->sprite = std::move(sprite);
    image->color = image->color.WithAlpha(alpha);
    image->set_enabled(true);
}

void HideBlockImage(engine::Image* image) {
    if (image) image->set_enabled(false);
}

}  // namespace

engine::SpriteHandle Block::ThemeSprite(std::string_view tag) {
    return spriteForTag ? spriteForTag(tag) : nullptr;
}

void Block::SetBlockLocation(int rowIndex, int columnIndex) {
    RowId = rowIndex;
    ColumnId = columnIndex;
}

void Block::SetHitArea(bool on) {
    if (thisCollider) thisCollider->set_enabled(on);
}

// Raising the serial disowns a clear animation still running on this cell: its completion compares
// the serial it captured and then leaves the new picture alone. Without a sprite the image stays
// as it was, yet the cell still counts as placed.
void Block::PlaceBlock(engine::SpriteHandle sprite, const std::string& spriteTag) {
    ++m_fillSerial;
    SetHitArea(false);
    if (sprite) ShowBlockImage(blockImage, sprite, 1);
    defaultSprite = std::move(sprite);
    assignedSpriteTag = spriteTag;
    isFilled = true;
    isAvailable = false;
}

void Block::PlaceBlock(const std::string& spriteTag) {
    PlaceBlock(ThemeSprite(spriteTag), spriteTag);
}

// Changes state only: no picture is drawn and `spriteType` is left alone, so the type is recorded
// just as the tag.
void Block::PlaceBlock(SpriteType type) {
    ++m_fillSerial;
    SetHitArea(false);
    isFilled = true;
    isAvailable = false;
    assignedSpriteTag = ToString(type);
}

void Block::PlaceBlock(engine::SpriteHandle sprite, const std::string& spriteTag, SpriteType type) {
    // A kite takes the place of the block's own picture; other contents go on layer 1 and leave
    // the coloured block's sprite as passed in.
    if (type == SpriteType::Kite) {
        sprite = ThemeSprite("Kite");
    } else {
        ShowBlockImage(blockImageLayer1, ThemeSprite(EnumName(type)), 1);
    }
    // A bubble already in the cell survives the placement. A magnet dropped on it gives
    // MagnetWithBubble with Bubble as secondary, while a kite leaves Bubble as the main type and
    // becomes the secondary one.
    if (spriteType != SpriteType::Bubble) {
        spriteType = type;
    } else if (type == SpriteType::Kite) {
        secondarySpriteType = type;
    } else {
        spriteType = type == SpriteType::Magnet ? SpriteType::MagnetWithBubble : type;
        secondarySpriteType = SpriteType::Bubble;
    }
    // A magnet checks its lines once the whole piece lies (BlockShape::TryPlacingShape).
    PlaceBlock(std::move(sprite), spriteTag);
}

// `isAvailable` stays true, which is what tells a preview from a placed block, and `defaultSprite`
// is untouched so that Reset can bring a placed block's picture back.
void Block::Highlight(engine::SpriteHandle sprite) {
    ++m_fillSerial;
    ShowBlockImage(blockImage, std::move(sprite), 1);
    isFilled = true;
}

void Block::Highlight() {
    if (!highlightLayer) return;
    // A see-through frame, so the player still sees what the power-up will hit.
    if (!highlightLayer->sprite) highlightLayer->sprite = ThemeSprite("CellHighlight");
    highlightLayer->set_enabled(true);
}

void Block::Reset() {
    if (spriteType == SpriteType::Kite) defaultSprite = ThemeSprite("Kite");
    // An available cell held at most a preview and becomes empty again; a placed one gets its own
    // picture back over the line preview's.
    if (isAvailable) {
        HideBlockImage(blockImage);
        isFilled = false;
    } else if (blockImage) {
        ShowBlockImage(blockImage, defaultSprite, 1);
    }
    if (highlightLayer) highlightLayer->set_enabled(false);
}

void Block::Clear() {
    namespace tw = UITween::OVTweenExtentions;
    // The cell is empty the moment it clears; the tweens below only show it. A tween that ends
    // after the cell was filled again leaves the new block alone.
    if (background) {
        background->color = background->color.WithAlpha(0);
        tw::SetAlpha(background, 1, 0.35f)->SetDelay(0.3f);
    }
    if (blockImage) {
        auto* t = blockImage->transform();
        // The scale returns to 1 whatever the serial says, because a block placed during the
        // shrink uses the same transform and would otherwise stay invisible.
        tw::LocalScale(t, {0, 0, 1}, 0.35f)->OnComplete([this, t, serial = m_fillSerial] {
            t->set_localScale({1, 1, 1});
            if (serial == m_fillSerial && blockImage) blockImage->sprite = nullptr;
        });
        tw::LocalRotationToZ(t, 90, 0.2f)->OnComplete([t] { t->set_localEulerAngles({0, 0, 0}); });
    }
    // Layers that are switched off are skipped. The others fade to half alpha and are then
    // disabled; ShowBlockImage sets the alpha anew on the next fill.
    for (engine::Image* layer : {blockImage, blockImageLayer1, blockImageLayer2}) {
        if (!layer || !layer->enabled()) continue;
        tw::SetAlpha(layer, 0.5f, 0.3f)->OnComplete([this, layer, serial = m_fillSerial] {
            if (serial == m_fillSerial) layer->set_enabled(false);
        });
    }
    if (onClearEffects) onClearEffects(*this);
    // A milk shop cell stays filled and unavailable through a clear; only the animation, the hit
    // flags and ClearSpecialContent apply to it.
    if (!hasMilkShop) {
        isFilled = false;
        isAvailable = true;
        SetHitArea(true);
        assignedSpriteTag = defaultSpriteTag;
        spriteType = SpriteType::Empty;
        secondarySpriteType = SpriteType::Empty;
    }
    isHitByBoxingGlove = false;
    isHittedByBalloonBomb = false;
    ClearSpecialContent();
}

void Block::ResetBlock() {
    isFilled = false;
    isAvailable = true;
    SetHitArea(true);
    assignedSpriteTag = defaultSpriteTag;
    secondarySpriteType = SpriteType::Empty;
    if (blockImage) blockImage->sprite = nullptr;
    HideBlockImage(blockImage);
    if (blockImageLayer1) blockImageLayer1->sprite = nullptr;
    HideBlockImage(blockImageLayer1);
    hasStages = false;
    stage = 0;
    isBalloonBomb = isIceBomb = isIceMachine = hasDiamond = hasJewel = false;
    // A bubble keeps its type and its layer 2 picture, while what it held is dropped with the
    // secondary type above.
    if (spriteType != SpriteType::Bubble) {
        HideBlockImage(blockImageLayer2);
        spriteType = SpriteType::Empty;
    }
}

// The present alpha is carried over, so a conveyor image that is partly faded stays so. Without an
// image just the tag changes.
void Block::ChangeConveyorSprite(const std::string& spriteTag) {
    defaultSpriteTag = spriteTag;
    ShowBlockImage(conveyorImage, ThemeSprite(spriteTag),
                   conveyorImage ? conveyorImage->color.a : 1);
}

void Block::PlayBubbleAnimation() {
    if (m_bubbleAnimation) m_bubbleAnimation->SetActive(true);
}

void Block::PlayBubbleBreakEffect() {
    if (m_bubbleAnimation) m_bubbleAnimation->SetActive(false);
}

}  // namespace Orvane
