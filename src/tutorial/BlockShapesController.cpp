// Dealing the tutorial's prepared pieces.
#include "tutorial/BlockShapesController.h"

#include "data/SharedSettings.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "tutorial/BlockShape.h"
#include "tutorial/BlockShapePlacementChecker.h"
#include "tutorial/BoardGenerator.h"
#include "tutorial/GamePlay.h"
#include "tutorial/GamePlayUI.h"
#include "tween/OVTweenExtentions.h"

namespace Orvane::Tutorial {

namespace {

namespace Tw = UITween::OVTweenExtentions;

// Deals the prepared pieces of a tutorial step into the tray's slots and refills them as they are
// used. PrepareShapeContainer picks the step's list as the pool and copies it to a queue, from
// whose front the slots are filled; an exhausted queue is loaded from the pool again. Placements
// arrive through GamePlayUI::OnShapePlacedEvent, and a delayed UpdateShapeContainers then refills
// an empty tray or closes the gaps in a partly used one. A slot's blockShape pointer is the sole
// record of whether it is taken, so it must be cleared whenever a piece leaves.
constexpr float kFillSlideTime = 0.5f;
constexpr float kFillSlideDelay = 0.3f;
constexpr float kLastSlotFrom = 300;
constexpr float kReorderSlideTime = 0.3f;

}  // namespace

// Templates and a checker assigned beforehand are kept; only missing ones are looked up or added.
void BlockShapesController::Awake() {
    if (!shapeTemplates) shapeTemplates = &SharedSettings::GetBlockShapeTemplates();
    if (!blockShapePlacementChecker) {
        blockShapePlacementChecker = GetComponent<BlockShapePlacementChecker>();
        if (!blockShapePlacementChecker)
            blockShapePlacementChecker = gameObject()->AddComponent<BlockShapePlacementChecker>();
    }
    // The delayed calls below go by these strings, so a name changed here must change in its
    // Invoke call too.
    RegisterMethod("UpdateShapeContainers", [this] { UpdateShapeContainers(); });
    RegisterMethod("CheckAllShapesCanbePlaced", [this] { CheckAllShapesCanbePlaced(); });
    RegisterMethod("ShowDragTip", [this] { ShowDragTip(); });
}

// Subscribed under `this`, the key OnDisable removes, so a disabled tray no longer hears of
// placements.
void BlockShapesController::OnEnable() {
    GamePlayUI::OnShapePlacedEvent.Add(this, [this] { OnShapePlaced(); });
}

void BlockShapesController::OnDisable() { GamePlayUI::OnShapePlacedEvent.Remove(this); }

// The order counts: the scale is read when a slot is filled, and the queue is copied from the
// pool, so both must be ready before FillAllShapeContainers.
void BlockShapesController::PrepareShapeContainer(int step) {
    currentTutorialStep = step;
    if (GamePlayUI* ui = GamePlayUI::InstanceIfExists()) {
        const float s = ui->currentModeSettings.shapeInactiveSize;
        shapeInactiveScale = {s, s, s};
    }
    PrepareShapePool();
    PrepareUpcomingShapes();
    FillAllShapeContainers();
}

void BlockShapesController::PrepareShapePool() {
    // Steps 2 and 3 follow another step, whose pieces and queue would otherwise block the slots or
    // be dealt first. Step 1 clears nothing and so expects an empty tray, as ResetGame leaves it.
    if (currentTutorialStep == 2 || currentTutorialStep == 3) {
        blockShapesPool.clear();
        upcomingBlockShapes.clear();
        ClearAllShapeContainers();
    }
    switch (currentTutorialStep) {
        case 1: blockShapesPool = tutorialBlockShapes_1; break;
        case 2: blockShapesPool = tutorialBlockShapes_2; break;
        case 3: blockShapesPool = tutorialBlockShapes_3; break;
        default: return;  // the tutorial is over: nothing is dealt
    }
    Invoke("ShowDragTip", kDragTipDelay);
}

// Appends a copy and leaves the pool whole, so the same pieces can be dealt again.
void BlockShapesController::PrepareUpcomingShapes() {
    upcomingBlockShapes.insert(upcomingBlockShapes.end(), blockShapesPool.begin(),
                               blockShapesPool.end());
}

void BlockShapesController::FillAllShapeContainers() {
    for (int i = 0; i < static_cast<int>(allShapeContainers.size()); ++i) FillShapeInContainer(i);
}

void BlockShapesController::FillLastShapeContainer() {
    // The flag only tells FillShapeInContainer to start the slide from kLastSlotFrom, nearer than
    // kSlideInFrom. It is lowered again right away so that other fills keep the long slide.
    m_fillingLast = true;
    FillShapeInContainer(static_cast<int>(allShapeContainers.size()) - 1);
    m_fillingLast = false;
}

// An occupied slot is left alone, and no piece is drawn from the queue for it. If GetBlockShape
// returns null, the slot stays empty.
void BlockShapesController::FillShapeInContainer(int slot) {
    if (slot < 0 || slot >= static_cast<int>(allShapeContainers.size())) return;
    ShapeContainer& c = allShapeContainers[static_cast<std::size_t>(slot)];
    if (c.blockShape) return;
    BlockShape* shape = GetBlockShape(c.blockParent);
    if (!shape) return;
    c.blockShape = shape;
    const float rest = RestScale(*shape);
    shape->transform()->set_localScale({rest, rest, rest});
    // Placed at its starting offset at once, because the tween waits 0.3 s before the 0.5 s slide;
    // without this the piece would show in its slot during the wait.
    shape->transform()->set_localPosition({m_fillingLast ? kLastSlotFrom : kSlideInFrom, 0, 0});
    Tw::LocalPosition(shape->transform(), {0, 0, 0}, kFillSlideTime)
        ->SetDelay(kFillSlideDelay)
        ->SetEase(UITween::Ease::EaseOut);
}

// Each call uses up one queue entry, even one without a shape or with an unknown template, so the
// entries stay matched to the slots. With three entries and three slots, the fourth call begins
// the list again. If the pool is empty too, it returns null.
BlockShape* BlockShapesController::GetBlockShape(engine::Transform* parent) {
    if (upcomingBlockShapes.empty()) PrepareUpcomingShapes();
    if (upcomingBlockShapes.empty()) return nullptr;
    // A copy, since erasing the front entry would leave a reference dangling.
    const TutorialShape next = upcomingBlockShapes.front();
    upcomingBlockShapes.erase(upcomingBlockShapes.begin());
    if (next.shape.empty()) return nullptr;
    const BlockShapeTemplate* t = shapeTemplates ? shapeTemplates->Find(next.shape) : nullptr;
    if (!t) {
        // Keyed by the piece name, so dealing the same list again does not repeat the warning.
        engine::Log::WarnOnce("tutorial-missing-" + next.shape,
                              "Tutorial tray: no piece template named \"" + next.shape + "\"");
        return nullptr;
    }
    BlockShape* shape = BlockShape::Create(scene(), *t, next.rotation, parent);
    // PrepareBlockShape reads slotTouchSize and the tray's resting scale, so this and
    // blockShapesController must be set before the piece is prepared.
    if (const auto* slot = parent ? parent->gameObject()->rectTransform() : nullptr)
        shape->slotTouchSize = slot->sizeDelta;
    // An entry without a tag keeps the one Create took from the template.
    if (!next.spriteTag.empty()) shape->spriteTag = next.spriteTag;
    shape->blockShapesController = this;
    return shape;
}

void BlockShapesController::ShowDragTip() {
    if (GamePlayUI* ui = GamePlayUI::InstanceIfExists()) ui->ShowDragTip();
}

void BlockShapesController::OnShapePlaced() {
    ++totalShapesPlaced;
    Invoke("UpdateShapeContainers", kTrayUpdateDelay);
}

// An empty tray gets a piece for each slot. A partly used one is topped up only when the mode
// keeps it filled; otherwise it waits until its last piece is gone.
void BlockShapesController::UpdateShapeContainers() {
    if (IsAllShapeContainerEmpty()) {
        FillAllShapeContainers();
    } else if (GamePlayUI* ui = GamePlayUI::InstanceIfExists();
               ui && ui->currentModeSettings.alwaysKeepFilled) {
        ReorderShapeContainer();
    }
    Invoke("CheckAllShapesCanbePlaced", kFitCheckDelay);
}

// Moves pieces towards slot 0 in their order, then fills the last slot. With slot 0 empty and B
// and C behind it, B goes to 0 and C to 1, and a new piece enters slot 2.
void BlockShapesController::ReorderShapeContainer() {
    int firstEmpty = -1;
    const int n = static_cast<int>(allShapeContainers.size());
    for (int i = 0; i < n; ++i) {
        ShapeContainer& c = allShapeContainers[static_cast<std::size_t>(i)];
        if (!c.blockShape) {
            if (firstEmpty < 0) firstEmpty = i;
            continue;
        }
        if (firstEmpty < 0) continue;
        ShapeContainer& target = allShapeContainers[static_cast<std::size_t>(firstEmpty)];
        // The parent changes before the tween starts, because local zero must mean the new slot.
        c.blockShape->transform()->SetParent(target.blockParent, true);
        Tw::LocalPosition(c.blockShape->transform(), {0, 0, 0}, kReorderSlideTime);
        target.blockShape = c.blockShape;
        c.blockShape = nullptr;
        // Goes on right after the slot just filled, so the one just vacated can be found as the
        // next gap.
        i = firstEmpty;
        firstEmpty = -1;
    }
    FillLastShapeContainer();
}

// A tray without slots counts as empty.
bool BlockShapesController::IsAllShapeContainerEmpty() const {
    for (const auto& c : allShapeContainers)
        if (c.blockShape) return false;
    return true;
}

void BlockShapesController::CheckAllShapesCanbePlaced() {}

// One piece that fits is enough. An empty tray or a missing GamePlay gives false, so false alone
// does not mean that the pieces are stuck.
bool BlockShapesController::CheckBlockShapeCanPlaced() const {
    const GamePlay* gp = GamePlay::InstanceIfExists();
    if (!gp) return false;
    for (const auto& c : allShapeContainers)
        if (c.blockShape && BlockShapePlacementChecker::CheckShapeCanbePlaced(*gp, *c.blockShape))
            return true;
    return false;
}

// Empty slots yield an empty optional instead of being skipped, so the index in the result is the
// slot number.
std::vector<std::optional<TutorialShapeInfo>> BlockShapesController::GetCurrentShapesInfo() const {
    std::vector<std::optional<TutorialShapeInfo>> out;
    for (const auto& c : allShapeContainers) {
        if (!c.blockShape) {
            out.emplace_back();
            continue;
        }
        out.push_back(TutorialShapeInfo{c.blockShape->TemplateName(), c.blockShape->GetRotation(),
                                        c.blockShape->spriteTag});
    }
    return out;
}

void BlockShapesController::ClearAllShapeContainers() {
    for (auto& c : allShapeContainers) {
        if (c.blockShape) scene().Destroy(c.blockShape->gameObject());
        // Cleared here without waiting for the piece's OnDestroy, so the slot can be filled again
        // in the same call. RemoveShape compares pointers, so the old piece's late call does not
        // touch its successor.
        c.blockShape = nullptr;
    }
}

void BlockShapesController::ResetGame() {
    totalShapesPlaced = 0;
    currentTutorialStep = 0;
    blockShapesPool.clear();
    upcomingBlockShapes.clear();
    ClearAllShapeContainers();
    // Drops the pending delayed calls; a drag tip still waiting would otherwise appear after the
    // reset.
    CancelInvoke();
}

// The column and row counts are those of the unturned template, with the turn passed beside them.
// Without a board the pitch is 0.
float BlockShapesController::RestScale(const BlockShape& shape) const {
    const GamePlay* gp = GamePlay::InstanceIfExists();
    const BoardGenerator* board = gp ? gp->boardGenerator : nullptr;
    const float pitch = board ? board->blockSize() + board->blockSpace() : 0;
    return restSize.Scale(shapeInactiveScale.x, pitch, shape.columnSize, shape.rowSize,
                          shape.GetRotation());
}

// Slot 1 is the middle of a three-slot tray; with fewer than two slots there is none.
engine::Transform* BlockShapesController::GetMiddleContainerTransform() const {
    return allShapeContainers.size() >= 2 ? allShapeContainers[1].blockParent : nullptr;
}

BlockShape* BlockShapesController::ShapeInSlot(int slot) const {
    return slot >= 0 && slot < static_cast<int>(allShapeContainers.size())
               ? allShapeContainers[static_cast<std::size_t>(slot)].blockShape
               : nullptr;
}

// Only forgets the piece and does not destroy it. A piece that is in no slot changes nothing, so
// repeated calls do no harm.
void BlockShapesController::RemoveShape(BlockShape* shape) {
    for (auto& c : allShapeContainers)
        if (c.blockShape == shape) c.blockShape = nullptr;
}

}  // namespace Orvane::Tutorial
