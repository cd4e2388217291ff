// Single block: the tray turns into unit blocks until one is placed or the press is undone.
#include "powerups/SingleBlockPowerUp.h"

#include "economy/CurrencyManager.h"
#include "powerups/PowerUpsController.h"
#include "profile/ProfileManager.h"
#include "profile/UIFeedback.h"

void SingleBlockPowerUp::OnEnable() {
    Initialize();
    if (auto* currency = Orvane::CurrencyManager::InstanceIfExists())
        currency->OnValuesChanged.Add(this, [this](int l, int r, int b, int s) {
            OnSingleBlockPowerUpValuesChanged(l, r, b, s);
        });
}

void SingleBlockPowerUp::OnDisable() {
    if (auto* currency = Orvane::CurrencyManager::InstanceIfExists())
        currency->OnValuesChanged.Remove(this);
}

void SingleBlockPowerUp::Initialize() {
    power.Initialize(Orvane::ProfileManager::Instance()->GetAppSettings().singleBlockPowerUpCost);
    originalBlockShapes.clear();
    spriteTags.clear();
}

void SingleBlockPowerUp::OnSingleBlockPowerUpValuesChanged(int, int, int, int singleBlock) {
    power.OnStockChanged(singleBlock);
}

void SingleBlockPowerUp::OnSingleBlockButton() {
    if (!power.CanUse()) return;
    if (auto* feedback = Orvane::UIFeedback::InstanceIfExists()) feedback->PlayButtonPressEffect();
    if (power.m_isActive) {
        DeactivateSingleBlockPowerUpOnUsed(false);
        return;
    }
    Orvane::BlockShapesController* tray = PowerUpsController::Tray();
    if (!tray) return;
    tray->ResetAllShapesPosition();
    power.ShowSelected();
    auto* panel = PowerUpsController::InstanceIfExists();
    if (panel) panel->OpenPowerUpContextPanel(PowerUp::SinglePowerUpIcon);
    spriteTags = tray->GetAllSpriteTags();
    originalBlockShapes = tray->GetCurrentShapesInfoWithSpecialSpriteType();
    tray->SetSingleBlock(spriteTags);
    if (panel) panel->SetButtonInteractable(power.panelButton);
    power.m_isActive = true;
}

void SingleBlockPowerUp::DeactivateSingleBlockPowerUpOnUsed(bool isUsed) {
    auto* panel = PowerUpsController::InstanceIfExists();
    if (panel) panel->ClosePowerUpContextPanel();
    if (isUsed) {
        power.Charge();
    } else if (Orvane::BlockShapesController* tray = PowerUpsController::Tray()) {
        tray->RevertSingleBlock(originalBlockShapes, spriteTags);
    }
    originalBlockShapes.clear();
    spriteTags.clear();
    power.m_isActive = false;
    power.ShowIdle();
    if (panel) {
        panel->SetAllButtonsActive();
        panel->CheckBlockShapesCanPlaced();
    }
}
