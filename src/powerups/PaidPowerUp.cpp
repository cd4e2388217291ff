// The shared protocol of the paid power-ups: badges, the stock-or-coins choice and the charge.
#include "powerups/PaidPowerUp.h"

#include "economy/CurrencyManager.h"
#include "game/GamePlayUI.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/KeyValueStore.h"
#include "platform/Text.h"
#include "powerups/PowerUpsController.h"
#include "profile/InputManager.h"
#include "services/AnalyticsManager.h"
#include "services/SocialEventsManager.h"

#include <algorithm>

namespace {
void Show(engine::GameObject* go, bool shown) {
    if (go) go->SetActive(shown);
}
}  // namespace

void PaidPowerUp::Initialize(int price) {
    m_purchaseWithCoinAmount = std::max(0, price);
    stock = std::max(0, engine::PlayerPrefs::GetInt(m_stockKey, 0));
    m_isActive = false;
    m_isUsedByInventory = false;
    ShowIdle();
}

bool PaidPowerUp::CanUse() {
    // A piece in the player's hand owns the input; a press now would race the drop.
    if (auto* panel = PowerUpsController::InstanceIfExists(); panel && panel->IsShapeDragged())
        return false;
    if (!Orvane::InputManager::PassButtonGate()) return false;
    // A cancel is free, whatever the balance.
    if (m_isActive) return true;
    if (stock > 0) {
        m_isUsedByInventory = true;
        return true;
    }
    m_isUsedByInventory = false;
    auto* currency = Orvane::CurrencyManager::InstanceIfExists();
    return currency && currency->GetCurrentCoinsBalance() >= m_purchaseWithCoinAmount;
}

void PaidPowerUp::ShowIdle() {
    if (valueText) valueText->set_text(std::to_string(stock));
    if (priceText) priceText->set_text(std::to_string(m_purchaseWithCoinAmount));
    Show(valueSprite, stock > 0);
    Show(freeWithCoinSprite, stock <= 0);
    Show(cancelSprite, false);
    Show(iconSprite, true);
}

void PaidPowerUp::ShowSelected() {
    Show(cancelSprite, true);
    Show(valueSprite, false);
    Show(freeWithCoinSprite, false);
    Show(iconSprite, false);
}

void PaidPowerUp::OnStockChanged(int newStock) {
    stock = std::max(0, newStock);
    m_isActive = false;
    ShowIdle();
}

void PaidPowerUp::Charge() {
    auto* currency = Orvane::CurrencyManager::InstanceIfExists();
    const bool byStock = m_isUsedByInventory && stock > 0;
    // The charge is one store write, so a crash right after the placement cannot skip it or
    // take it twice.
    engine::PlayerPrefs::Batch([&] {
        if (byStock) {
            stock -= 1;
            engine::PlayerPrefs::SetInt(m_stockKey, stock);
        } else if (currency) {
            // Too few coins by now: the effect stays, nothing is taken.
            currency->DeductCoins(m_purchaseWithCoinAmount);
        }
    });
    if (currency) currency->UpdatePowerUps();
    ShowIdle();
    auto* ui = Orvane::GamePlayUI::InstanceIfExists();
    const Orvane::GameMode mode = ui ? ui->currentGameMode : Orvane::GameMode::Level;
    const int level = ui ? ui->level : 0;
    if (auto* analytics = AnalyticsManager::InstanceIfExists()) {
        const int price = m_purchaseWithCoinAmount;
        switch (m_hint) {
            case PowerUp::RotatePowerUpIcon:
                analytics->RotatePowerUpEvent(mode, level, byStock, price);
                break;
            case PowerUp::SinglePowerUpIcon:
                analytics->SingleBlockPowerUpEvent(mode, level, byStock, price);
                break;
            case PowerUp::BombPowerUpIcon:
                analytics->BombPowerUpEvent(mode, level, byStock, price);
                break;
            default:
                break;
        }
    }
    if (auto* social = Orvane::SocialEventsManager::InstanceIfExists()) social->PowerUpsUsed(m_usedName);
    if (auto* panel = PowerUpsController::InstanceIfExists())
        panel->set_PowerUpsUsedCount(panel->PowerUpsUsedCount() + 1);
    m_isUsedByInventory = false;
}
