// Event names and parameters, the initialisation and the per-frame flush.
#include "services/AnalyticsManager.h"

#include "platform/Application.h"
#include "platform/CrashHandler.h"
#include "platform/DateTime.h"
#include "platform/Device.h"
#include "platform/KeyValueStore.h"
#include "platform/UserDataFolder.h"
#include "services/EventLogFile.h"

#include <algorithm>
#include <utility>

using Orvane::AnalyticsParams;

// Builds the game's analytics events and passes them to a single adapter. The event methods put
// their parameters in order, many starting from ModeParams, and hand them to Send, which records a
// compact copy before the adapter gets the event. Send drops everything until this method has run.
// Batched events are flushed every frame, on quit, on destruction and before the adapter is
// replaced.
void AnalyticsManager::Awake() {
    // An adapter set before this point is kept; the log file is only the fallback.
    if (!m_adapter) m_adapter = std::make_unique<Orvane::EventLogFile>(engine::UserDataFolder::Get());
    // The local service needs no platform start and asks no consent: it is ready at once, so
    // the first start's reports (sent from other managers' Start) are kept.
    _isInitialized = true;
    // Whatever is still batched reaches the file when the program stops on purpose.
    engine::Application::OnApplicationQuit().Add(this, [this] {
        // The adapter is looked up when the program quits, so a replacement made later is the one
        // flushed.
        if (m_adapter) m_adapter->Flush();
    });
}

void AnalyticsManager::Start() {}

void AnalyticsManager::LateUpdate() {
    if (m_adapter) m_adapter->Flush();
}

void AnalyticsManager::OnDestroy() {
    // The quit handler captures this, so it has to go before the object does.
    engine::Application::OnApplicationQuit().Remove(this);
    if (m_adapter) m_adapter->Flush();
}

void AnalyticsManager::SetAdapter(std::unique_ptr<Orvane::AnalyticsAdapter> adapter) {
    // The old adapter is destroyed by the assignment below, so it must write out what it holds
    // first. Passing null is allowed: later events are then dropped by Send.
    if (m_adapter) m_adapter->Flush();
    m_adapter = std::move(adapter);
}

void AnalyticsManager::Send(const std::string& name, AnalyticsParams params) {
    if (!_isInitialized || !m_adapter) return;
    // The empty time leaves "t" out, so an event without parameters reads
    // {"event":"Tutorial_Started","params":{}}.
    const std::string compact = Orvane::AnalyticsEventLine({}, name, params);
    // Noted before the adapter is called, so a crash while sending still has this event on record.
    engine::CrashHandler::NoteEvent(compact);
    m_recent.push_back(compact);
    // One event enters per call, so removing a single old one is enough to keep the list within
    // kRecentEvents.
    if (m_recent.size() > kRecentEvents) m_recent.pop_front();
    m_adapter->Send(engine::Device::Current().Now().ToIsoString(), name, params);
}

// The level number is added in Level mode only; in other modes the argument is ignored, so callers
// may pass it regardless.
AnalyticsParams AnalyticsManager::ModeParams(GameMode mode, int levelNumber) {
    AnalyticsParams params{{"GameMode", Orvane::ToString(mode)}};
    if (mode == GameMode::Level) params.push_back({"LevelNumber", levelNumber});
    return params;
}

void AnalyticsManager::GameLaunchEvent() {
    // Only the key's presence counts, so one stored launch silences this event in all later runs
    // that keep the preferences.
    if (engine::PlayerPrefs::HasKey(kFirstGameLaunchKey)) return;
    Send("First_Game_Lauch");
    // Attempted once: a launch event lost to a service that was not ready is never retried.
    engine::PlayerPrefs::SetInt(kFirstGameLaunchKey, 1);
}

void AnalyticsManager::TutorialStartedEvent() { Send("Tutorial_Started"); }
void AnalyticsManager::TutorialEndedEvent() { Send("Tutorial_Ended"); }

void AnalyticsManager::GamePlayedEvent(GameMode mode, int numberOfTimesModePlayed) {
    Send("Game_played",
         {{"GameMode", Orvane::ToString(mode)}, {"NumberOfTimesModePlayed", numberOfTimesModePlayed}});
}

void AnalyticsManager::GameWinEvent(GameMode mode, int levelNumber, int numberOfMoves) {
    auto params = ModeParams(mode, levelNumber);
    // Appended after the mode's parameters, so it comes third in Level mode and second elsewhere.
    params.push_back({"NumberOfMoves", numberOfMoves});
    Send("Game_win", std::move(params));
}

// Builds the same table as a win, so the two outcomes differ only in the event name.
void AnalyticsManager::GameLooseEvent(GameMode mode, int levelNumber, int numberOfMoves) {
    auto params = ModeParams(mode, levelNumber);
    params.push_back({"NumberOfMoves", numberOfMoves});
    Send("Game_lose", std::move(params));
}

void AnalyticsManager::OutOfMoveEvent(int levelNumber, int numberOfMoves,
                                      const std::vector<std::optional<std::string>>& shapesInHand) {
    AnalyticsParams params{{"LevelNumber", levelNumber}, {"NumberOfMoves", numberOfMoves}};
    int held = 0;
    for (const auto& shape : shapesInHand) held += shape ? 1 : 0;
    // Shapes are listed only when at least two slots are filled. Names follow the slot's position,
    // counted from 1, not the order of the filled ones: a hand of A, empty, C gives ShapeInHand1 =
    // A and ShapeInHand3 = C, while a hand holding just A lists nothing.
    if (held >= 2) {
        for (std::size_t slot = 0; slot < shapesInHand.size(); ++slot)
            if (shapesInHand[slot])
                params.push_back({"ShapeInHand" + std::to_string(slot + 1), *shapesInHand[slot]});
    }
    Send("Out_of_move", std::move(params));
}

void AnalyticsManager::LevelEvent(int levelNumber, bool hasWon, const std::string& status,
                                  const LevelFacts& facts) {
    AnalyticsParams params{{"LevelNumber", levelNumber},
                           {"LevelStatus", status},
                           {"NumberOfMoves", facts.numberOfMoves},
                           {"NumberOfPowerUpsUsed", facts.numberOfPowerUpsUsed},
                           // A level left before its end has no completion time: never negative.
                           {"TimeToCompleteLevel", std::max(0.0f, facts.timeToCompleteLevel)}};
    // Added for wins only, so other level events lack the key instead of carrying a zero.
    if (hasWon) params.push_back({"NumberOfAttemptToWin", facts.numberOfAttemptToWin});
    Send("Level", std::move(params));
}

void AnalyticsManager::ContinueGameEvent(GameMode mode, int levelNumber, bool continuedByAd,
                                         int spendCoin) {
    auto params = ModeParams(mode, levelNumber);
    // SpendCoin appears only when coins paid for it; after an ad the spendCoin argument is
    // ignored.
    if (continuedByAd) {
        params.push_back({"ContinuedBy", std::string("Ad")});
    } else {
        params.push_back({"ContinuedBy", std::string("Coin")});
        params.push_back({"SpendCoin", spendCoin});
    }
    Send("Continued_game", std::move(params));
}

// Shared by the rotate, single block and bomb events, which differ only in the event name they
// pass. Use from the inventory leaves out SpendCoin, whatever value was given.
void AnalyticsManager::PowerUpEvent(const std::string& name, GameMode mode, int levelNumber,
                                    bool isUsedByInventory, int spendCoin) {
    auto params = ModeParams(mode, levelNumber);
    if (isUsedByInventory) {
        params.push_back({"UsedBy", std::string("Inventory")});
    } else {
        params.push_back({"UsedBy", std::string("Coin")});
        params.push_back({"SpendCoin", spendCoin});
    }
    Send(name, std::move(params));
}

void AnalyticsManager::RotatePowerUpEvent(GameMode mode, int levelNumber, bool isUsedByInventory,
                                          int spendCoin) {
    PowerUpEvent("Rotate_powerup_used", mode, levelNumber, isUsedByInventory, spendCoin);
}

void AnalyticsManager::SingleBlockPowerUpEvent(GameMode mode, int levelNumber,
                                               bool isUsedByInventory, int spendCoin) {
    PowerUpEvent("SingleBlock_powerup_used", mode, levelNumber, isUsedByInventory, spendCoin);
}

void AnalyticsManager::BombPowerUpEvent(GameMode mode, int levelNumber, bool isUsedByInventory,
                                        int spendCoin) {
    PowerUpEvent("Bomb_powerup_used", mode, levelNumber, isUsedByInventory, spendCoin);
}

void AnalyticsManager::BoxingGlovePowerUpEvent(GameMode mode, int levelNumber) {
    auto params = ModeParams(mode, levelNumber);
    // The source is fixed here, so unlike the other power-ups this one takes no inventory flag and
    // reports no coins.
    params.push_back({"UsedBy", std::string("Line clear")});
    Send("BoxingGlove_powerup_used", std::move(params));
}
