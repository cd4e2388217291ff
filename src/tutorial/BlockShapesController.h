// The tutorial tray: each step deals its prepared pieces (dealt again once all are used), the
// tray refills after a placement and the drag tip points from the middle slot to the hole.
#pragma once

#include "data/BlockShapeTemplate.h"
#include "game/TrayRest.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "tutorial/ShapeContainer.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {
class Transform;
}

namespace Orvane::Tutorial {

class BlockShape;
class BlockShapePlacementChecker;

// A prepared piece of a step: the template, the turn it is dealt with (the tutorial never turns
// pieces) and its colour. An entry without a shape leaves its slot empty.
struct TutorialShape {
    std::string shape;
    float rotation = 0;
    std::string spriteTag;
};

// What a slot holds, for scripts and tests.
struct TutorialShapeInfo {
    std::string name;
    float rotation = 0;
    std::string spriteTag;
};

class BlockShapesController : public engine::Behaviour {
public:
    static constexpr float kTrayUpdateDelay = 0.1f;
    static constexpr float kFitCheckDelay = 0.5f;
    static constexpr float kDragTipDelay = 1.0f;
    static constexpr float kSlideInFrom = 1500;

    std::vector<ShapeContainer> allShapeContainers;
    std::vector<TutorialShape> tutorialBlockShapes_1;
    std::vector<TutorialShape> tutorialBlockShapes_2;
    std::vector<TutorialShape> tutorialBlockShapes_3;
    BlockShapePlacementChecker* blockShapePlacementChecker = nullptr;
    std::vector<TutorialShape> blockShapesPool;
    std::vector<TutorialShape> upcomingBlockShapes;
    engine::Vector3 shapeInactiveScale{0.5f, 0.5f, 0.5f};  // the mode's floor of the resting size
    TrayRest restSize;  // the game's resting size, within this tray's slots
    int totalShapesPlaced = 0;
    int currentTutorialStep = 0;
    const BlockShapeTemplates* shapeTemplates = nullptr;  // loaded at creation if not set

    void PrepareShapeContainer(int step);
    void PrepareShapePool();
    void PrepareUpcomingShapes();
    void FillAllShapeContainers();
    void FillShapeInContainer(int slot);
    void FillLastShapeContainer();
    BlockShape* GetBlockShape(engine::Transform* parent);
    void ShowDragTip();
    void UpdateShapeContainers();
    void ReorderShapeContainer();
    bool IsAllShapeContainerEmpty() const;
    void CheckAllShapesCanbePlaced();  // the tutorial never ends by a stuck tray
    bool CheckBlockShapeCanPlaced() const;
    std::vector<std::optional<TutorialShapeInfo>> GetCurrentShapesInfo() const;
    int GetTotalShapesPlaced() const { return totalShapesPlaced; }
    void ResetGame();
    void ClearAllShapeContainers();
    engine::Transform* GetMiddleContainerTransform() const;
    // The scale of a piece at rest in its slot, as the game's tray rests it.
    float RestScale(const BlockShape& shape) const;

    BlockShape* ShapeInSlot(int slot) const;
    void RemoveShape(BlockShape* shape);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnShapePlaced();
    bool m_fillingLast = false;
};

}  // namespace Orvane::Tutorial
