// The session's rules as plain functions: which settings a mode plays with, when a rescue or the
// pause screen is allowed, what the end-of-game wait decides and what a win unlocks.
#pragma once

#include "data/GamePlaySettings.h"

#include <string>

namespace Orvane {

struct GameSessionRules {
    static constexpr int kLastCampaignLevel = 300;
    static constexpr float kEndOfGameWait = 1.5f;
    static constexpr int kPauseLockedAtOrBelowSeconds = 4;

    // Timed, Blast and Advance have records of their own; every other mode plays Classic's.
    static const GameModeSettings& ModeSettingsFor(const GamePlaySettings& s, GameMode mode) {
        switch (mode) {
            case GameMode::Timed:
                return s.timeModeSettings;
            case GameMode::Blast:
                return s.blastModeSettings;
            case GameMode::Advance:
                return s.advancedModeSettings;
            default:
                return s.classicModeSettings;
        }
    }

    static bool CanRescueGame(bool rescueDone, const GameModeSettings& m) {
        return !rescueDone && m.allowRescueGame;
    }

    // In Timed the pause button does nothing in the last 4 whole seconds.
    static bool PauseButtonOpensPause(GameMode mode, int remainingWholeSeconds) {
        return !(mode == GameMode::Timed && remainingWholeSeconds <= kPauseLockedAtOrBelowSeconds);
    }

    enum class EndOfGame { Dropped, OfferRescue, GameOver };
    // After the wait: a win recorded meanwhile overtakes the failure.
    static EndOfGame DecideEndOfGame(bool isGameWon, bool canRescue) {
        if (isGameWon) return EndOfGame::Dropped;
        return canRescue ? EndOfGame::OfferRescue : EndOfGame::GameOver;
    }

    struct WinUnlock {
        int currentLevel;
        bool gameWinReward;
    };
    // Only winning the furthest unlocked level unlocks the next, and never beyond 300.
    static WinUnlock UnlockAfterWin(int storedCurrentLevel, int wonLevel) {
        if (storedCurrentLevel == wonLevel && storedCurrentLevel < kLastCampaignLevel)
            return {wonLevel + 1, true};
        return {storedCurrentLevel, false};
    }

    // "ClassicMode" for an endless mode; the level number in Level.
    static std::string GetGameModeText(GameMode mode, int level) {
        if (mode == GameMode::Level) return std::to_string(level);
        return ToString(mode) + "Mode";
    }
};

}  // namespace Orvane
