// Coins from the stored balance (until the coin manager shows its own), lives through the lives
// seam.
#include "screens/MenuTopBar.h"

#include "platform/KeyValueStore.h"
#include "platform/Text.h"
#include "screens/LivesLink.h"
#include "screens/UIController.h"

#include <string>

namespace Orvane {

void MenuTopBar::Refresh(bool force) {
    const int coins = engine::PlayerPrefs::GetInt("currentBalance", 0);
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
