// The game's analytics reports: named events with parameter tables, each sent only while the
// service is initialised and otherwise dropped; nothing in play waits on or reads a report.
// The service itself is an adapter (the shipped one writes "events.jsonl", see EventLogFile).
#pragma once

#include "data/Enums.h"
#include "platform/Singleton.h"
#include "services/AnalyticsEvent.h"

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class AnalyticsManager : public engine::Singleton<AnalyticsManager> {
public:
    using GameMode = Orvane::GameMode;

    bool _isInitialized = false;
    static constexpr const char* kFirstGameLaunchKey = "FirstGameLauch";
    static constexpr std::size_t kRecentEvents = 20;

    // The facts of a level's end for the "Level" event.
    struct LevelFacts {
        int numberOfMoves = 0;
        int numberOfPowerUpsUsed = 0;
        float timeToCompleteLevel = 0;
        int numberOfAttemptToWin = 0;  // sent only with a win
    };

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // Replaces the service (tests, another adapter); the manager owns it.
    void SetAdapter(std::unique_ptr<Orvane::AnalyticsAdapter> adapter);
    Orvane::AnalyticsAdapter* adapter() const { return m_adapter.get(); }

    // Any event; dropped while not initialised.
    void Send(const std::string& name, Orvane::AnalyticsParams params = {});

    void GameLaunchEvent();
    void TutorialStartedEvent();
    void TutorialEndedEvent();
    void GamePlayedEvent(GameMode mode, int numberOfTimesModePlayed);
    void GameWinEvent(GameMode mode, int levelNumber, int numberOfMoves);
    void GameLooseEvent(GameMode mode, int levelNumber, int numberOfMoves);
    // `shapesInHand`: one entry per tray slot, the piece's "Type Rotated by R" or nothing.
    void OutOfMoveEvent(int levelNumber, int numberOfMoves,
                        const std::vector<std::optional<std::string>>& shapesInHand);
    void LevelEvent(int levelNumber, bool hasWon, const std::string& status,
                    const LevelFacts& facts);
    void ContinueGameEvent(GameMode mode, int levelNumber, bool continuedByAd, int spendCoin);
    void RotatePowerUpEvent(GameMode mode, int levelNumber, bool isUsedByInventory, int spendCoin);
    void SingleBlockPowerUpEvent(GameMode mode, int levelNumber, bool isUsedByInventory,
                                 int spendCoin);
    void BombPowerUpEvent(GameMode mode, int levelNumber, bool isUsedByInventory, int spendCoin);
    void BoxingGlovePowerUpEvent(GameMode mode, int levelNumber);

    // The last events sent, oldest first, as compact JSON lines without the time.
    const std::deque<std::string>& recentEvents() const { return m_recent; }

private:
    std::unique_ptr<Orvane::AnalyticsAdapter> m_adapter;
    std::deque<std::string> m_recent;

    static Orvane::AnalyticsParams ModeParams(GameMode mode, int levelNumber);
    void PowerUpEvent(const std::string& name, GameMode mode, int levelNumber,
                      bool isUsedByInventory, int spendCoin);
};
