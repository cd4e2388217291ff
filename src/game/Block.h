// One board cell: its position, its state (empty, previewed, placed), the generic cell
// operations (fill, preview, highlight, reset, clear) and the campaign contents it can hold.
//
// The content side (src/level/BlockContent.cpp) is table driven by `spriteType`:
//   - SetBlock          draws and registers a content at level start or when ice spreads;
//   - ClearBlock        one hit from a line clear, a spell, a bomb or a power-up;
//   - the Place* calls  attach an item object (bombs, ice machine, musical player, hat);
//   - Clear             empties the cell and tears the attached items down.
// Extension points for the moving obstacles: movers (kite flight, magnet, musical notes, hat
// birds), the ice machine, milk shop and shells' turn-by-turn behaviour, jewel machines,
// conveyors and sticks attach through the item links below (`thisIceMachine`, `thisMusicalPlayer`,
// `thisMagicHat`, `diamond`, `milkShop`, `jewel`, all `LevelItem`s) and react in ClearBlock's
// switch; a content that moves carries its `blockers` registration along (GamePlay::blockers).
#pragma once

#include "data/Enums.h"
#include "data/Level.h"
#include "platform/Colliders.h"
#include "platform/Component.h"
#include "platform/Image.h"
#include "platform/Object.h"
#include "platform/Sprite.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// The level's item components live outside the game namespace, with the other obstacles.
class Bomb;
class BalloonBomb;
class IceBomb;
class LevelItem;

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

    // Attached items: non-owning links (the objects belong to the cell's main layer or to the
    // board's registry `instantiatedGameObjects`).
    engine::Ref<::Bomb> thisTimeBomb;
    engine::Ref<::BalloonBomb> thisBalloonBomb;
    engine::Ref<::IceBomb> thisIceBomb;
    engine::Ref<::LevelItem> thisIceMachine;
    engine::Ref<::LevelItem> thisMusicalPlayer;
    engine::Ref<::LevelItem> thisMagicHat;
    engine::Ref<::LevelItem> diamond;
    engine::Ref<::LevelItem> milkShop;
    engine::Ref<::LevelItem> jewel;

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

    // ---- campaign contents (src/level/BlockContent.cpp) ----
    // Set up a content (level start, ice spreading, ice machine).
    void SetBlock(SpriteType spriteType, SpriteType secondarySpriteType, bool hasStages, int stage);
    // Set up from the level's cell record: bombs and machines attach, the rest is SetBlock.
    void SetUpFromLevelCell(const BlockSprite& cell);
    void PlaceBomb(int remainCounter);
    void PlaceBalloonBomb(int remainCounter);
    void PlaceIceBomb(int remainCounter);
    void PlaceIceMachine(int remainCounter, bool hasStages, int stage);
    void PlaceMusicalPlayer();
    void PlaceMagicHat();
    void PlaceAnchoredItem(const char* templateName, engine::Ref<::LevelItem>& link);
    // One hit: the content reacts by its type (ice loses a layer, a gift box checks the colour,
    // a spell clears its lines ...), reporting collected items to the goal tracker.
    void ClearBlock();
    void ClearBomb();
    void ClearIceBomb();
    void ClearBombExplicitly();  // the rescue defuses a time bomb and empties its cell
    void ClearIceMachine();
    void DestroyMusicalPlayer();
    void DestroyMagicHat();
    void DecodeSpriteType(SpriteType spriteTypeToDecode);
    int GetRemainingCounter() const;
    void SetBlockSpriteType(SpriteType type) { spriteType = type; }
    void PlayVariousBlockBreakEffect();
    void PlaySimpleBlockBreakEffect(engine::SpriteHandle sprite);
    void PlayRowBreakingEffect(int rowId);
    void PlayColoumBreakingEffect(int coloumId);
    void InstantiateLightning(Block* startPosition, Block* endPosition);
    engine::GameObject* GetBubbleAnimation() const { return m_bubbleAnimation; }

    void ChangeConveyorSprite(const std::string& spriteTag);
    // The board counts the cell among its blockers (once): no piece can take it.
    void AddToBlockers();
    void PlayBubbleAnimation();
    void PlayBubbleBreakEffect();

    // A milk shop takes the cell (filled, untakeable, a bottle cell) until its last bottle goes.
    void OccupyForMilkShop(::LevelItem* shop);
    void FreeFromMilkShop();
    // A shell's open/close change after a placement: picture, tag and blocker list follow.
    void SetShellOpen(bool open);
    // A musical player picked this plain block: it is a note cell (an obstacle) at once and
    // shows the note when the flying note arrives.
    void BecomeMusicalNote();
    void ShowMusicalNote();

    bool IsEmpty() const { return isAvailable && !isFilled; }
    bool IsPreviewed() const { return isAvailable && isFilled; }
    bool IsPlaced() const { return !isAvailable && isFilled; }

private:
    void SetHitArea(bool on);
    // Clear()'s part for the contents: attached items go, the break effect plays.
    void ClearSpecialContent();
    void LaunchKite();
    void ShowOnLayer(engine::Image* layer, std::string_view tag);
    void FillWith(const std::string& tag, engine::SpriteHandle sprite);
    void MarkFilledAs(const std::string& tag);
    void IceStep();
    void RemoveFromBlockers();
    void ReportTarget(SpriteType type);
    // Counts fills and previews, so a clear animation ending late leaves a new block alone.
    std::uint32_t m_fillSerial = 0;
};

}  // namespace Orvane
