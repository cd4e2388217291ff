// The coin counter.
#include "screens/CurrencyDisplay.h"

#include "economy/CurrencyManager.h"
#include "game/ScoreManager.h"
#include "platform/GameObject.h"
#include "platform/Text.h"
#include "profile/AudioController.h"
#include "profile/LocalizationManager.h"

namespace Orvane {

void CurrencyDisplay::Start() {
    // For the life of the counter: a hidden counter ignores changes and refreshes when shown.
    CurrencyManager::OnCurrencyUpdated.Add(this, [this](int balance) { OnCurrencyUpdatedEvent(balance); });
    // The balance is written with the language's digit grouping: again once the language is
    // known (0.1 s after the start) and whenever the player picks another.
    using Localization::LocalizationManager;
    LocalizationManager::OnLocalizationInitializedEvent.Add(
        this, [this](const Localization::LocalizedLanguage&, bool) { OnLanguageKnown(); });
    LocalizationManager::OnLanguageChangedEvent.Add(
        this, [this](const Localization::LocalizedLanguage&) { OnLanguageKnown(); });
}

void CurrencyDisplay::OnDestroy() {
    CurrencyManager::OnCurrencyUpdated.Remove(this);
    Localization::LocalizationManager::OnLocalizationInitializedEvent.Remove(this);
    Localization::LocalizationManager::OnLanguageChangedEvent.Remove(this);
}

void CurrencyDisplay::OnLanguageKnown() {
    // A count under way ends on the exact balance in the new grouping anyway.
    if (!m_counting && txtCoinsBalance) txtCoinsBalance->set_text(ScoreManager::FormatN0(lastBalance));
}

void CurrencyDisplay::OnEnable() { RefreshCurrencyBalance(); }

void CurrencyDisplay::RefreshCurrencyBalance() {
    CurrencyManager* currency = CurrencyManager::Instance();
    const int balance = currency ? currency->GetCurrentCoinsBalance() : 0;
    if (txtCoinsBalance) txtCoinsBalance->set_text(ScoreManager::FormatN0(balance));
    lastBalance = balance;
}

void CurrencyDisplay::OnCurrencyUpdatedEvent(int balance) {
    engine::GameObject* panel = parentPanel ? parentPanel : gameObject();
    if (!panel->activeInHierarchy()) return;
    if (m_counting) StopCoroutine(m_counting);
    m_counting = StartCoroutine(PlayCurrencyIncreaseCounter(balance));
}

std::string CurrencyDisplay::StepText(int from, int to, int step) {
    // Integer steps toward zero; the last text is the exact balance.
    const int each = (to - from) / kCountSteps;
    return ScoreManager::FormatN0(step >= kCountSteps ? to : from + each * (step + 1));
}

engine::Routine CurrencyDisplay::PlayCurrencyIncreaseCounter(int balance) {
    co_await engine::WaitForSeconds{kCountDelay};
    const int from = lastBalance;
    for (int i = 0; i < kCountSteps; ++i) {
        if (txtCoinsBalance) txtCoinsBalance->set_text(StepText(from, balance, i));
        if (AudioController* audio = AudioController::InstanceIfExists())
            audio->PlayClipLow(audio->addCoinsSoundChord, 0.15f);
        co_await engine::WaitForSeconds{kCountStep};
    }
    if (txtCoinsBalance) txtCoinsBalance->set_text(ScoreManager::FormatN0(balance));
    lastBalance = balance;
    m_counting = 0;
}

}  // namespace Orvane
