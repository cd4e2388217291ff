// What the rotate, single-block and bomb buttons share: the stock and price badges, the cross
// while selected, the choice of paying from stock or coins, and the one-write charge of a use.
#pragma once

#include "powerups/PowerUp.h"

#include <string>
#include <utility>

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

class PaidPowerUp {
public:
    engine::Button* panelButton = nullptr;
    engine::GameObject* valueSprite = nullptr;        // stock badge; its child text is the count
    engine::GameObject* freeWithCoinSprite = nullptr;  // price badge; its child text is the price
    engine::GameObject* cancelSprite = nullptr;
    engine::GameObject* iconSprite = nullptr;
    engine::Text* valueText = nullptr;
    engine::Text* priceText = nullptr;

    int stock = 0;
    bool m_isActive = false;
    int m_purchaseWithCoinAmount = 50;
    bool m_isUsedByInventory = false;

    PaidPowerUp(std::string stockKey, std::string usedName, PowerUp hint)
        : m_stockKey(std::move(stockKey)), m_usedName(std::move(usedName)), m_hint(hint) {}

    // Price from the app settings, stock from the store, badges idle.
    void Initialize(int price);
    // The input gate, then stock, then coins; marks a stock payment.
    bool CanUse();
    // Idle badges: stock badge when there is stock, else the price badge; no cross.
    void ShowIdle();
    // Selected: cross shown, stock badge and icon hidden.
    void ShowSelected();
    // A stock-changed broadcast: new count, idle badges, not selected.
    void OnStockChanged(int newStock);
    // Charges one use (stock or coins) in one store write, then reports it and counts it.
    void Charge();

    PowerUp hint() const { return m_hint; }
    const std::string& stockKey() const { return m_stockKey; }

private:
    std::string m_stockKey;
    std::string m_usedName;
    PowerUp m_hint;
};
