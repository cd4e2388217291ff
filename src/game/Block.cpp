// The generic operations of one board cell.
#include "game/Block.h"

#include "platform/GameObject.h"

namespace Orvane {

namespace {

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

void Block::PlaceBlock(engine::SpriteHandle sprite, const std::string& spriteTag) {
    SetHitArea(false);
    if (sprite) ShowBlockImage(blockImage, sprite, 1);
    defaultSprite = std::move(sprite);
    assignedSpriteTag = spriteTag;
    isFilled = true;
    isAvailable = false;
}

void Block::PlaceBlock(const std::string& spriteTag) { PlaceBlock(ThemeSprite(spriteTag), spriteTag); }

void Block::PlaceBlock(SpriteType type) {
    SetHitArea(false);
    isFilled = true;
    isAvailable = false;
    assignedSpriteTag = ToString(type);
}

void Block::PlaceBlock(engine::SpriteHandle sprite, const std::string& spriteTag, SpriteType type) {
    if (type == SpriteType::Kite) {
        sprite = ThemeSprite("Kite");
    } else {
        ShowBlockImage(blockImageLayer1, ThemeSprite(EnumName(type)), 1);
    }
    if (spriteType != SpriteType::Bubble) {
        spriteType = type;
    } else if (type == SpriteType::Kite) {
        secondarySpriteType = type;
    } else {
        spriteType = type == SpriteType::Magnet ? SpriteType::MagnetWithBubble : type;
        secondarySpriteType = SpriteType::Bubble;
    }
    PlaceBlock(std::move(sprite), spriteTag);
    // The magnet's row and column check belongs to the movers' code, which reacts to the
    // placement event.
}

void Block::Highlight(engine::SpriteHandle sprite) {
    ShowBlockImage(blockImage, std::move(sprite), 1);
    isFilled = true;
}

void Block::Highlight() {
    if (highlightLayer) highlightLayer->set_enabled(true);
}

void Block::Reset() {
    if (spriteType == SpriteType::Kite) defaultSprite = ThemeSprite("Kite");
    if (isAvailable) {
        HideBlockImage(blockImage);
        isFilled = false;
    } else if (blockImage) {
        ShowBlockImage(blockImage, defaultSprite, 1);
    }
    if (highlightLayer) highlightLayer->set_enabled(false);
}

void Block::Clear() {
    // The cell is empty the moment it clears; the pictures below only show it.
    if (background) background->color = background->color.WithAlpha(1);
    if (blockImage) {
        blockImage->sprite = nullptr;
        HideBlockImage(blockImage);
    }
    HideBlockImage(blockImageLayer1);
    HideBlockImage(blockImageLayer2);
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
    if (onClearSpecialContent) onClearSpecialContent(*this);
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
    if (spriteType != SpriteType::Bubble) {
        HideBlockImage(blockImageLayer2);
        spriteType = SpriteType::Empty;
    }
}

void Block::ChangeConveyorSprite(const std::string& spriteTag) {
    defaultSpriteTag = spriteTag;
    ShowBlockImage(conveyorImage, ThemeSprite(spriteTag), conveyorImage ? conveyorImage->color.a : 1);
}

void Block::PlayBubbleAnimation() {
    if (m_bubbleAnimation) m_bubbleAnimation->SetActive(true);
}

void Block::PlayBubbleBreakEffect() {
    if (m_bubbleAnimation) m_bubbleAnimation->SetActive(false);
}

}  // namespace Orvane
