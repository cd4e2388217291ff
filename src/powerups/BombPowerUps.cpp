// The bomb power-up's selection, drag, target lines and clear.
#include "powerups/BombPowerUps.h"

#include "economy/CurrencyManager.h"
#include "game/BlockShape.h"
#include "game/BlockShapesController.h"
#include "game/GamePlay.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/ParticleSystem.h"
#include "platform/RectTransform.h"
#include "platform/Transform.h"
#include "powerups/PowerUpTargets.h"
#include "powerups/PowerUpsController.h"
#include "profile/InputManager.h"
#include "profile/ProfileManager.h"
#include "profile/ThemeManager.h"
#include "profile/UIFeedback.h"
#include "services/AnalyticsManager.h"

// Runs one bomb use as a small state machine: a press selects it, dragging picks target lines, and
// release either spends it or leaves it selected. Dragging and release do nothing unless both
// m_canUse and power.m_isActive are set, which the selecting press does. While the bomb moves,
// HighLightBlock keeps highlightRows, highlightColoum and m_canClear in step with the cells under
// it, and OnPointerUp acts on what the last drag step left there. Cancel, use and a stock change
// during a selection all end in ResetBombPowerUp, which puts the button back.
void BombPowerUps::Start() {
    if (auto* rt = rectTransform()) m_home = rt->anchoredPosition;
    // Until this is set GoHome restores only the scale, so an Initialize that runs before Start
    // cannot move the button to an m_home not yet read.
    m_homeTaken = true;
}

void BombPowerUps::OnEnable() {
    Initialize();
    if (auto* currency = Orvane::CurrencyManager::InstanceIfExists())
        currency->OnValuesChanged.Add(this, [this](int l, int r, int b, int s) {
            OnBombUpValuesChanged(l, r, b, s);
        });
}

void BombPowerUps::OnDisable() {
    if (auto* currency = Orvane::CurrencyManager::InstanceIfExists())
        currency->OnValuesChanged.Remove(this);
}

void BombPowerUps::Initialize() {
    auto* profile = Orvane::ProfileManager::InstanceIfExists();
    // With no profile the current price is passed back in, so the cost stays as it was.
    power.Initialize(profile ? profile->GetAppSettings().bombPowerUpCost : power.m_purchaseWithCoinAmount);
    GoHome();
}

void BombPowerUps::OnBombUpValuesChanged(int, int, int bomb, int) {
    power.OnStockChanged(bomb);
    // A stock change mid-selection (a reward, a purchase) ends it: the tray comes back.
    if (m_canUse) ResetBombPowerUp();
    GoHome();
}

engine::Vector2 BombPowerUps::Offset() const {
    // In world units, as a lifted piece floats over the finger.
    return m_pointerClickOffset * Orvane::BlockShape::kWorldUnit;
}

void BombPowerUps::GoHome() {
    transform()->set_localScale({1, 1, 1});
    if (auto* rt = rectTransform(); rt && m_homeTaken) rt->anchoredPosition = m_home;
}

void BombPowerUps::GoToTray() {
    if (Orvane::BlockShapesController* tray = PowerUpsController::Tray()) {
        const engine::Vector3 p = tray->GetMiddleBlockShapePosition();
        transform()->set_position({p.x, p.y, 0});
    }
}

void BombPowerUps::OnPowerUpButton() {
    if (!CanUse()) return;
    m_canUse = true;
    if (auto* input = Orvane::InputManager::InstanceIfExists()) input->DisableTouchForDelay(0.25f);
    if (auto* feedback = Orvane::UIFeedback::InstanceIfExists()) feedback->PlayButtonPressEffect();
    auto* panel = PowerUpsController::InstanceIfExists();
    Orvane::BlockShapesController* tray = PowerUpsController::Tray();
    if (tray) {
        tray->ResetAllShapesPosition();
        // m_isActive still holds the state before this press: false when selecting, which hides
        // the tray, and true when cancelling, which brings it back.
        tray->ToggleBlockShapeContainer(power.m_isActive);
    }
    if (power.m_isActive) {
        // A second press cancels, free.
        if (panel) {
            panel->ClosePowerUpContextPanel();
            panel->SetAllButtonsActive();
        }
        power.m_isActive = false;
        ResetBombPowerUp();
        return;
    }
    power.ShowSelected();
    if (power.iconSprite) power.iconSprite->SetActive(true);  // the bomb is what gets dragged
    if (panel) panel->OpenPowerUpContextPanel(PowerUp::BombPowerUpIcon);
    GoToTray();
    // The scale also sets the size of the target box, since HighLightBlock reads it back from the
    // transform.
    transform()->set_localScale({kSelectedScale, kSelectedScale, 1});
    if (panel) panel->SetButtonInteractable(power.panelButton);
    power.m_isActive = true;
}

// The bomb takes its place above the finger when the drag begins, not on the press: a tap must
// stay on the button, where its click cancels the selection.
void BombPowerUps::OnPointerDown(engine::PointerEventData&) {}

void BombPowerUps::OnBeginDrag(engine::PointerEventData& e) {
    if (!Dragging()) return;
    // A drag is no press: lifting the finger over the bomb must not cancel it.
    e.eligibleForClick = false;
    const engine::Vector2 p = e.worldPosition + Offset();
    transform()->set_position({p.x, p.y, 0});
    transform()->SetAsLastSibling();  // over the hint strip and the other buttons
}

void BombPowerUps::OnDrag(engine::PointerEventData& e) {
    if (!Dragging()) return;
    const engine::Vector2 p = e.worldPosition + Offset();
    // Move first: HighLightBlock aims from the bomb's own position, not from the finger.
    transform()->set_position({p.x, p.y, 0});
    HighLightBlock();
}

void BombPowerUps::HighLightBlock() {
    Orvane::GamePlay* board = Orvane::GamePlay::InstanceIfExists();
    if (!board) return;
    const engine::Vector3 at = transform()->position();
    // At the selected scale of 1.5 the side is 0.3 * 1.5 = 0.45 of a cell pitch.
    const float side =
        kBoxPerScale * transform()->localScale().x * PowerUpTargets::CellPitch(*board);
    const auto hits = PowerUpTargets::FilledCellsUnderBox(*board, {at.x, at.y}, side);
    if (hits.empty()) {
        // Leaving the filled cells drops the targets too, so lines lit earlier in the drag cannot
        // be cleared by a later release over nothing.
        m_canClear = false;
        StopHighlighting();
        return;
    }
    for (Orvane::Block* cell : hits) {
        // Touch updates the list and hands back the rows pushed out of it, which go dark here.
        // With rows 3 and 4 held, touching row 5 darkens 3 and keeps 4 and 5.
        for (int row : PowerUpTargets::Touch(highlightRows, cell->RowId, kMaxLines))
            PowerUpTargets::SetRowLit(*board, row, false);
        for (int col : PowerUpTargets::Touch(highlightColoum, cell->ColumnId, kMaxLines))
            PowerUpTargets::SetColumnLit(*board, col, false);
    }
    // An evicted line may cross a kept one: light every kept line again.
    for (int row : highlightRows) PowerUpTargets::SetRowLit(*board, row, true);
    for (int col : highlightColoum) PowerUpTargets::SetColumnLit(*board, col, true);
    m_canClear = true;
}

void BombPowerUps::StopHighlighting() {
    if (Orvane::GamePlay* board = Orvane::GamePlay::InstanceIfExists()) {
        for (int row : highlightRows) PowerUpTargets::SetRowLit(*board, row, false);
        for (int col : highlightColoum) PowerUpTargets::SetColumnLit(*board, col, false);
    }
    // The lists are emptied even when there is no board, so a caller that still needs the targets
    // must copy them first.
    highlightRows.clear();
    highlightColoum.clear();
}

void BombPowerUps::OnPointerUp(engine::PointerEventData&) {
    if (!Dragging()) return;
    const engine::Vector3 at = transform()->position();
    // The explosion takes the release point, read before GoToTray moves the bomb away.
    if (bombExplosion) bombExplosion->transform()->set_position(at);
    GoToTray();
    // Keep the lines: the lighting goes, the targets stay for the clear.
    const std::vector<int> rows = highlightRows, columns = highlightColoum;
    StopHighlighting();
    if (!m_canClear) return;  // over nothing: still selected, free
    highlightRows = rows;
    highlightColoum = columns;
    if (bombExplosion) {
        if (auto* theme = Orvane::ThemeManager::InstanceIfExists())
            bombExplosion->sprite = theme->GetBlockSpriteWithTag("BombSpark");
        bombExplosion->Play();
    }
    if (auto* feedback = Orvane::UIFeedback::InstanceIfExists()) feedback->PlayPowerUpExplosionEffect();
    // The lines are hit before Charge: a stock change arriving while m_canUse is set runs
    // ResetBombPowerUp, which would empty the target lists.
    CheckForMilkShop();
    power.m_isActive = false;
    power.Charge();
    if (auto* panel = PowerUpsController::InstanceIfExists()) panel->OnPowerUpApplied();
    ResetBombPowerUp();
}

void BombPowerUps::CheckForMilkShop() {
    Orvane::GamePlay* board = Orvane::GamePlay::InstanceIfExists();
    if (board) {
        for (int row : highlightRows) PowerUpTargets::HitRow(*board, row);
        for (int col : highlightColoum) PowerUpTargets::HitColumn(*board, col);
    }
    // Emptied after the hits so that the StopHighlighting in the reset that follows does not touch
    // the lighting of lines already hit.
    highlightRows.clear();
    highlightColoum.clear();
}

void BombPowerUps::ResetBombPowerUp() {
    StopHighlighting();
    m_canUse = false;
    m_canClear = false;
    power.m_isUsedByInventory = false;
    // Reads the price again and, through GoHome, returns the button to its place at scale 1.
    Initialize();
}
