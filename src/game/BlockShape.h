// One piece of the tray: its blocks on the board pitch, the drag with its preview, the drop onto
// free cells or the slide back to its slot, and the tap that turns it.
#pragma once

#include "data/BlockShapeTemplate.h"
#include "data/Enums.h"
#include "game/BoardMask.h"
#include "platform/Component.h"
#include "platform/Image.h"
#include "platform/Object.h"
#include "platform/PointerEventData.h"
#include "platform/Sprite.h"

#include <string>
#include <vector>

namespace engine {
class Scene;
class Transform;
}  // namespace engine

namespace Orvane {

class Block;
class BlockShapesController;
class GamePlay;

class BlockShape : public engine::Behaviour,
                   public engine::IPointerDownHandler,
                   public engine::IBeginDragHandler,
                   public engine::IDragHandler,
                   public engine::IPointerUpHandler {
public:
    // One design world unit in canvas units (sprites draw 100 pixels per unit).
    static constexpr float kWorldUnit = engine::Sprite::kReferencePixelsPerUnit;
    // Drawing order while dragged and at rest (the piece's canvas sorting).
    static constexpr int kDragSortingOrder = 4;
    static constexpr int kRestSortingOrder = 1;

    int rowSize = 0;
    int columnSize = 0;
    std::vector<engine::Image*> activeBlocks;  // shown child blocks, in child order
    std::vector<Block*> highlightingBlocks;
    bool shouldDrag = false;
    bool canRotate = true;
    std::string spriteTag;
    engine::SpriteHandle thisBlockSprite;
    SpriteType blockShapeSpriteType = SpriteType::Empty;
    bool isAdvanceShape = false;
    bool isGray = false;
    bool canPlaceOnBlockerStick = false;
    bool isBlockerStickEnabled = false;
    float pointerDownTime = 0;
    float dragOffset = 1.0f;
    bool specialBlockEnabled = false;
    SpriteType specialBlockSpriteType = SpriteType::Empty;
    int specialBlockIndex = -1;
    engine::Image* specialBlockActivated = nullptr;
    Block* specialBlockHittedBlock = nullptr;
    int m_rotation = 0;
    BlockShapeType m_blockShapeType = BlockShapeType::SingleBlock;
    engine::Image* m_blockImage = nullptr;  // the touch area
    int sortingOrder = kRestSortingOrder;

    // The tray that dealt the piece (observed: the tray may go first at teardown).
    engine::Ref<BlockShapesController> blockShapesController;
    // The masks of the four rotations, for the placement checker.
    ShapeRotations shapeMasks;

    // Builds a piece from its template under `parent`: a touch-area image with rowSize x
    // columnSize child blocks (each with an overlay child), the ones outside the shape hidden.
    // The piece is named after the template.
    static BlockShape* Create(engine::Scene& scene, const BlockShapeTemplate& shapeTemplate,
                              engine::Transform* parent);

    int Rotation() const { return m_rotation; }
    BlockShapeType GetBlockShapeType() const { return m_blockShapeType; }
    const std::string& TemplateName() const { return m_templateName; }
    int BlockCount() const { return static_cast<int>(activeBlocks.size()); }

    void PrepareBlockShape();
    void SetSpriteTag(const std::string& tag);
    engine::Image* GetBlockShapeImage() const { return m_blockImage; }
    float GetRotation() const;
    void SetRotation(float degrees);
    // The mask of the piece as it lies now.
    const ShapeMask& CurrentMask() const;

    float GetStartPointX(float blockSize, int rowSize) const;
    float GetStartPointY(float blockSize, int columnSize) const;
    engine::Image* GetBlockInsideGrid(int index) const;

    bool CheckCanPlaceShape();
    Block* GetHittingBlock(engine::Image* draggingBlock);
    bool TryPlacingShape();
    void StopHighlight();
    void StopHighlight(const std::vector<Block*>& excludingList);

    void ResetShape();
    // Ends a press or drag in progress as if the finger had lifted off the board: previews
    // end and the piece slides back to its slot. The rest of the gesture is ignored.
    void CancelDrag();
    void ResetShapeWithAddRotation();
    void CheckForShapeRotation();
    void CheckBlockShapeCanPlaced();
    // Full colour with the theme sprite of its tag, or grey; sets isGray.
    void ApplyGreyState(bool canBePlaced);

    // Whether touches reach the piece (its touch area answers raycasts).
    void SetInputEnabled(bool enabled);

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;

    // The place a drop is measured from: the pointer in world units plus the lift.
    engine::Vector3 DragPosition(engine::Vector2 pointerWorld) const;
    // Where a finger must be (world units) for the lifted piece, at full size and in its current
    // rotation, to hold its first block over `cell`. For scripts, bots and tests.
    engine::Vector2 PointerPositionFor(const Block& cell) const;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // The cell under each block; false (and previews ended) when a block misses the board or
    // two blocks hit one cell.
    bool CoveredCells(GamePlay& gp, std::vector<Block*>& covered);
    void LinesCompletedBy(const GamePlay& gp, const std::vector<Block*>& covered,
                          std::vector<int>& rows, std::vector<int>& columns) const;
    void FollowPointer(const engine::PointerEventData& e);
    void SetSortingOrder(int order);
    void ApplyTurn(float degrees);
    engine::Routine RestoreRestOrder();

    std::string m_templateName;
    float m_lastTurnedRotation = 0;
    engine::RoutineId m_restOrderRoutine = 0;
    bool m_prepared = false;
};

}  // namespace Orvane
