// The menus' top bar: coins and lives from their managers.
#include "screens/MenuTopBar.h"

#include "economy/CurrencyManager.h"
#include "platform/Text.h"
#include "economy/HealthController.h"
#include "screens/UIController.h"

#include <string>

namespace Orvane {

// Reads the coin and life counts from their managers and rewrites a label only when its number
// differs from the cached one, which keeps the call from LateUpdate cheap. OnEnable forces both
// writes, so the labels are right even when the cache already matches. A missing manager counts as
// 0.
void MenuTopBar::Refresh(bool force) {
    CurrencyManager* currency = CurrencyManager::Instance();
    const int coins = currency ? currency->GetCurrentCoinsBalance() : 0;
    HealthController* health = HealthController::Instance();
    const int lives = health ? health->GetCurrentHealth() : 0;
    if (force || coins != m_coins) {
        m_coins = coins;
        if (txtCoins) txtCoins->set_text(std::to_string(coins));
    }
    if (force || lives != m_lives) {
        m_lives = lives;
        if (txtLives) txtLives->set_text(std::to_string(lives));
    }
}

}  // namespace Orvane
