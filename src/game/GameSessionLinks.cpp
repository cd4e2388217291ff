// Default bodies of the session's calls into the managers and screens around it.
#include "game/GameSessionLinks.h"

#include "game/GamePlayUI.h"
#include "platform/KeyValueStore.h"

#include <algorithm>

namespace Orvane {

namespace {
// Saved progress and play counters go straight to PlayerPrefs under keys built from the mode or
// level, while a screen is shown just by putting its name on screenStack. The rescue, game-over
// and pause screens push their name and then pause the session if one is set; the win screen only
// pushes. The progress calls share this key builder, so checking, reading and deleting meet on the
// same entry.
std::string SessionProgressKey(GameMode mode) { return "gameProgress_" + ToString(mode); }
}  // namespace

bool GameSessionLinks::HasGameProgress(GameMode mode) {
    return engine::PlayerPrefs::HasKey(SessionProgressKey(mode));
}

std::optional<ProgressData> GameSessionLinks::GetGameProgress(GameMode mode) {
    // The check is a virtual call, so an override of HasGameProgress also decides whether the
    // stored text is read here.
    if (!HasGameProgress(mode)) return std::nullopt;
    // A stored text that is not a saved game counts as no saved game.
    return ProgressData::FromJson(engine::PlayerPrefs::GetString(SessionProgressKey(mode)));
}

void GameSessionLinks::DeleteProgress(GameMode mode) {
    engine::PlayerPrefs::DeleteKey(SessionProgressKey(mode));
}

void GameSessionLinks::UpdateGameModePlayedCount(GameMode mode) {
    const std::string key = "gameModePlayedCount_" + ToString(mode);
    engine::PlayerPrefs::SetInt(key, engine::PlayerPrefs::GetInt(key, 0) + 1);
}

void GameSessionLinks::UpdateFreqToWinLevel(int level) {
    const std::string key = "freqToWinLevel" + std::to_string(level);
    engine::PlayerPrefs::SetInt(key, engine::PlayerPrefs::GetInt(key, 0) + 1);
}

void GameSessionLinks::ResetFreqToWinLevel(int level) {
    engine::PlayerPrefs::SetInt("freqToWinLevel" + std::to_string(level), 0);
}

void GameSessionLinks::ShowRescueScreen(GameOverReason reason) {
    PushScreen("RescueGame");
    rescueReason = reason;
    // The rescue screen pauses the game while it is shown.
    if (session) session->PauseGame();
}

void GameSessionLinks::ShowGameOverScreen(GameOverReason reason, int score, int totalLinesCompleted,
                                          GameMode mode) {
    // Game over can follow a rescue offer or come without one; PopScreen leaves the stack alone
    // when the name is not on it.
    PopScreen("RescueGame");
    PushScreen("GameOver");
    gameOverData = GameOverData{reason, score, totalLinesCompleted, mode};
    if (session) session->PauseGame();
}

void GameSessionLinks::ShowWinScreen() { PushScreen("GameWin"); }

void GameSessionLinks::ShowPauseScreen() {
    PushScreen("PauseGame");
    if (session) session->PauseGame();
}

bool GameSessionLinks::IsRescueOrGameOverShown() const {
    return IsShown("RescueGame") || IsShown("GameOver");
}

void GameSessionLinks::PopScreen(const std::string& name) {
    auto it = std::find(screenStack.rbegin(), screenStack.rend(), name);
    // base() of a reverse iterator points one element past the match, hence the step with
    // std::next. Popping A from {A, B, A} erases index 2, the newest, and leaves {A, B}.
    if (it != screenStack.rend()) screenStack.erase(std::next(it).base());
}

bool GameSessionLinks::IsShown(std::string_view name) const {
    return std::find(screenStack.begin(), screenStack.end(), name) != screenStack.end();
}

}  // namespace Orvane
