// The player's coins and power-up stock: loaded once, written through at every change, every
// change announced.
#pragma once

#include "platform/Event.h"
#include "platform/Math.h"
#include "platform/Singleton.h"

#include <functional>
#include <string>

namespace Orvane {

// A bundle of coins and power-ups (a shop pack, a reward).
struct PackBundle {
    int coin = 0;
    int rotatePowerUp = 0;
    int singleBlockPowerUp = 0;
    int bombPowerUp = 0;
};

class CurrencyManager : public engine::Singleton<CurrencyManager> {
public:
    int currentBalance = 10;
    int currentHealth = 0;  // lives received through bundles and daily rewards (not the lives count)
    int currentRotatePowerUp = 0;
    int currentSingleBlockPowerUp = 0;
    int currentBombPowerUp = 0;
    bool hasInitialised = false;

    // Arguments: lives, rotate, bomb, single block.
    engine::Event<int, int, int, int> OnValuesChanged;
    // The new balance, after every change of it.
    static inline engine::Event<int> OnCurrencyUpdated;

    static constexpr const char* kBalanceKey = "currentBalance";
    static constexpr const char* kHealthKey = "currentHealth";
    static constexpr const char* kRotateKey = "currentRotatePowerUp";
    static constexpr const char* kBombKey = "currentBombPowerUp";
    static constexpr const char* kSingleBlockKey = "currentSingleBlockPowerUp";
    // Stored numbers beyond these are taken as damage, not as a fortune.
    static constexpr int kMaxBalance = 999'999'999;
    static constexpr int kMaxStock = 99'999;

    void Initialise();
    int GetCurrentCoinsBalance();
    void AddCoins(int amount);
    // False, and nothing changes, when the balance is below `amount`.
    bool DeductCoins(int amount);
    // Pays `amount` and runs `deliver` in one store transaction, so a crash can never keep the
    // coins without the purchase (or the purchase without the coins). False when too few coins.
    bool Purchase(int amount, const std::function<void()>& deliver);
    void SaveCurrencyBalance();
    void UpdatePowerUps();
    void SavePackValues();
    void SavePackValues(int lifeAmount, int rotateAmount, int bombAmount, int singleBlockAmount);
    void SetPacks(const PackBundle& bundle);
    // The rewarded-ad service's report: "FreeCoins" adds the ad's coins and shows the
    // reward-success popup; other tags belong to other listeners.
    void OnRewardedAdRewarded(const std::string& tag);

    // Coins were paid at a world position: the screens fly coins from the counter to it after
    // the delay (seconds).
    static inline engine::Event<engine::Vector2, float> OnCoinsDeductedAtEvent;
    // The rewarded-ad coins arrived: the screens show the reward-success popup.
    static inline engine::Event<> OnFreeCoinsRewardedEvent;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void RaiseValuesChanged();
};

}  // namespace Orvane
