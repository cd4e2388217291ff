// Saved progress of the endless modes: the unfinished game written shortly after every placement
// and read back at the next start of the mode; and the mode play counts and level attempts.
#pragma once

#include "data/Enums.h"
#include "game/ProgressData.h"
#include "platform/Singleton.h"

#include <optional>
#include <string>
#include <vector>

namespace Orvane {

class GameProgressTracker : public engine::Singleton<GameProgressTracker> {
public:
    static constexpr const char* kProgressPrefix = "gameProgress_";
    static constexpr const char* kCorruptSuffix = "_corrupt";
    static constexpr const char* kPlayedCountPrefix = "gameModePlayedCount_";
    static constexpr const char* kFreqToWinPrefix = "freqToWinLevel";
    static constexpr float kSaveAfterPlacement = 1.0f;
    static constexpr float kSaveAfterRescue = 2.0f;

    std::optional<ProgressData> currentProgressData;

    static std::string ProgressKey(GameMode mode);
    // Where a stored text that is not a usable saved game is kept for diagnosis.
    static std::string CorruptProgressKey(GameMode mode);

    bool HasGameProgress(GameMode gameMode) const;
    // The stored game, fitted by MakeRestorable. A value that does not read as a record at
    // all (not JSON, wrong member types, not text) counts as no saved game: it moves, as
    // stored, to the backup key, so the start goes on fresh.
    std::optional<ProgressData> GetGameProgress(GameMode gameMode);
    void DeleteProgress(GameMode gameMode);
    void SaveProgress();
    void SaveProgressExplicitly();
    // Writes a save that is still waiting for its delay, now: before the program stops or goes
    // to the background, and before another game replaces the board.
    void FlushPendingSave();
    void ClearProgressData();

    void UpdateGameModePlayedCount(GameMode gameMode);
    int GetGameModePlayedCount(GameMode gameMode) const;
    void UpdateFreqToWinLevel(int levelNumber);
    int GetFreqToWinLevel(int levelNumber) const;
    void ResetFreqToWinLevel(int levelNumber);

    // Fits a parsed record to what this build can restore in `gameMode`: rows and cells beyond
    // the board, tray entries beyond the slots, bombs off the board are skipped; an unknown
    // piece leaves its slot empty; a dash-less cell entry is an empty cell; a filled cell of
    // unknown colour keeps its place in the first colour; negative counters become 0. Returns
    // one note per change, for the log.
    static std::vector<std::string> MakeRestorable(ProgressData& data, GameMode gameMode);

    // The record of the game as it stands now.
    static ProgressData Snapshot();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    GameMode CurrentMode() const;
    bool ModeSavesProgress() const;
};

}  // namespace Orvane
