// The tutorial piece's layout, drag, preview and drop.
#include "tutorial/BlockShape.h"

#include "game/Block.h"
#include "game/BlockShape.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "profile/AudioController.h"
#include "profile/UIFeedback.h"
#include "tutorial/Block.h"
#include "tutorial/BlockShapesController.h"
#include "tutorial/BoardGenerator.h"
#include "tutorial/GamePlay.h"
#include "tutorial/GamePlayUI.h"
#include "tween/OVTweenExtentions.h"

#include <algorithm>

namespace Orvane::Tutorial {

namespace {

namespace Tw = UITween::OVTweenExtentions;

// Builds a draggable piece out of a template, as a grid of child images under an invisible touch
// area, and carries it from pick to drop. A pointer press arms shouldDrag; each drag step then
// moves the piece and repaints its preview, and the release tries to place it. A placed piece
// leaves its tray, reports the placement and is destroyed, while a refused one turns or slides
// back to rest. Preview and drop both go through CoveredCells and LinesCompletedBy, so they judge
// by the same rules. PrepareBlockShape must have filled activeBlocks first, since an empty list
// fits nowhere.
constexpr float kWorldUnit = Orvane::BlockShape::kWorldUnit;
constexpr float kPickTweenTime = 0.05f;
constexpr float kReturnTweenTime = 0.25f;
constexpr float kTapTime = 0.3f;

// Returns a reference either to the UI's live settings or to shared defaults, so callers work
// without a UI. Read what is needed at once rather than keep the reference past the UI's life.
const GameModeSettings& ModeSettings() {
    static const GameModeSettings defaults;
    GamePlayUI* ui = GamePlayUI::InstanceIfExists();
    return ui ? ui->currentModeSettings : defaults;
}

bool Has(const std::vector<int>& list, int id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

}  // namespace

// A child is made for every template cell, blanks included, because PrepareBlockShape finds
// children by row-major index. In a 2 x 3 template, row 1, column 0 is child 3. Blank cells are
// only deactivated; leaving them out would shift all later blocks.
BlockShape* BlockShape::Create(engine::Scene& scene, const BlockShapeTemplate& shapeTemplate,
                               float rotation, engine::Transform* parent) {
    engine::Scene::BuildScope build(scene);
    engine::GameObject* root = scene.CreateUIObject(shapeTemplate.name, parent);
    auto* touchArea = root->AddComponent<engine::Image>();
    touchArea->color = engine::Color::clear();
    const int rows = shapeTemplate.rowSize();
    const int cols = shapeTemplate.columnSize();
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < cols; ++j) {
            engine::GameObject* child =
                scene.CreateUIObject("Block-" + std::to_string(i * cols + j), root->transform());
            // The blocks take no pointer hits themselves; the root's touch area stands for the
            // whole piece.
            child->AddComponent<engine::Image>()->raycastTarget = false;
            child->SetActive(shapeTemplate.IsBlock(i, j));
        }
    root->transform()->set_localEulerAngles({0, 0, rotation});
    auto* shape = root->AddComponent<BlockShape>();
    shape->rowSize = rows;
    shape->columnSize = cols;
    shape->m_touchArea = touchArea;
    shape->spriteTag = shapeTemplate.spriteTag;
    shape->m_templateName = shapeTemplate.name;
    return shape;
}

void BlockShape::Awake() {
    thisTransform = transform();
    dragOffset = ModeSettings().shapeDragPositionOffset;
}

// A piece already prepared by its owner keeps its layout. The flag is checked here only, so a
// direct call to PrepareBlockShape lays the piece out again.
void BlockShape::Start() {
    if (!m_prepared) PrepareBlockShape();
}

// Frees the slot however the piece came to be destroyed. After a drop OnPointerUp has already done
// so, and this second call finds no match.
void BlockShape::OnDestroy() {
    if (BlockShapesController* tray = blockShapesController.get()) tray->RemoveShape(this);
}

float BlockShape::GetRotation() const { return transform()->localEulerAngles().z; }

// Without a tray the mode's inactive size is used. A result of zero or less becomes 1, because
// PrepareBlockShape divides by it.
float BlockShape::RestScale() const {
    const BlockShapesController* tray = blockShapesController.get();
    const float rest = tray ? tray->RestScale(*this) : ModeSettings().shapeInactiveSize;
    return rest > 0 ? rest : 1;
}

void BlockShape::PrepareBlockShape() {
    m_prepared = true;
    thisBlockSprite = Orvane::Block::ThemeSprite(spriteTag);
    GamePlay* gp = GamePlay::InstanceIfExists();
    const BoardGenerator* board = gp ? gp->boardGenerator : nullptr;
    const float bs = board ? board->blockSize() : 90;
    const float sp = board ? board->blockSpace() : 4;
    // Gaps lie only between blocks, so n blocks have n - 1 of them. With the fallback 90 and 4,
    // three columns are 278 wide and their centres fall at -94, 0 and 94, around the piece's
    // origin.
    const float width = static_cast<float>(columnSize) * bs + static_cast<float>(columnSize - 1) * sp;
    const float height = static_cast<float>(rowSize) * bs + static_cast<float>(rowSize - 1) * sp;
    const float f = GetRotation();
    // Emptied first so that preparing again does not list a block twice, which CoveredCells would
    // take for two blocks on one cell.
    activeBlocks.clear();
    for (int i = 0; i < rowSize; ++i)
        for (int j = 0; j < columnSize; ++j) {
            const int index = i * columnSize + j;
            if (index >= transform()->childCount()) continue;
            engine::Transform* child = transform()->GetChild(index);
            child->set_localPosition({-width / 2 + bs / 2 + static_cast<float>(j) * (bs + sp),
                                      height / 2 - bs / 2 - static_cast<float>(i) * (bs + sp), 0});
            child->set_localEulerAngles({0, 0, 360 - f});  // pictures stay upright
            if (auto* rt = child->gameObject()->rectTransform()) rt->sizeDelta = {bs, bs};
            auto* image = child->GetComponent<engine::Image>();
            if (image && thisBlockSprite) image->sprite = thisBlockSprite;
            // Blank cells are laid out too but stay off this list, so placement and preview see
            // the shown blocks only.
            if (image && child->gameObject()->activeSelf()) activeBlocks.push_back(image);
        }
    // The invisible touch area covers the slot at the resting size, so a small piece is no small
    // target for a first-time player.
    const float rest = RestScale();
    // The slot size is divided by the resting scale because that scale shrinks the area again: a
    // slot 200 wide at scale 0.5 needs 400 local units.
    if (auto* rt = gameObject()->rectTransform())
        rt->sizeDelta = {std::max(width, slotTouchSize.x / rest), std::max(height, slotTouchSize.y / rest)};
}

// All or nothing: it fails as soon as one block has no free cell beneath it or shares a cell with
// an earlier block. Failure also ends the piece's and the board's highlights, so callers need not,
// but it may leave a partial list in `covered`.
bool BlockShape::CoveredCells(GamePlay& gp, std::vector<Block*>& covered) {
    covered.clear();
    for (engine::Image* b : activeBlocks) {
        Block* cell = gp.GetFreeBlockAtWorldPoint(b->transform()->position());
        if (!cell || std::find(covered.begin(), covered.end(), cell) != covered.end()) {
            StopHighlight();
            gp.StopHighlight();
            return false;
        }
        covered.push_back(cell);
    }
    return !covered.empty();
}

// The covered cells are passed along because nothing has been placed on them yet. Two blocks in
// one row list that row once, thanks to Has. Lines are appended, so the callers hand in empty
// lists.
void BlockShape::LinesCompletedBy(const GamePlay& gp, const std::vector<Block*>& covered,
                                  std::vector<int>& rows, std::vector<int>& columns) const {
    for (Block* cell : covered) {
        if (!Has(rows, cell->_rowId) && gp.IsRowCompleted(cell->_rowId, covered))
            rows.push_back(cell->_rowId);
        if (!Has(columns, cell->_columnId) && gp.IsColumnCompleted(cell->_columnId, covered))
            columns.push_back(cell->_columnId);
    }
}

bool BlockShape::CheckCanPlaceShape() {
    GamePlay* gp = GamePlay::InstanceIfExists();
    if (!gp) return false;
    std::vector<Block*> covered;
    if (!CoveredCells(*gp, covered)) return false;
    std::vector<int> rows, columns;
    LinesCompletedBy(*gp, covered, rows, columns);
    // Everything previewed last frame ends, then this position's preview is painted.
    StopHighlight();
    gp->StopHighlight();
    gp->HighlightAllRows(rows, thisBlockSprite);
    gp->HighlightAllColmns(columns, thisBlockSprite);
    for (Block* cell : covered) cell->Highlight(thisBlockSprite);
    // Remembered so that the next StopHighlight can reset exactly these cells.
    highlightingBlocks = covered;
    return true;
}

// Cells and lines are worked out afresh from where the piece is at release; the last preview is
// not reused. The lines are gathered before any block is placed, with the covered cells counted in
// through the same call as in the preview.
bool BlockShape::TryPlacingShape() {
    GamePlay* gp = GamePlay::InstanceIfExists();
    if (!gp) return false;
    std::vector<Block*> covered;
    if (!CoveredCells(*gp, covered)) return false;
    std::vector<int> rows, columns;
    LinesCompletedBy(*gp, covered, rows, columns);
    for (Block* cell : covered) cell->PlaceBlock(thisBlockSprite, spriteTag);
    // Dropped without a Reset: these cells now hold placed blocks, and a later StopHighlight must
    // not reset them.
    highlightingBlocks.clear();
    gp->StopHighlight();
    if (!rows.empty() || !columns.empty()) gp->isChecked = false;
    gp->ClearRows(rows);
    gp->ClearColumns(columns);
    // One row and two columns cleared together count as 3 lines.
    const int lines = static_cast<int>(rows.size() + columns.size());
    if (lines > 0)
        if (AudioController* audio = AudioController::InstanceIfExists()) audio->PlayLineBreakSound(lines);
    return true;
}

void BlockShape::StopHighlight() {
    for (Block* cell : highlightingBlocks)
        if (cell) cell->Reset();
    highlightingBlocks.clear();
}

// The reverse of FollowPointer: the first block's offset, turned with the piece, and the lift are
// taken off the cell's position. For an unturned piece whose first block is at (-94, 0), a cell at
// (0, 0) and a dragOffset of 1 give (94, -kWorldUnit). Without blocks the cell's own position is
// returned.
engine::Vector2 BlockShape::PointerPositionFor(const Block& cell) const {
    const engine::Vector2 target = cell.transform()->position();
    if (activeBlocks.empty()) return target;
    const engine::Vector2 first = activeBlocks.front()->transform()->localPosition();
    const engine::Vector2 offset =
        engine::Matrix2D::TRS({0, 0}, GetRotation(), {1, 1}).MultiplyVector(first);
    return {target.x - offset.x, target.y - offset.y - dragOffset * kWorldUnit};
}

// Full scale matters beyond looks: only then do the blocks have the board's pitch, which
// CoveredCells relies on when it looks up a cell under each one.
void BlockShape::FollowPointer(const engine::PointerEventData& e) {
    transform()->set_position({e.worldPosition.x, e.worldPosition.y + dragOffset * kWorldUnit, 0});
    transform()->set_localScale({1, 1, 1});
}

// shouldDrag is set last, so a press refused by either check arms nothing and the later drag and
// release events are ignored.
void BlockShape::OnPointerDown(engine::PointerEventData& e) {
    if (!canInteract) return;
    if (m_touchArea && !m_touchArea->Raycast(e.worldPosition)) return;
    pointerDownTime = engine::Time::time();
    if (UIFeedback* fb = UIFeedback::InstanceIfExists()) fb->PlayBlockShapePickEffect();
    Tw::LocalScale(transform(), {1, 1, 1}, kPickTweenTime);
    Tw::Position(transform(), {e.worldPosition.x, e.worldPosition.y + dragOffset * kWorldUnit, 0},
                 kPickTweenTime);
    transform()->SetAsLastSibling();
    shouldDrag = true;
}

void BlockShape::OnBeginDrag(engine::PointerEventData& e) {
    if (!shouldDrag) return;
    // The pick, return and slide-in tweens write the same position and scale as FollowPointer.
    // Left running, they would pull the piece away from the finger.
    for (auto type : {UITween::AnimationType::Position, UITween::AnimationType::LocalPosition,
                      UITween::AnimationType::LocalScale})
        Tw::Kill(transform(), type);
    if (GamePlayUI* ui = GamePlayUI::InstanceIfExists()) ui->HideDragTip();
    FollowPointer(e);
}

void BlockShape::OnDrag(engine::PointerEventData& e) {
    if (!shouldDrag) return;
    // Move first, then check: the check reads the blocks' world positions.
    FollowPointer(e);
    CheckCanPlaceShape();
}

// Clearing shouldDrag at once makes each accepted press end in one release. The slot is freed
// before OnShapePlaced, so whoever reacts to the placement already finds it empty.
void BlockShape::OnPointerUp(engine::PointerEventData& e) {
    if (!shouldDrag) return;
    shouldDrag = false;
    UIFeedback* fb = UIFeedback::InstanceIfExists();
    if (fb) fb->PlayBlockShapePlaceEffect();
    if (TryPlacingShape()) {
        BlockShapesController* tray = blockShapesController.get();
        if (tray) tray->RemoveShape(this);
        if (GamePlayUI* ui = GamePlayUI::InstanceIfExists()) ui->OnShapePlaced();
        scene().Destroy(gameObject());
        return;
    }
    // Reached only when the drop failed. Where rotation is allowed, a release after 0.2 s turns
    // the piece by 90 degrees and one after 0.4 s sends it back.
    const bool quickTap = engine::Time::time() - pointerDownTime < kTapTime;
    if (ModeSettings().allowRotation && quickTap) {
        Tw::LocalRotationToZ(transform(), GetRotation() - 90, 0.2f)
            ->OnComplete([ref = engine::Ref<BlockShape>(this)] {
                if (BlockShape* self = ref.get()) self->ResetShape();
            });
        return;
    }
    if (fb) fb->PlayBlockShapeResetEffect();
    ResetShape();
}

// Local zero is the slot's origin, since the piece stays a child of its slot while dragged. An
// inactive piece is left where it is.
void BlockShape::ResetShape() {
    if (!gameObject()->activeInHierarchy()) return;
    const float rest = RestScale();
    Tw::LocalPosition(transform(), {0, 0, 0}, kReturnTweenTime);
    Tw::LocalScale(transform(), {rest, rest, 1}, kReturnTweenTime);
}

// Changes only whether new presses can hit the piece; one already held keeps its shouldDrag.
void BlockShape::SetInputEnabled(bool enabled) {
    if (m_touchArea) m_touchArea->raycastTarget = enabled;
}

}  // namespace Orvane::Tutorial
