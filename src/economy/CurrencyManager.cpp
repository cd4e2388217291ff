// Coins and power-up stock.
#include "economy/CurrencyManager.h"

#include "economy/StoredValue.h"
#include "platform/KeyValueStore.h"
#include "profile/AudioController.h"
#include "profile/ProfileManager.h"
#include "services/AdManager.h"

#include <algorithm>

namespace Orvane {

using engine::PlayerPrefs;

// Holds the coin balance and power-up stock in memory, and saves and announces them as they
// change. The coin methods load stored values on first use, so they work before Start has run. A
// change updates the field, writes it to PlayerPrefs and then raises the event, so listeners find
// the new value already in place. Operations that touch several values wrap their writes in one
// PlayerPrefs batch.
void CurrencyManager::Start() {
    if (!hasInitialised) Initialise();
}

void CurrencyManager::Initialise() {
    UpdatePowerUps();
    ProfileManager* profile = ProfileManager::Instance();
    const int defaultCoins = profile ? profile->GetAppSettings().defaultCoinAmount : 240;
    // The default is written by the first change, not now.
    currentBalance = StoredValue::ReadInt(kBalanceKey, std::max(0, defaultCoins), 0, kMaxBalance);
    hasInitialised = true;
}

int CurrencyManager::GetCurrentCoinsBalance() {
    if (!hasInitialised) Initialise();
    return currentBalance;
}

void CurrencyManager::AddCoins(int amount) {
    if (!hasInitialised) Initialise();
    // The sum is taken in 64 bits so it cannot overflow before the cap: 999,999,990 plus 20 gives
    // 1,000,000,010, stored as 999,999,999. A zero or negative amount leaves the balance alone,
    // though the save, event and sound below still run.
    if (amount > 0) currentBalance = static_cast<int>(std::min<long long>(
                        static_cast<long long>(currentBalance) + amount, kMaxBalance));
    SaveCurrencyBalance();
    OnCurrencyUpdated.Raise(currentBalance);
    if (AudioController* audio = AudioController::Instance())
        audio->PlayClip(audio->addCoinsSound);
}

bool CurrencyManager::DeductCoins(int amount) {
    if (!hasInitialised) Initialise();
    // An exact match is enough: 50 coins pay a price of 50 and leave 0, so the balance cannot go
    // below zero here.
    if (currentBalance < amount) return false;
    // A negative price would be a gift; it is no price at all.
    currentBalance -= std::max(0, amount);
    SaveCurrencyBalance();
    OnCurrencyUpdated.Raise(currentBalance);
    return true;
}

bool CurrencyManager::Purchase(int amount, const std::function<void()>& deliver) {
    // Checked before the batch so that a refused purchase writes nothing; the call also loads the
    // balance if this is the first use.
    if (GetCurrentCoinsBalance() < amount) return false;
    bool paid = false;
    PlayerPrefs::Batch([&] {
        paid = DeductCoins(amount);
        // Runs after the coins are taken, so code in deliver that reads the balance sees the
        // reduced amount. An empty deliver is skipped and the coins are still paid.
        if (paid && deliver) deliver();
    });
    return paid;
}

void CurrencyManager::SaveCurrencyBalance() { PlayerPrefs::SetInt(kBalanceKey, currentBalance); }

void CurrencyManager::UpdatePowerUps() {
    currentHealth = StoredValue::ReadInt(kHealthKey, 0, 0, kMaxStock);
    currentRotatePowerUp = StoredValue::ReadInt(kRotateKey, 0, 0, kMaxStock);
    currentBombPowerUp = StoredValue::ReadInt(kBombKey, 0, 0, kMaxStock);
    currentSingleBlockPowerUp = StoredValue::ReadInt(kSingleBlockKey, 0, 0, kMaxStock);
    RaiseValuesChanged();
}

void CurrencyManager::SavePackValues() {
    PlayerPrefs::Batch([this] {
        PlayerPrefs::SetInt(kHealthKey, currentHealth);
        PlayerPrefs::SetInt(kRotateKey, currentRotatePowerUp);
        PlayerPrefs::SetInt(kBombKey, currentBombPowerUp);
        PlayerPrefs::SetInt(kSingleBlockKey, currentSingleBlockPowerUp);
    });
    // Raised after the batch call, once the four values have been handed to the store.
    RaiseValuesChanged();
}

void CurrencyManager::SavePackValues(int lifeAmount, int rotateAmount, int bombAmount,
                                     int singleBlockAmount) {
    auto add = [](int& field, int amount) {
        // Negative amounts take stock away, but the result stays in range: 3 plus -5 gives 0, and
        // 99,990 plus 20 gives 99,999.
        field = static_cast<int>(
            std::clamp<long long>(static_cast<long long>(field) + amount, 0, kMaxStock));
    };
    add(currentHealth, lifeAmount);
    add(currentRotatePowerUp, rotateAmount);
    add(currentBombPowerUp, bombAmount);
    add(currentSingleBlockPowerUp, singleBlockAmount);
    // The additions work on the fields in memory, so the stock must be loaded before this overload
    // is called; otherwise the saved totals would start from zero.
    SavePackValues();
}

void CurrencyManager::SetPacks(const PackBundle& bundle) {
    PlayerPrefs::Batch([&] {
        // Coins go first because AddCoins loads the stored stock on first use, which the power-up
        // additions below build on.
        AddCoins(bundle.coin);
        SavePackValues(0, bundle.rotatePowerUp, bundle.bombPowerUp, bundle.singleBlockPowerUp);
    });
}

void CurrencyManager::OnEnable() {
    Ads::AdManager::OnRewardedAdRewardedEvent.Add(
        this, [this](const std::string& tag) { OnRewardedAdRewarded(tag); });
}

void CurrencyManager::OnDisable() { Ads::AdManager::OnRewardedAdRewardedEvent.Remove(this); }

void CurrencyManager::OnRewardedAdRewarded(const std::string& tag) {
    if (tag != "FreeCoins") return;
    ProfileManager* profile = ProfileManager::Instance();
    // The coins are credited before the event, so a listener that reads the balance finds the
    // reward included. Without a profile the reward is 35.
    AddCoins(profile ? profile->GetAppSettings().watchAdsRewardCoin : 35);
    OnFreeCoinsRewardedEvent.Raise();
}

void CurrencyManager::RaiseValuesChanged() {
    OnValuesChanged.Raise(currentHealth, currentRotatePowerUp, currentBombPowerUp,
                          currentSingleBlockPowerUp);
}

}  // namespace Orvane
