// Rotate: selection turns tray taps into quarter turns for one placement.
#include "powerups/RotatePowerUp.h"

#include "economy/CurrencyManager.h"
#include "game/BlockShapesController.h"
#include "game/GamePlayUI.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "powerups/PowerUpsController.h"
#include "profile/ProfileManager.h"
#include "profile/UIFeedback.h"

namespace {
void SetRotation(bool allowed) {
    if (auto* ui = Orvane::GamePlayUI::InstanceIfExists())
        ui->currentModeSettings.allowRotation = allowed;
}
}  // namespace

void RotatePowerUp::OnEnable() {
    Initialize();
    if (auto* currency = Orvane::CurrencyManager::InstanceIfExists())
        currency->OnValuesChanged.Add(this, [this](int l, int r, int b, int s) {
            OnRotateUpValuesChanged(l, r, b, s);
        });
}

void RotatePowerUp::OnDisable() {
    if (auto* currency = Orvane::CurrencyManager::InstanceIfExists())
        currency->OnValuesChanged.Remove(this);
}

void RotatePowerUp::Initialize() {
    power.Initialize(Orvane::ProfileManager::Instance()->GetAppSettings().rotatePowerUpCost);
}

void RotatePowerUp::OnRotateUpValuesChanged(int, int rotate, int, int) {
    power.OnStockChanged(rotate);
}

void RotatePowerUp::OnRotateUpButton() {
    if (!power.CanUse()) return;
    if (auto* feedback = Orvane::UIFeedback::InstanceIfExists()) feedback->PlayButtonPressEffect();
    Orvane::BlockShapesController* tray = PowerUpsController::Tray();
    if (tray) tray->ResetAllShapesPosition();
    if (power.m_isActive) {
        DeactivateRotateOnUsed(false);
        return;
    }
    power.ShowSelected();
    auto* panel = PowerUpsController::InstanceIfExists();
    if (panel) panel->OpenPowerUpContextPanel(PowerUp::RotatePowerUpIcon);
    rotations = tray ? tray->GetAllBlockShapeRotations() : std::array<float, 3>{};
    if (tray)
        for (std::size_t i = 0; i < tray->allShapeContainers.size() && i < rotationItems.size();
             ++i) {
            const auto& slot = tray->allShapeContainers[i];
            if (!slot.blockShape || !rotationItems[i] || !slot.blockParent) continue;
            rotationItems[i]->SetActive(true);
            rotationItems[i]->transform()->set_position(slot.blockParent->position());
        }
    SetRotation(true);
    if (panel) panel->SetButtonInteractable(power.panelButton);
    power.m_isActive = true;
}

void RotatePowerUp::DeactivateRotateOnUsed(bool isUsed) {
    auto* panel = PowerUpsController::InstanceIfExists();
    if (panel) panel->ClosePowerUpContextPanel();
    for (engine::GameObject* marker : rotationItems)
        if (marker) marker->SetActive(false);
    SetRotation(false);
    if (Orvane::BlockShapesController* tray = PowerUpsController::Tray()) tray->SetAllBlockShapeRotations(rotations);
    power.m_isActive = false;
    if (isUsed) power.Charge();
    power.ShowIdle();
    if (panel) panel->SetAllButtonsActive();
}

void RotatePowerUp::ResetRotatePowerUp() {
    if (power.m_isActive) SetRotation(false);
    for (engine::GameObject* marker : rotationItems)
        if (marker) marker->SetActive(false);
    Initialize();
}
