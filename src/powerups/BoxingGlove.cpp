// The boxing glove's charge, selection, drag and punch.
#include "powerups/BoxingGlove.h"

#include "game/Block.h"
#include "game/BlockShape.h"
#include "game/BlockShapesController.h"
#include "game/GamePlay.h"
#include "game/GamePlayUI.h"
#include "level/TargetController.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "powerups/PowerUpTargets.h"
#include "powerups/PowerUpsController.h"
#include "profile/InputManager.h"
#include "profile/ThemeManager.h"
#include "profile/UIFeedback.h"
#include "services/AnalyticsManager.h"
#include "services/SocialEventsManager.h"
#include "tween/OVTweenExtentions.h"

#include <algorithm>

namespace {

using Orvane::GamePlay;
using Orvane::GamePlayUI;

bool GoalsAllCollected() {
    auto* goals = TargetController::InstanceIfExists();
    return goals && goals->isAllTargetsCollected;
}

bool KiteMoving(GamePlay& board) {
    std::erase_if(board.movingKitesList, [](const auto& k) { return !k; });
    return !board.movingKitesList.empty();
}

// The level's move budget is spent (only a scene with limited moves has one).
bool OutOfMoves(GamePlay& board) {
    return engine::Time::activeSceneName() == "LimitedMoves" && board.maxMovesAllowed <= 0;
}

}  // namespace

void BoxingGlove::Start() {
    if (auto* rt = rectTransform()) m_initaialPosition = rt->anchoredPosition;
    m_started = true;
    ResetBoxingGlove();
}

// One world unit, as a lifted piece floats over the finger.
float BoxingGlove::Unit() const { return Orvane::BlockShape::kWorldUnit; }

// ---- charge ----

void BoxingGlove::OnRowCleared(int rowCleared) {
    UpdateRowCleared(rowCleared);
    UpdateLevel();
    UpdateProgressBar();
}

void BoxingGlove::UpdateRowCleared(int rowcleared) {
    const long sum = static_cast<long>(m_totalRowCleared) + rowcleared;
    m_totalRowCleared = static_cast<int>(std::clamp<long>(sum, 0, m_level3RowClearedCount));
}

void BoxingGlove::UpdateLevel() {
    const int level = m_totalRowCleared >= m_level3RowClearedCount   ? 3
                      : m_totalRowCleared >= m_level2RowClearedCount ? 2
                      : m_totalRowCleared >= m_level1RowClearedCount ? 1
                                                                     : 0;
    if (level == m_level) return;
    m_level = level;
    PlayGloveSpriteChangeEffect();
}

void BoxingGlove::UpdateBoxingGloveSprite() {
    if (!m_gloveImage) return;
    if (auto* theme = Orvane::ThemeManager::InstanceIfExists())
        m_gloveImage->sprite = theme->GetBlockSpriteWithTag(SpriteTag(m_level));
    // An empty glove looks spent.
    m_gloveImage->color = m_gloveImage->color.WithAlpha(m_level > 0 ? 1.0f : 0.45f);
}

// Tweens, not frame-by-frame routines: the animation only shows the charge, and the headless
// driver's settling (which waits out frame routines) keeps the pace of a game without it.
void BoxingGlove::PlayGloveSpriteChangeEffect() {
    namespace tw = Orvane::UITween::OVTweenExtentions;
    engine::Transform* holder = m_gloveHolder ? m_gloveHolder : transform();
    tw::Kill(holder, Orvane::UITween::AnimationType::LocalScale);
    tw::LocalScale(holder, {0.7f, 0.7f, 1}, kPulseTime)->OnComplete([this, holder] {
        UpdateBoxingGloveSprite();
        tw::LocalScale(holder, {1, 1, 1}, kPulseTime);
    });
}

void BoxingGlove::UpdateProgressBar() {
    if (!m_progressBar || m_level3RowClearedCount <= 0) return;
    namespace tw = Orvane::UITween::OVTweenExtentions;
    // One fill at a time: a new count takes over from where the bar stands.
    tw::Kill(m_progressBar, Orvane::UITween::AnimationType::FillAmount);
    tw::FillAmount(m_progressBar,
                   static_cast<float>(m_totalRowCleared) / static_cast<float>(m_level3RowClearedCount),
                   m_timeToFillProgressBar);
}

float BoxingGlove::ShownBar() const {
    return m_progressBar ? m_progressBar->fillAmount() * static_cast<float>(m_level3RowClearedCount) : 0;
}

// ---- selection ----

void BoxingGlove::GoToTray() {
    if (Orvane::BlockShapesController* tray = PowerUpsController::Tray()) {
        const engine::Vector3 p = tray->GetMiddleBlockShapePosition();
        transform()->set_position({p.x, p.y, 0});
    }
}

void BoxingGlove::OnBoxingGloveButtonPress() {
    auto* panel = PowerUpsController::InstanceIfExists();
    Orvane::BlockShapesController* tray = PowerUpsController::Tray();
    // A piece in the player's hand owns the input.
    if (panel && panel->IsShapeDragged()) return;
    if (m_punch) return;  // the last punch is still on its way back
    if (tray) tray->ResetAllShapesPosition();
    if (m_level <= 0) return;
    m_isBoxingGloveAlreadyActive = true;
    if (auto* input = Orvane::InputManager::InstanceIfExists()) input->DisableTouchForDelay(0.25f);
    if (auto* feedback = Orvane::UIFeedback::InstanceIfExists()) feedback->PlayButtonPressEffect();
    if (tray) tray->ToggleBlockShapeContainer(m_isActive);
    if (cancelSprite) cancelSprite->SetActive(!m_isActive);
    if (m_isActive) {
        if (GoalsAllCollected()) return;
        GamePlay* board = GamePlay::InstanceIfExists();
        if (board && OutOfMoves(*board) && !KiteMoving(*board)) {
            // Declined with no move left: the rescue is offered as it would have been.
            board->maxMovesAllowed = 0;
            if (auto* ui = GamePlayUI::InstanceIfExists())
                ui->TryRescueGame(Orvane::GameOverReason::OUT_OF_MOVE);
        }
        if (panel) {
            panel->ClosePowerUpContextPanel();
            panel->SetAllButtonsActive();
        }
        ResetGloveTransform();
        m_isActive = false;
        return;
    }
    SetSortingOrder();
    if (panel)
        panel->OpenPowerUpContextPanel(static_cast<PowerUp>(static_cast<int>(PowerUp::BoxingGlove) + m_level));
    GoToTray();
    if (panel) panel->SetButtonInteractable(m_gloveButton);
    m_isActive = true;
}

void BoxingGlove::SetSortingOrder() {
    // Drawn over the board and the hint strip.
    transform()->SetAsLastSibling();
}

void BoxingGlove::ResetGloveTransform() {
    if (auto* rt = rectTransform(); rt && m_started) rt->anchoredPosition = m_initaialPosition;
    transform()->set_localScale({1, 1, 1});
}

void BoxingGlove::ResetBoxingGlove() {
    namespace tw = Orvane::UITween::OVTweenExtentions;
    if (m_progressBar) tw::Kill(m_progressBar, Orvane::UITween::AnimationType::FillAmount);
    if (m_gloveHolder) tw::Kill(m_gloveHolder, Orvane::UITween::AnimationType::LocalScale);
    if (m_punch) StopCoroutine(m_punch);
    m_punch = 0;
    StopHighlighting();
    m_level = 0;
    m_totalRowCleared = 0;
    if (m_progressBar) m_progressBar->set_fillAmount(0);
    ResetGloveTransform();
    if (m_gloveHolder) m_gloveHolder->set_localScale({1, 1, 1});
    UpdateBoxingGloveSprite();
    if (cancelSprite) cancelSprite->SetActive(false);
    m_isActive = false;
    m_canClear = false;
    // A glove offered and declined in one game says nothing about the next.
    m_isBoxingGloveAlreadyActive = false;
}

// ---- drag ----

// The glove lifts when the drag begins, not on the press: a tap must stay on the button, where
// its click cancels the selection.
void BoxingGlove::OnPointerDown(engine::PointerEventData&) {}

void BoxingGlove::OnBeginDrag(engine::PointerEventData& e) {
    if (!Dragging()) return;
    e.eligibleForClick = false;  // lifting the finger over the glove is no cancel
    transform()->set_localScale({kSelectedScale, kSelectedScale, 1});
    SetSortingOrder();
    highlightRows.clear();
    if (GamePlay* board = GamePlay::InstanceIfExists())
        for (const auto& row : board->allRows)
            for (Orvane::Block* cell : row)
                if (cell) cell->isHitByBoxingGlove = false;
}

void BoxingGlove::OnDrag(engine::PointerEventData& e) {
    if (!Dragging()) return;
    const float u = Unit();
    transform()->set_position({e.worldPosition.x - 0.25f * u, e.worldPosition.y + u, 0});
    HighLightBlock();
}

void BoxingGlove::HighLightBlock() {
    GamePlay* board = GamePlay::InstanceIfExists();
    if (!board) return;
    const engine::Vector3 at = transform()->position();
    const float side = m_rayCastMultiplier * static_cast<float>(m_level) *
                       PowerUpTargets::CellPitch(*board);
    const auto hits = PowerUpTargets::FilledCellsUnderBox(*board, {at.x, at.y}, side);
    if (hits.empty()) {
        m_canClear = false;
        StopHighlighting();
        return;
    }
    for (Orvane::Block* cell : hits)
        for (int row : PowerUpTargets::Touch(highlightRows, cell->RowId, m_level))
            PowerUpTargets::SetRowLit(*board, row, false);
    for (int row : highlightRows) PowerUpTargets::SetRowLit(*board, row, true);
    m_canClear = true;
}

void BoxingGlove::StopHighlighting() {
    if (GamePlay* board = GamePlay::InstanceIfExists())
        for (int row : highlightRows) PowerUpTargets::SetRowLit(*board, row, false);
}

void BoxingGlove::OnPointerUp(engine::PointerEventData&) {
    if (!Dragging()) return;
    StopHighlighting();
    if (!m_canClear) {
        // Over nothing: back over the tray, still selected, nothing spent.
        highlightRows.clear();
        GoToTray();
        transform()->set_localScale({1, 1, 1});
        return;
    }
    m_isBoxingGloveAlreadyActive = false;
    const int level = m_level;
    // The punch comes in from the board's left edge at the glove's height.
    const engine::Vector3 p = transform()->position();
    float fromX = p.x - 3 * Unit();
    if (GamePlay* board = GamePlay::InstanceIfExists(); board && board->BoardSize() > 0)
        if (Orvane::Block* first = board->GetBlock(0, 0))
            fromX = first->transform()->position().x - PowerUpTargets::CellPitch(*board);
    transform()->set_position({fromX, p.y, 0});
    m_punch = StartCoroutine(PlayPunchAnimation(level));
    ClearRows();
    // The outcome is at once (the punch only shows it): the lines are spent before the clear's
    // own fit check could offer this glove again.
    OnBoxingGloveUsed();
    auto* panel = PowerUpsController::InstanceIfExists();
    if (panel) panel->set_PowerUpsUsedCount(panel->PowerUpsUsedCount() + 1);
    if (auto* analytics = AnalyticsManager::InstanceIfExists()) {
        auto* ui = GamePlayUI::InstanceIfExists();
        analytics->BoxingGlovePowerUpEvent(ui ? ui->currentGameMode : Orvane::GameMode::Level,
                                           ui ? ui->level : 0);
    }
    if (auto* social = Orvane::SocialEventsManager::InstanceIfExists())
        social->PowerUpsUsed("Boxing_Glove");
    if (auto* feedback = Orvane::UIFeedback::InstanceIfExists()) feedback->PlayBoxingGlovePunchEffect();
    m_canClear = false;
    if (cancelSprite) cancelSprite->SetActive(false);
    if (panel) panel->OnPowerUpApplied();
    StartCoroutine(CheckForOutOfMove());
}

void BoxingGlove::ClearRows() {
    if (GamePlay* board = GamePlay::InstanceIfExists())
        for (int row : highlightRows) PowerUpTargets::HitRow(*board, row);
    highlightRows.clear();
}

engine::Routine BoxingGlove::PlayPunchAnimation(int level) {
    // The punch: a jab across the board, longer for a stronger glove, and back.
    namespace tw = Orvane::UITween::OVTweenExtentions;
    const engine::Vector3 from = transform()->position();
    const float reach = Unit() * (1.5f + static_cast<float>(level));
    tw::Position(transform(), {from.x + reach, from.y, 0}, kPunchTime / 3);
    co_await engine::WaitForSeconds{kPunchTime};
    ResetGloveTransform();
    m_punch = 0;
}

void BoxingGlove::OnBoxingGloveUsed() {
    const int spent = m_level >= 3   ? m_level3RowClearedCount
                      : m_level == 2 ? m_level2RowClearedCount
                      : m_level == 1 ? m_level1RowClearedCount
                                     : 0;
    m_totalRowCleared = std::clamp(m_totalRowCleared - spent, 0, m_level3RowClearedCount);
    UpdateLevel();
    m_isActive = false;
    UpdateProgressBar();
}

engine::Routine BoxingGlove::CheckForOutOfMove() {
    co_await engine::WaitForSeconds{kOutOfMoveWait};
    if (GoalsAllCollected()) co_return;
    GamePlay* board = GamePlay::InstanceIfExists();
    if (!board || !OutOfMoves(*board) || KiteMoving(*board)) co_return;
    board->maxMovesAllowed = 0;
    if (auto* ui = GamePlayUI::InstanceIfExists())
        ui->TryRescueGame(Orvane::GameOverReason::OUT_OF_MOVE);
}
