// One board cell: its position, its state (empty, previewed, placed) and the generic cell
// operations: fill, preview, highlight, reset and clear.
#pragma once

#include "data/Enums.h"
#include "platform/Colliders.h"
#include "platform/Component.h"
#include "platform/Image.h"
#include "platform/Sprite.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace Orvane {

class Block : public engine::Behaviour {
public:
    int RowId = 0;
    int ColumnId = 0;
    bool isAvailable = true;        // no block placed: the cell can receive one
    bool isFilled = false;          // shows a block: placed, or previewed under a dragged piece
    std::string defaultSpriteTag;   // the empty-cell look
    std::string assignedSpriteTag;  // colour of the placed block; defaultSpriteTag while empty
    engine::SpriteHandle defaultSprite;  // picture of the placed block, restored after a preview

    engine::BoxCollider2D* thisCollider = nullptr;  // on while nothing is placed
    engine::Image* blockImage = nullptr;
    engine::Image* blockImageLayer1 = nullptr;
    engine::Image* blockImageLayer2 = nullptr;
    engine::Image* conveyorImage = nullptr;
    engine::Image* highlightLayer = nullptr;
    engine::Image* background = nullptr;   // the cell's own empty-cell picture
    std::string m_simpleBlockBreakEffect;  // template of the break effect
    engine::GameObject* m_bubbleAnimation = nullptr;

    SpriteType spriteType = SpriteType::Empty;
    SpriteType secondarySpriteType = SpriteType::Empty;
    bool hasStages = false;
    int stage = 0;

    // Flags of the special contents; their behaviour belongs to the cell-content code.
    bool isBalloonBomb = false;
    bool hasTimeBomb = false;
    bool isIceMachine = false;
    bool isIceBomb = false;
    bool isHitByKite = false;
    SpriteType defaultSpritetype = SpriteType::Empty;
    bool hasBlockerStick = false;
    bool isHitByBoxingGlove = false;
    bool hasDiamond = false;
    bool hasMilkShop = false;
    bool isHittedByBalloonBomb = false;
    bool hasJewel = false;
    bool justBorn = false;

    // Theme lookup of a sprite by tag; installed by the theme manager. Without one, cells keep
    // their tags and draw no picture.
    static inline std::function<engine::SpriteHandle(std::string_view)> spriteForTag;
    static engine::SpriteHandle ThemeSprite(std::string_view tag);

    // Cell-content hooks: Clear() hands the attached items (bombs, machines, jewels) here.
    static inline std::function<void(Block&)> onClearSpecialContent;
    // The look and feel of a clearing cell (haptic pulse, break particles), installed by the
    // game screen; runs inside Clear() while the cell still holds its colour and state.
    static inline std::function<void(Block&)> onClearEffects;

    void SetBlockLocation(int rowIndex, int columnIndex);

    void PlaceBlock(engine::SpriteHandle sprite, const std::string& spriteTag);
    void PlaceBlock(const std::string& spriteTag);
    void PlaceBlock(SpriteType type);
    // The block of a piece that carries a special content.
    void PlaceBlock(engine::SpriteHandle sprite, const std::string& spriteTag, SpriteType type);

    void Highlight(engine::SpriteHandle sprite);  // preview a dragged piece's block
    void Highlight();                             // the power-up preview overlay
    void Reset();                                 // end a preview or highlight
    void Clear();       // empty the cell (the outcome is at once; the picture fades after)
    void ResetBlock();  // empty at once, leaving moving content free

    void ChangeConveyorSprite(const std::string& spriteTag);
    void PlayBubbleAnimation();
    void PlayBubbleBreakEffect();

    bool IsEmpty() const { return isAvailable && !isFilled; }
    bool IsPreviewed() const { return isAvailable && isFilled; }
    bool IsPlaced() const { return !isAvailable && isFilled; }

private:
    void SetHitArea(bool on);
    // Counts fills and previews, so a clear animation ending late leaves a new block alone.
    std::uint32_t m_fillSerial = 0;
};

}  // namespace Orvane
