// Coins from the coin manager (the stored balance without one), lives through the lives seam.
#include "screens/MenuTopBar.h"

#include "economy/CurrencyManager.h"
#include "platform/KeyValueStore.h"
#include "platform/Text.h"
#include "screens/LivesLink.h"
#include "screens/UIController.h"

#include <string>

namespace Orvane {

void MenuTopBar::Refresh(bool force) {
    CurrencyManager* currency = CurrencyManager::InstanceIfExists();
    const int coins = currency ? currency->GetCurrentCoinsBalance()
                               : engine::PlayerPrefs::GetInt(CurrencyManager::kBalanceKey, 0);
    const int lives = UIController::lives().CurrentLives();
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
