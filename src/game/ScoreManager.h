// Score of the endless modes: points per placed piece and per cleared line, the counting display,
// the best score per mode and the score shown by the rescue screen.
#pragma once

#include "data/Enums.h"
#include "data/GamePlaySettings.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Text.h"

#include <string>

namespace Orvane {

class ScoreAnimator;
struct ProgressData;

class ScoreManager : public engine::Behaviour {
public:
    static constexpr const char* kRescueScreenScoreKey = "rescueScreenScore";
    static constexpr const char* kBestScorePrefix = "bestScore_";

    // Raised once per game, the moment the score passes the best score the mode had when the
    // game started (a first game, with no best yet, has nothing to pass). Args: mode, score.
    static inline engine::Event<GameMode, int> OnNewBestScoreEvent;

    engine::Text* txtScore = nullptr;
    engine::Text* txtBestScore = nullptr;
    int Score = 0;
    int blockScore = 20;
    int singleLineBreakScore = 100;
    int multiLineScoreMultiplier = 50;
    int bestScore = 0;
    int bestScoreAtStart = 0;      // the stored best when the game started
    bool newBestThisGame = false;  // this game beat bestScoreAtStart (or, resumed, holds the best)
    float scoreIterationWait = 0.02f;
    ScoreAnimator* scoreAnimator = nullptr;
    GameMode currentGameMode = GameMode::Classic;

    // What one drop earns: B blocks and L lines cleared at once.
    static int PointsFor(int linesCleared, int clearedBlocks, int blockScore,
                         int singleLineBreakScore, int multiLineScoreMultiplier);
    // Group separators of the interface language, no decimals: 1250 -> "1,250" in English.
    static std::string FormatN0(int value);
    static std::string BestScoreKey(GameMode mode);
    static int GetStoredBestScore(GameMode mode);
    static void StoreBestScore(int score, GameMode mode);
    // The score of the game screen: the session's reference, else the board's.
    static ScoreManager* Current();

    // The game-start part: settings copied, a resumed score added, both displays shown.
    void OnGameStarted(GameMode mode, const GamePlaySettings& settings,
                       const ProgressData* resumed);
    void AddScore(int linesCleared, int clearedBlocks);
    int GetScore() const { return Score; }
    void ResetGame();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Routine CountUp(engine::Text* display, int from, int to);
    void StartCounting(engine::Text* display, engine::RoutineId& running, int from, int to);
    engine::RoutineId m_scoreCounting = 0;
    engine::RoutineId m_bestCounting = 0;
};

}  // namespace Orvane
