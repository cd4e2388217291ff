// A tutorial piece: laid out on the tutorial board's pitch, picked, dragged with its preview and
// dropped onto free cells, or slid back to its slot. No contents, score, moves or power-ups.
#pragma once

#include "data/BlockShapeTemplate.h"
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

namespace Orvane::Tutorial {

class Block;
class BlockShapesController;
class GamePlay;

class BlockShape : public engine::Behaviour,
                   public engine::IPointerDownHandler,
                   public engine::IBeginDragHandler,
                   public engine::IDragHandler,
                   public engine::IPointerUpHandler {
public:
    int rowSize = 0;
    int columnSize = 0;
    std::vector<Block*> highlightingBlocks;
    bool shouldDrag = false;
    engine::Transform* thisTransform = nullptr;
    std::string spriteTag;
    bool isAdvanceShape = false;
    engine::SpriteHandle thisBlockSprite;
    bool canInteract = true;
    float pointerDownTime = 0;
    std::vector<engine::Image*> activeBlocks;  // shown child blocks, in child order
    float dragOffset = 1.0f;                   // lift of a held piece, in world units
    // The area of its slot (tray units): at rest a finger may pick the piece anywhere in it.
    engine::Vector2 slotTouchSize{0, 0};

    engine::Ref<BlockShapesController> blockShapesController;

    // A piece from its template under `parent`, turned by `rotation` degrees (pictures upright).
    static BlockShape* Create(engine::Scene& scene, const BlockShapeTemplate& shapeTemplate,
                              float rotation, engine::Transform* parent);

    const std::string& TemplateName() const { return m_templateName; }
    float GetRotation() const;
    float RestScale() const;  // its tray's resting scale
    engine::Image* GetBlockShapeImage() const { return m_touchArea; }

    void PrepareBlockShape();
    bool CheckCanPlaceShape();  // previews the cells and lines of a drop here
    bool TryPlacingShape();
    void StopHighlight();
    void ResetShape();
    void SetInputEnabled(bool enabled);

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;

    // Where a finger must be (world units) for the lifted piece to hold its first block over
    // `cell`. For scripts and tests.
    engine::Vector2 PointerPositionFor(const Block& cell) const;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    bool CoveredCells(GamePlay& gp, std::vector<Block*>& covered);
    void LinesCompletedBy(const GamePlay& gp, const std::vector<Block*>& covered,
                          std::vector<int>& rows, std::vector<int>& columns) const;
    void FollowPointer(const engine::PointerEventData& e);

    engine::Image* m_touchArea = nullptr;
    std::string m_templateName;
    bool m_prepared = false;
};

}  // namespace Orvane::Tutorial
