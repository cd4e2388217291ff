// A tray piece: layout, pick, drag with preview, drop or return, and the tap that turns it.
#include "game/BlockShape.h"

#include "data/ColourTags.h"
#include "game/Block.h"
#include "game/BlockShapePlacementChecker.h"
#include "game/BlockShapesController.h"
#include "game/BoardGenerator.h"
#include "game/GamePlay.h"
#include "level/Magnet.h"
#include "game/GamePlayUI.h"
#include "game/ScoreManager.h"
#include "game/TimeModeProgresssBar.h"
#include "platform/Colliders.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "powerups/BoxingGlove.h"
#include "profile/AudioController.h"
#include "profile/UIFeedback.h"
#include "tween/OVTweenExtentions.h"

#include <algorithm>
#include <cmath>

namespace Orvane {

namespace {

namespace Tw = UITween::OVTweenExtentions;

constexpr float kPickTweenTime = 0.05f;
constexpr float kReturnTweenTime = 0.25f;
// Twice the return slide, so the piece keeps its drag order until it lies in its slot again.
constexpr float kRestOrderDelay = 0.5f;
constexpr float kTapTime = 0.3f;
constexpr float kTurnTime = 0.2f;
constexpr engine::Color kGreyTint{0.5f, 0.5f, 0.5f, 1};

bool ContainsBlockOfShape(const std::vector<Block*>& list, const Block* b) {
    return std::find(list.begin(), list.end(), b) != list.end();
}

bool ContainsLineOfShape(const std::vector<int>& list, int id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

// The session's mode settings, or defaults before a session exists.
const GameModeSettings& ShapeModeSettings() {
    // Static because the function returns a reference, which must outlive the call.
    static const GameModeSettings defaults;
    GamePlayUI* ui = GamePlayUI::InstanceIfExists();
    return ui ? ui->currentModeSettings : defaults;
}

// Pick, drop and return feedback: the tray's hook when set, else the feedback manager.
void PlayShapeFeedback(BlockShapesController* tray, BlockShapesController::Feedback kind) {
    // The hook replaces the feedback manager rather than adding to it, so one event does not play
    // twice.
    if (tray && tray->onShapeFeedback) {
        tray->onShapeFeedback(kind);
        return;
    }
    UIFeedback* fb = UIFeedback::InstanceIfExists();
    if (!fb) return;
    switch (kind) {
        case BlockShapesController::Feedback::Pick:
            fb->PlayBlockShapePickEffect();
            break;
        case BlockShapesController::Feedback::Place:
            fb->PlayBlockShapePlaceEffect();
            break;
        case BlockShapesController::Feedback::Return:
            fb->PlayBlockShapeResetEffect();
            break;
    }
}

GameMode ShapeGameMode() {
    GamePlayUI* ui = GamePlayUI::InstanceIfExists();
    return ui ? ui->currentGameMode : GameMode::Classic;
}

// A level whose move budget is spent takes no further piece until a rescue adds moves: the tray
// is locked when the last move is used, but a refill or the end of a line's clearing enables
// its touch areas again.
bool MovesSpent() {
    // The move budget counts only in Level mode on the "LimitedMoves" scene; anywhere else a
    // `maxMovesAllowed` of 0 or less does not stop a piece.
    const GamePlay* gp = GamePlay::InstanceIfExists();
    return gp && gp->maxMovesAllowed <= 0 && ShapeGameMode() == GameMode::Level &&
           engine::Time::activeSceneName() == "LimitedMoves";
}

}  // namespace

// Builds one child per grid cell in row order, switching off the cells that the shape leaves
// empty. PrepareBlockShape and GetBlockInsideGrid rely on that order: in a shape of 2 rows and 3
// columns, row 1, column 2 is child 5. Leaving out the empty cells would shift all later indices.
BlockShape* BlockShape::Create(engine::Scene& scene, const BlockShapeTemplate& shapeTemplate,
                               engine::Transform* parent) {
    engine::Scene::BuildScope build(scene);
    engine::GameObject* root = scene.CreateUIObject(shapeTemplate.name, parent);
    auto* touchArea = root->AddComponent<engine::Image>();
    touchArea->color = engine::Color::clear();  // an invisible hit area over the whole piece
    const int rows = shapeTemplate.rowSize();
    const int cols = shapeTemplate.columnSize();
    for (int i = 0; i < rows; ++i) {
        for (int j = 0; j < cols; ++j) {
            engine::GameObject* child =
                scene.CreateUIObject("Block-" + std::to_string(i * cols + j), root->transform());
            auto* image = child->AddComponent<engine::Image>();
            image->raycastTarget = false;
            // The overlay is the cell's first child and starts disabled; PrepareBlockShape finds
            // it by that position when the piece carries a special content other than a kite.
            engine::GameObject* overlay = scene.CreateUIObject("Overlay", child->transform());
            auto* overlayImage = overlay->AddComponent<engine::Image>();
            overlayImage->raycastTarget = false;
            overlayImage->set_enabled(false);
            overlay->rectTransform()->StretchToParent();
            child->SetActive(shapeTemplate.IsBlock(i, j));
        }
    }
    auto* shape = root->AddComponent<BlockShape>();
    shape->rowSize = rows;
    shape->columnSize = cols;
    shape->m_blockImage = touchArea;
    shape->m_blockShapeType = shapeTemplate.blockShapeType;
    shape->canPlaceOnBlockerStick = shapeTemplate.canPlaceOnBlockerStick;
    shape->spriteTag = shapeTemplate.spriteTag;
    shape->m_templateName = shapeTemplate.name;
    shape->shapeMasks = ShapeRotations::Of(shapeTemplate);
    return shape;
}

// In Level mode the shared level offset wins over the mode's own one, provided the settings object
// exists; otherwise the session's mode settings or their defaults apply.
void BlockShape::Awake() {
    GamePlayUI* ui = GamePlayUI::InstanceIfExists();
    if (ui && ui->currentGameMode == GameMode::Level && ui->gamePlaySettings)
        dragOffset = ui->gamePlaySettings->globalLevelShapeDragPositionOffset;
    else
        dragOffset = ShapeModeSettings().shapeDragPositionOffset;
}

void BlockShape::Start() {
    // A piece already prepared before Start is not laid out a second time.
    if (!m_prepared) PrepareBlockShape();
    GamePlayUI* ui = GamePlayUI::InstanceIfExists();
    if (ui && ui->currentGameMode == GameMode::Level)
        isBlockerStickEnabled = ui->currentLevel.BlockerStick.enabled;
}

void BlockShape::OnDestroy() {
    // A piece destroyed by anyone leaves its slot, so the tray never points at it.
    if (BlockShapesController* tray = blockShapesController.get()) tray->RemoveShape(this);
}

// Gives the centre of the first block in a line centred on zero. Three blocks of 100 with a space
// of 10 are 320 wide, so the first sits at -(160 - 50) = -110 and the others at 0 and 110.
float BlockShape::GetStartPointX(float blockSize, int count) const {
    const BoardGenerator* gen =
        GamePlay::InstanceIfExists() ? GamePlay::InstanceIfExists()->boardGenerator : nullptr;
    const float space = gen ? gen->layout().blockSpace : 0;
    const float w = static_cast<float>(count) * blockSize + static_cast<float>(count - 1) * space;
    return -(w / 2 - blockSize / 2);
}

// Negated because y grows upwards while rows are laid from the top down: three rows of 100 with a
// space of 10 start at 110 and end at -110.
float BlockShape::GetStartPointY(float blockSize, int count) const {
    return -GetStartPointX(blockSize, count);
}

// Lays out the children to the board's cell size, collects the visible blocks and dresses the
// special one. The block size must match the board's, since hits are later found from the centres
// of the blocks; 100 is the fallback when there is no board generator.
void BlockShape::PrepareBlockShape() {
    m_prepared = true;
    thisBlockSprite = Block::ThemeSprite(spriteTag);
    const BoardGenerator* gen =
        GamePlay::InstanceIfExists() ? GamePlay::InstanceIfExists()->boardGenerator : nullptr;
    const float bs = gen ? gen->layout().blockSize : 100;
    const float sp = gen ? gen->layout().blockSpace : 0;
    const float startX = GetStartPointX(bs, columnSize);
    const float startY = GetStartPointY(bs, rowSize);
    const float f = GetRotation();
    m_rotation = static_cast<int>(f);

    engine::Transform* t = transform();
    float y = startY;
    for (int i = 0; i < rowSize; ++i) {
        float x = startX;
        for (int j = 0; j < columnSize; ++j) {
            const int index = i * columnSize + j;
            if (index < t->childCount()) {
                engine::Transform* child = t->GetChild(index);
                child->set_localPosition({x, y, 0});
                // With the piece at 90 degrees the child gets 270, and the two add up to a full
                // turn.
                child->set_localEulerAngles({0, 0, 360 - f});  // pictures stay upright
                if (auto* rt = child->gameObject()->rectTransform()) rt->sizeDelta = {bs, bs};
                auto* image = child->GetComponent<engine::Image>();
                if (image && thisBlockSprite) image->sprite = thisBlockSprite;
            }
            x += bs + sp;
        }
        y -= bs + sp;
    }
    if (auto* rt = gameObject()->rectTransform()) {
        rt->sizeDelta = {
            static_cast<float>(columnSize) * bs + static_cast<float>(columnSize - 1) * sp,
            static_cast<float>(rowSize) * bs + static_cast<float>(rowSize - 1) * sp};
    }

    // Collected in child order without the switched-off cells, so an index into `activeBlocks`,
    // such as `specialBlockIndex`, is not a grid index. It is rebuilt from scratch because this
    // method may run again.
    activeBlocks.clear();
    for (engine::Transform* child : t->children())
        if (child->gameObject()->activeSelf())
            if (auto* image = child->GetComponent<engine::Image>()) activeBlocks.push_back(image);

    if (specialBlockEnabled && !activeBlocks.empty()) {
        // An index that already fits is kept, so preparing the piece again leaves the special
        // content on the same block; one out of range, negative included, is drawn at random.
        if (specialBlockIndex < 0 || specialBlockIndex >= static_cast<int>(activeBlocks.size()))
            specialBlockIndex = engine::Random::Range(0, static_cast<int>(activeBlocks.size()));
        engine::Image* carrier = activeBlocks[static_cast<std::size_t>(specialBlockIndex)];
        // A kite replaces the block's own picture. Other contents are drawn on the overlay so that
        // the coloured block keeps its sprite, and without an overlay they fall back to the
        // block's image. `specialBlockActivated` can therefore be either image, which
        // GetHittingBlock and ApplyGreyState have to allow for.
        if (specialBlockSpriteType != SpriteType::Kite && carrier->transform()->childCount() > 0) {
            if (auto* overlay = carrier->transform()->GetChild(0)->GetComponent<engine::Image>())
                carrier = overlay;
        }
        specialBlockActivated = carrier;
        carrier->sprite = Block::ThemeSprite(EnumName(specialBlockSpriteType));
        carrier->set_enabled(true);
    }
    if (auto type = SpriteTypeFromColourTag(spriteTag)) blockShapeSpriteType = *type;
}

// Tag and type change together, but a tag that is no known colour leaves the previous type in
// place. The pictures do not change here; they follow when PrepareBlockShape or ApplyGreyState
// next reads the tag.
void BlockShape::SetSpriteTag(const std::string& tag) {
    spriteTag = tag;
    if (auto type = SpriteTypeFromColourTag(spriteTag)) blockShapeSpriteType = *type;
}

float BlockShape::GetRotation() const { return transform()->localEulerAngles().z; }

void BlockShape::SetRotation(float degrees) {
    transform()->set_localEulerAngles({0, 0, degrees});
    m_rotation = static_cast<int>(degrees);
}

// Reads the live angle of the transform rather than `m_rotation`, so the mask also follows a turn
// tween that has not yet gone through SetRotation.
const ShapeMask& BlockShape::CurrentMask() const {
    return shapeMasks.turns[static_cast<std::size_t>(QuarterTurnsOf(GetRotation()))];
}

// Takes a grid index, row times `columnSize` plus column, and may return the image of a
// switched-off cell. Out of range gives null.
engine::Image* BlockShape::GetBlockInsideGrid(int index) const {
    if (index < 0 || index >= transform()->childCount()) return nullptr;
    return transform()->GetChild(index)->GetComponent<engine::Image>();
}

// Finds the free cell under the centre of one block, or null. It also has a side effect: when the
// block carries the special content, its cell is stored in `specialBlockHittedBlock`, which
// TryPlacingShape compares against moments later.
Block* BlockShape::GetHittingBlock(engine::Image* draggingBlock) {
    GamePlay* gp = GamePlay::InstanceIfExists();
    if (!draggingBlock || !gp) return nullptr;
    const engine::Vector2 p = draggingBlock->transform()->position();
    Block* cell = gp->GetFreeBlockAtWorldPoint(p);
    if (!cell) return nullptr;
    // A block touching a stick has no target: the same cells the fit checks take away.
    if (isBlockerStickEnabled && !canPlaceOnBlockerStick &&
        BlockShapePlacementChecker::IsBlockerStickCell(*gp, cell->RowId, cell->ColumnId))
        return nullptr;
    // The carrier is either the block's own image or its overlay child, so both are compared.
    if (specialBlockEnabled && specialBlockActivated &&
        (specialBlockActivated == draggingBlock ||
         (draggingBlock->transform()->childCount() > 0 &&
          draggingBlock->transform()->GetChild(0)->GetComponent<engine::Image>() ==
              specialBlockActivated)))
        specialBlockHittedBlock = cell;
    return cell;
}

// All or nothing: one block without a target, or two blocks landing on the same cell, fails the
// whole piece and ends the previews of both piece and board. After a failure `covered` may hold
// part of the cells, so callers must not use it.
bool BlockShape::CoveredCells(GamePlay& gp, std::vector<Block*>& covered) {
    covered.clear();
    covered.reserve(activeBlocks.size());
    for (engine::Image* b : activeBlocks) {
        Block* cell = GetHittingBlock(b);
        if (!cell || ContainsBlockOfShape(covered, cell)) {
            StopHighlight();
            gp.StopHighlight();
            return false;
        }
        covered.push_back(cell);
    }
    return true;
}

void BlockShape::LinesCompletedBy(const GamePlay& gp, const std::vector<Block*>& covered,
                                  std::vector<int>& rows, std::vector<int>& columns) const {
    // Judged from placed cells plus the cells the piece covers, so the preview matches what the
    // drop clears.
    for (Block* cell : covered) {
        // Several covered cells can share a line; the membership test comes first so that a piece
        // lying flat in row 4 lists that row once, and the drop neither clears nor scores it
        // twice.
        if (!ContainsLineOfShape(rows, cell->RowId) && gp.IsRowCompletedBy(cell->RowId, covered))
            rows.push_back(cell->RowId);
        if (!ContainsLineOfShape(columns, cell->ColumnId) &&
            gp.IsColumnCompletedBy(cell->ColumnId, covered))
            columns.push_back(cell->ColumnId);
    }
}

// Refreshes the preview for the piece's present position and places nothing. On success the
// piece's cells and the lines it would complete are shown and recorded; on failure CoveredCells
// has already removed the old preview.
bool BlockShape::CheckCanPlaceShape() {
    GamePlay* gp = GamePlay::InstanceIfExists();
    if (!gp) return false;
    std::vector<Block*> covered;
    if (!CoveredCells(*gp, covered)) return false;
    std::vector<int> rows, columns;
    LinesCompletedBy(*gp, covered, rows, columns);
    // Stale previews end first: ending a line resets all its cells, which would otherwise wipe
    // cells this piece still covers or that a kept crossing line still shows.
    StopHighlight(covered);
    // Suppose row 2 and column 5 were shown and only row 2 still completes. Ending column 5 also
    // resets the cell where they cross, so row 2 must leave the cache to be painted again.
    bool endedLine = false;
    for (int r : gp->highlightingRows) endedLine = endedLine || !ContainsLineOfShape(rows, r);
    for (int c : gp->highlightingColumns) endedLine = endedLine || !ContainsLineOfShape(columns, c);
    gp->StopHighlight(rows, columns);
    if (endedLine) {
        // Kept lines are painted again in full.
        for (int r : rows) std::erase(gp->cachedHighlightingRows, r);
        for (int c : columns) std::erase(gp->cachedHighlightingColumns, c);
    }
    gp->HighlightAllRows(rows, thisBlockSprite);
    gp->HighlightAllColmns(columns, thisBlockSprite);
    // Painted after the lines and recorded in `highlightingBlocks`, because these cells show a
    // preview even when no line completes and the next StopHighlight has to find them.
    for (Block* cell : covered) cell->Highlight(thisBlockSprite);
    highlightingBlocks.insert(highlightingBlocks.end(), covered.begin(), covered.end());
    gp->highlightingRows.insert(gp->highlightingRows.end(), rows.begin(), rows.end());
    gp->highlightingColumns.insert(gp->highlightingColumns.end(), columns.begin(), columns.end());
    return true;
}

// Drops the piece if every block has a free cell; false means that no cell was filled. The order
// matters: find cells and lines, fill, end the previews, let a magnet act, clear the lines, then
// hand the line count to score, sound, glove and timer.
bool BlockShape::TryPlacingShape() {
    GamePlay* gp = GamePlay::InstanceIfExists();
    if (!gp) return false;
    std::vector<Block*> covered;
    if (!CoveredCells(*gp, covered)) return false;
    std::vector<int> rows, columns;
    // Both lists are settled before any line clears, so a row and a column completed together both
    // count although they share a cell.
    LinesCompletedBy(*gp, covered, rows, columns);
    if (!rows.empty() || !columns.empty()) gp->completedLineSpriteTag = spriteTag;
    const GameMode mode = ShapeGameMode();
    if (mode == GameMode::Level) gp->allShapes.push_back(covered);

    for (Block* cell : covered) {
        if (specialBlockEnabled && cell == specialBlockHittedBlock) {
            if (specialBlockSpriteType == SpriteType::Kite) {
                cell->PlaceBlock(thisBlockSprite, spriteTag, SpriteType::Kite);
            } else {
                // The piece's colour is noted as what lies beneath the special content. It must be
                // set before the call, since on a bubble cell PlaceBlock overwrites it with
                // Bubble.
                cell->secondarySpriteType = blockShapeSpriteType;
                cell->PlaceBlock(thisBlockSprite, spriteTag, specialBlockSpriteType);
            }
        } else {
            // An open bubble, an iced empty cell or a star on an empty cell keeps its content
            // over the new block (which becomes what lies beneath).
            if (cell->spriteType == SpriteType::Bubble || cell->spriteType == SpriteType::Ice ||
                cell->spriteType == SpriteType::Star)
                cell->secondarySpriteType = blockShapeSpriteType;
            else
                cell->spriteType = blockShapeSpriteType;
            cell->PlaceBlock(thisBlockSprite, spriteTag);
        }
    }
    // The list is dropped without calling Reset, as these cells now hold placed blocks and are no
    // longer the piece's preview.
    highlightingBlocks.clear();
    gp->StopHighlight();
    // A magnet block checks its lines once the whole piece lies (a line it fills is left to the
    // ordinary clear below).
    if (specialBlockEnabled && specialBlockHittedBlock &&
        (specialBlockHittedBlock->spriteType == SpriteType::Magnet ||
         specialBlockHittedBlock->spriteType == SpriteType::MagnetWithBubble))
        if (::Magnet* magnet = ::Magnet::Instance())
            magnet->CheckForRowOrColoumClear(specialBlockHittedBlock->RowId, specialBlockHittedBlock->ColumnId);

    // The whole line breaks in the colour of the piece that completed it.
    auto recolour = [&](const std::vector<Block*>& line) {
        for (Block* cell : line) {
            if (!cell) continue;
            cell->assignedSpriteTag = spriteTag;
            // Each cell in the line takes the tag, but only empty and plain coloured ones take the
            // type. Ice, bombs and other contents keep theirs, because the clear decides by type
            // how they react.
            if (cell->spriteType == SpriteType::Empty || IsPlainColour(cell->spriteType))
                cell->spriteType = blockShapeSpriteType;
        }
    };
    for (int r : rows) {
        recolour(gp->GetEntireRow(r));
        gp->ClearRow(r);
    }
    for (int c : columns) {
        recolour(gp->GetEntirColumn(c));
        gp->ClearColoum(c);
    }

    // Rows and columns count alike: one row and two columns make 3. Outside Level mode AddScore
    // runs even with 0 lines, so it also hears of a drop that only adds blocks.
    const int lines = static_cast<int>(rows.size() + columns.size());
    GamePlayUI* ui = GamePlayUI::InstanceIfExists();
    if (mode != GameMode::Level)
        if (ScoreManager* sm = ScoreManager::Current()) sm->AddScore(lines, BlockCount());
    if (lines >= 1) {
        if (AudioController* audio = AudioController::InstanceIfExists())
            audio->PlayLineBreakSound(lines);
        if (mode == GameMode::Level)
            if (BoxingGlove* glove = BoxingGlove::InstanceIfExists()) glove->OnRowCleared(lines);
    }
    // The bonus grows with the line count: at 5 seconds a line, two lines add 10.
    if (mode == GameMode::Timed && ui && ui->timeModeProgresssBar && lines > 0)
        ui->timeModeProgresssBar->AddTime(ui->timeModeAddSecondsOnLineBreak() *
                                          static_cast<float>(lines));
    return true;
}

void BlockShape::StopHighlight() {
    for (Block* cell : highlightingBlocks)
        if (cell) cell->Reset();
    highlightingBlocks.clear();
}

void BlockShape::StopHighlight(const std::vector<Block*>& excludingList) {
    for (Block* cell : highlightingBlocks)
        if (cell && !ContainsBlockOfShape(excludingList, cell)) cell->Reset();
    // The excluded cells leave the list too, although they were not reset; CheckCanPlaceShape adds
    // the currently covered cells again right after.
    highlightingBlocks.clear();
}

engine::Vector3 BlockShape::DragPosition(engine::Vector2 pointerWorld) const {
    return {pointerWorld.x, pointerWorld.y + dragOffset * kWorldUnit, 0};
}

// Works DragPosition backwards for the first visible block: the block's offset is turned with the
// piece, then taken off the cell's position together with the drag offset. Without visible blocks
// the cell's own position is returned.
engine::Vector2 BlockShape::PointerPositionFor(const Block& cell) const {
    const engine::Vector2 target = cell.transform()->position();
    if (activeBlocks.empty()) return target;
    const engine::Vector2 first = activeBlocks.front()->transform()->localPosition();
    const engine::Vector2 offset =
        engine::Matrix2D::TRS({0, 0}, GetRotation(), {1, 1}).MultiplyVector(first);
    return {target.x - offset.x, target.y - offset.y - dragOffset * kWorldUnit};
}

void BlockShape::FollowPointer(const engine::PointerEventData& e) {
    transform()->set_position(DragPosition(e.worldPosition));
    // Dragging runs at full scale because GetHittingBlock goes by the world position of each
    // block; at the tray's rest scale their spacing would not match the cells.
    transform()->set_localScale({1, 1, 1});
}

void BlockShape::SetSortingOrder(int order) {
    sortingOrder = order;
    // Drawn last among its siblings while dragged; the tray draws above the board.
    if (order > kRestSortingOrder) transform()->SetAsLastSibling();
}

// Decides whether the piece reacts to this press at all. `shouldDrag` is set only at the end, so
// after an ignored press the drag handlers return at once and the release does no more than unlock
// the tray.
void BlockShape::OnPointerDown(engine::PointerEventData& e) {
    if (isGray || MovesSpent()) return;
    if (m_blockImage && !m_blockImage->Raycast(e.worldPosition)) return;
    if (blockShapesController) blockShapesController->DisableBlockShapeContainerInput(this);
    // Where turning is allowed the press may be a tap, so the piece stays in its slot and only the
    // time is noted; otherwise it slides to the pointer straight away.
    if (ShapeModeSettings().allowRotation) {
        transform()->set_localScale({1, 1, 1});
        pointerDownTime = engine::Time::time();
    } else {
        PlayShapeFeedback(blockShapesController.get(), BlockShapesController::Feedback::Pick);
        Tw::LocalScale(transform(), {1, 1, 1}, kPickTweenTime);
        Tw::Position(transform(), DragPosition(e.worldPosition), kPickTweenTime);
    }
    shouldDrag = true;
}

void BlockShape::OnBeginDrag(engine::PointerEventData& e) {
    if (!shouldDrag || isGray) return;
    // From here on a slow release sends the piece back instead of turning it; ResetShape allows
    // turning again.
    canRotate = false;
    // The finger owns the piece now: a pick or return slide still running would pull it away,
    // and a pending drop to the rest order would put it under the tray mid-drag.
    for (auto type : {UITween::AnimationType::Position, UITween::AnimationType::LocalPosition,
                      UITween::AnimationType::LocalScale})
        Tw::Kill(transform(), type);
    if (m_restOrderRoutine) {
        StopCoroutine(m_restOrderRoutine);
        // Zeroed by hand, since a stopped routine does not reach its own last line that does this.
        m_restOrderRoutine = 0;
    }
    SetSortingOrder(kDragSortingOrder);
    FollowPointer(e);
}

void BlockShape::OnDrag(engine::PointerEventData& e) {
    if (!shouldDrag || isGray) return;
    FollowPointer(e);
    // Called for its preview; the result is not needed, as the release checks the position again.
    CheckCanPlaceShape();
}

void BlockShape::OnPointerUp(engine::PointerEventData& e) {
    BlockShapesController* tray = blockShapesController.get();
    if (tray) tray->EnableAllBlockShapeContainerInput();
    // A press the piece ignored (grey, or outside its touch area) ends here.
    if (!shouldDrag) return;
    shouldDrag = false;
    if (!isGray) PlayShapeFeedback(tray, BlockShapesController::Feedback::Place);

    // The budget is tested again because it can run out between press and release. It has to come
    // first: TryPlacingShape fills the board as part of its test.
    if (!MovesSpent() && TryPlacingShape()) {
        GamePlayUI* ui = GamePlayUI::InstanceIfExists();
        if (ui) ui->OnShapePlaced();
        // The piece leaves its slot now, and OnDestroy will call RemoveShape for it again, so that
        // method has to accept a piece already removed. After Destroy this branch works only with
        // locals and free functions, not with the piece's members.
        if (tray) tray->RemoveShape(this);
        scene().Destroy(gameObject());
        GamePlay* gp = GamePlay::InstanceIfExists();
        if (gp) gp->set_NumberOfMoves(gp->NumberOfMoves() + 1);
        if (tray && tray->onShapeUsedPowerUp) tray->onShapeUsedPowerUp();
        if (gp && engine::Time::activeSceneName() == "LimitedMoves" &&
            ShapeGameMode() == GameMode::Level) {
            // With one move left the count drops to 0, the tray locks and the out-of-moves check
            // starts. The lock must follow the unlocking at the top of this method, or it would be
            // undone.
            gp->maxMovesAllowed -= 1;
            if (ui) ui->links().ShowMovesCounter(gp->maxMovesAllowed);
            if (gp->maxMovesAllowed <= 0) {
                if (tray) tray->DisableAllBlockShapeContainerInput();
                gp->StartCheckOutOfMove();
            }
        }
        return;
    }
    if (ShapeModeSettings().allowRotation) {
        CheckForShapeRotation();
    } else {
        if (!isGray) PlayShapeFeedback(tray, BlockShapesController::Feedback::Return);
        ResetShape();
    }
}

// Ends a drag without placing anything. `shouldDrag` goes false first, so a release arriving
// afterwards neither drops nor turns the piece. The board's line preview is ended as well, since
// it is recorded in GamePlay and not in the piece.
void BlockShape::CancelDrag() {
    if (!shouldDrag) return;
    shouldDrag = false;
    BlockShapesController* tray = blockShapesController.get();
    if (tray) tray->EnableAllBlockShapeContainerInput();
    StopHighlight();
    if (GamePlay* gp = GamePlay::InstanceIfExists()) gp->StopHighlight();
    if (!isGray) PlayShapeFeedback(tray, BlockShapesController::Feedback::Return);
    ResetShape();
}

// Slides the piece back to the centre of its slot at rest scale. It does nothing for a piece
// inactive in the scene, so `canRotate` and the sorting order then stay as they were.
void BlockShape::ResetShape() {
    if (!gameObject()->activeInHierarchy()) return;
    const BlockShapesController* tray = blockShapesController.get();
    const float rest = tray ? tray->RestScale(*this) : ShapeModeSettings().shapeInactiveSize;
    Tw::LocalPosition(transform(), {0, 0, 0}, kReturnTweenTime);
    Tw::LocalScale(transform(), {rest, rest, 1}, kReturnTweenTime);
    // An earlier wait still pending would lower the sorting order too soon, in the middle of this
    // slide, so the delay starts afresh.
    if (m_restOrderRoutine) StopCoroutine(m_restOrderRoutine);
    m_restOrderRoutine = StartCoroutine(RestoreRestOrder());
    canRotate = true;
}

engine::Routine BlockShape::RestoreRestOrder() {
    co_await engine::WaitForSeconds{kRestOrderDelay};
    SetSortingOrder(kRestSortingOrder);
    m_restOrderRoutine = 0;
}

void BlockShape::CheckForShapeRotation() {
    // A release 0.2 s after the press turns the piece even if it moved a little. At 0.5 s it turns
    // only while `canRotate` is still set, which means no drag began since the last reset.
    const bool quickTap = engine::Time::time() - pointerDownTime < kTapTime;
    if (quickTap || (ShapeModeSettings().allowRotation && canRotate))
        ResetShapeWithAddRotation();
    else
        ResetShape();
}

// Turns the piece by a quarter, from 0 to -90 for instance, and blocks tray input for as long as
// the tween runs so that a second tap cannot start from a half-turned angle.
void BlockShape::ResetShapeWithAddRotation() {
    if (blockShapesController) blockShapesController->BlockInputFor(kTurnTime);
    const float target = GetRotation() - 90;
    m_lastTurnedRotation = target;
    Tw::LocalRotationToZ(transform(), target, kTurnTime)
        ->OnComplete([ref = engine::Ref<BlockShape>(this), target] {
            BlockShape* self = ref.get();
            if (!self) return;
            // The exact angle is set before the fit check, since CurrentMask derives the mask from
            // the live rotation.
            self->ApplyTurn(target);
            self->ResetShape();
            self->CheckBlockShapeCanPlaced();
            // A grey piece ignores touches until the next tray-wide check; when it was the
            // last piece nothing else would run one, and the game could neither go on nor end.
            if (self->isGray && self->blockShapesController)
                self->blockShapesController->Invoke("CheckAllShapesCanbePlaced",
                                                    BlockShapesController::kFitCheckDelay);
        });
}

void BlockShape::ApplyTurn(float degrees) {
    // Land exactly on the quarter turn, whatever the easing left.
    SetRotation(degrees);
}

// Tests the piece as it is now turned and tints it to match. Without a tray or a checker it counts
// as not fitting and goes grey.
void BlockShape::CheckBlockShapeCanPlaced() {
    bool fits = false;
    if (blockShapesController && blockShapesController->blockShapePlacementChecker)
        fits =
            blockShapesController->blockShapePlacementChecker->CheckShapeCanbePlacedWithoutRotate(
                *this);
    ApplyGreyState(fits);
}

void BlockShape::ApplyGreyState(bool canBePlaced) {
    if (canBePlaced) {
        const engine::SpriteHandle sprite = Block::ThemeSprite(spriteTag);
        for (engine::Image* b : activeBlocks) {
            b->color = engine::Color::white();
            if (sprite) b->sprite = sprite;
        }
        // The loop above has just painted the plain block over the kite, because a kite sits on a
        // visible block's own image. Contents on an overlay are not in `activeBlocks` and keep
        // their picture, so they need no such step.
        if (specialBlockEnabled && specialBlockSpriteType == SpriteType::Kite &&
            specialBlockActivated) {
            specialBlockActivated->sprite = Block::ThemeSprite("Kite");
        }
        isGray = false;
    } else {
        // The tint multiplies the picture, so a white sprite gives the same grey whatever the
        // piece's colour was.
        const engine::SpriteHandle white = Block::ThemeSprite("WhiteSprite");
        for (engine::Image* b : activeBlocks) {
            b->sprite = white;
            b->color = kGreyTint;
        }
        isGray = true;
    }
}

// Switching the root's touch area is enough, because Create turned raycasts off for the blocks and
// overlays inside it.
void BlockShape::SetInputEnabled(bool enabled) {
    if (m_blockImage) m_blockImage->raycastTarget = enabled;
}

}  // namespace Orvane
