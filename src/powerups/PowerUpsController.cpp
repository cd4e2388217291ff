// The panel's coordination: selection exclusivity, the use counter and the new-game reset.
#include "powerups/PowerUpsController.h"

#include "game/BlockShape.h"
#include "game/BlockShapesController.h"
#include "game/GamePlayUI.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "powerups/BombPowerUps.h"
#include "powerups/BoxingGlove.h"
#include "powerups/PowerUpContextPanel.h"
#include "powerups/RotatePowerUp.h"
#include "powerups/SingleBlockPowerUp.h"
#include "profile/InputManager.h"
#include "screens/TopPanelWithModeContext.h"
#include "screens/UIExtentions.h"

void PowerUpsController::Awake() {
    RegisterMethod("CheckAllShapesCanbePlaced", [this] {
        if (m_blockShapesController) m_blockShapesController->CheckAllShapesCanbePlaced();
    });
}

void PowerUpsController::OnEnable() {
    Orvane::GamePlayUI::OnGameStartedEvent.Add(this, [this](Orvane::GameMode mode) {
        if (mode == Orvane::GameMode::Level) Reset();
    });
    if (m_blockShapesController)
        m_blockShapesController->onShapeUsedPowerUp = [this] { OnShapeUsedPowerUp(); };
}

void PowerUpsController::OnDisable() {
    Orvane::GamePlayUI::OnGameStartedEvent.Remove(this);
    // The panel goes with its level (another mode starts, the level map opens): a selection
    // still open ends free, and the hint and a hidden tray come back. Not while the scene is
    // torn down: the managers it would touch may be gone.
    if (!scene().tearingDown()) CancelSelection();
    if (m_blockShapesController) m_blockShapesController->onShapeUsedPowerUp = nullptr;
}

// A placed piece ends the selected power-up; rotate takes precedence, as only one can be on.
void PowerUpsController::OnShapeUsedPowerUp() {
    if (auto* rotate = RotatePowerUp::InstanceIfExists(); rotate && rotate->IsActive()) {
        rotate->DeactivateRotateOnUsed(true);
        return;
    }
    if (auto* single = SingleBlockPowerUp::InstanceIfExists(); single && single->IsActive())
        single->DeactivateSingleBlockPowerUpOnUsed(true);
}

int PowerUpsController::PowerUpsUsedCount() const {
    auto* ui = Orvane::GamePlayUI::InstanceIfExists();
    return ui ? ui->m_NumberOfTimesPowerUpsUse : 0;
}

void PowerUpsController::set_PowerUpsUsedCount(int value) {
    if (auto* ui = Orvane::GamePlayUI::InstanceIfExists()) ui->m_NumberOfTimesPowerUpsUse = value;
}

void PowerUpsController::SetButtonInteractable(engine::Button* button) {
    for (engine::Button* b : powerUpButtons)
        if (b) b->interactable = (b == button);
}

void PowerUpsController::SetAllButtonsActive() {
    for (engine::Button* b : powerUpButtons)
        if (b) b->interactable = true;
}

void PowerUpsController::SetAllButtonsDeActive() {
    for (engine::Button* b : powerUpButtons)
        if (b) b->interactable = false;
}

void PowerUpsController::CheckBlockShapesCanPlaced() {
    if (auto* input = Orvane::InputManager::InstanceIfExists()) input->DisableTouchForDelay(0.5f);
    Invoke("CheckAllShapesCanbePlaced", 0.5f);
}

void PowerUpsController::Reset() {
    set_PowerUpsUsedCount(0);
    if (auto* glove = BoxingGlove::InstanceIfExists()) {
        glove->SetSortingOrder();
        glove->ResetBoxingGlove();
    }
    if (auto* bomb = BombPowerUps::InstanceIfExists()) bomb->ResetBombPowerUp();
    // A bomb or glove selected in the last game had hidden the tray's slots.
    if (m_blockShapesController) m_blockShapesController->ToggleBlockShapeContainer(true);
    if (auto* single = SingleBlockPowerUp::InstanceIfExists()) single->Initialize();
    if (auto* rotate = RotatePowerUp::InstanceIfExists()) rotate->ResetRotatePowerUp();
    ClosePowerUpContextPanel();
    SetAllButtonsActive();
}

void PowerUpsController::CancelSelection() {
    if (auto* bomb = BombPowerUps::InstanceIfExists(); bomb && bomb->IsActive()) bomb->ResetBombPowerUp();
    if (auto* glove = BoxingGlove::InstanceIfExists(); glove && glove->m_isActive) {
        glove->ResetGloveTransform();
        glove->m_isActive = false;
        if (glove->cancelSprite) glove->cancelSprite->SetActive(false);
    }
    if (auto* rotate = RotatePowerUp::InstanceIfExists(); rotate && rotate->IsActive())
        rotate->ResetRotatePowerUp();
    if (auto* single = SingleBlockPowerUp::InstanceIfExists(); single && single->IsActive())
        single->Initialize();
    ClosePowerUpContextPanel();
    if (m_blockShapesController) m_blockShapesController->ToggleBlockShapeContainer(true);
    SetAllButtonsActive();
}

void PowerUpsController::OnPowerUpApplied() {
    ClosePowerUpContextPanel();
    if (auto* bar = scene().FindObjectOfType<Orvane::TopPanelWithModeContext>()) bar->HideSettingsPopUp();
    if (m_blockShapesController) m_blockShapesController->ToggleBlockShapeContainer(true);
    SetAllButtonsActive();
}

void PowerUpsController::OpenPowerUpContextPanel(PowerUp powerUp) {
    if (!contextPanel) return;
    Orvane::UIExtentions::Activate(contextPanel, true);
    if (auto* panel = contextPanel->GetComponent<PowerUpContextPanel>())
        panel->SetPanelContext(powerUp);
}

void PowerUpsController::ClosePowerUpContextPanel() {
    if (contextPanel && contextPanel->activeSelf()) Orvane::UIExtentions::Deactivate(contextPanel);
}

bool PowerUpsController::IsShapeDragged() const {
    if (!m_blockShapesController) return false;
    for (const auto& slot : m_blockShapesController->allShapeContainers)
        if (slot.blockShape && slot.blockShape->shouldDrag) return true;
    return false;
}
