// Points, the counting display and the stored best scores.
#include "game/ScoreManager.h"

#include "game/GamePlay.h"
#include "game/GamePlayUI.h"
#include "game/ProgressData.h"
#include "game/ScoreAnimator.h"
#include "platform/KeyValueStore.h"
#include "platform/Saturating.h"
#include "platform/Transform.h"
#include "profile/AudioController.h"
#include "profile/LocalizationManager.h"
#include "profile/NumberFormat.h"
#include "tween/OVTweenManager.h"
#include "profile/ProfileManager.h"

#include <cstdint>

namespace Orvane {

int ScoreManager::PointsFor(int linesCleared, int clearedBlocks, int blockScore_,
                            int singleLineBreakScore_, int multiLineScoreMultiplier_) {
    // In 64 bits and clamped: the factors come from settings records and may be large.
    const std::int64_t lines = linesCleared < 0 ? 0 : linesCleared;
    const std::int64_t perLine =
        singleLineBreakScore_ + static_cast<std::int64_t>(multiLineScoreMultiplier_) * (lines - 1);
    return engine::SaturatingAdd(
        engine::ClampToInt(static_cast<std::int64_t>(clearedBlocks) * blockScore_),
        lines * perLine);
}

std::string ScoreManager::FormatN0(int value) { return Localization::FormatWholeNumber(value); }

std::string ScoreManager::BestScoreKey(GameMode mode) {
    return std::string(kBestScorePrefix) + ToString(mode);
}

int ScoreManager::GetStoredBestScore(GameMode mode) {
    if (ProfileManager* profile = ProfileManager::InstanceIfExists())
        return profile->GetBestScore(mode);
    // The profile keeps best scores under this same key.
    return engine::PlayerPrefs::GetInt(BestScoreKey(mode), 0);
}

void ScoreManager::StoreBestScore(int score, GameMode mode) {
    if (ProfileManager* profile = ProfileManager::InstanceIfExists())
        profile->SetBestScore(score, mode);
    else
        engine::PlayerPrefs::SetInt(BestScoreKey(mode), score);
}

ScoreManager* ScoreManager::Current() {
    if (GamePlayUI* ui = GamePlayUI::InstanceIfExists(); ui && ui->scoreManager)
        return ui->scoreManager;
    GamePlay* gp = GamePlay::InstanceIfExists();
    return gp ? gp->scoreManager : nullptr;
}

void ScoreManager::Awake() {
    // The session and the board hold the references the piece drops and saves use.
    if (GamePlay* gp = GamePlay::Instance(); gp && !gp->scoreManager) gp->scoreManager = this;
    if (GamePlayUI* ui = GamePlayUI::InstanceIfExists(); ui && !ui->scoreManager)
        ui->scoreManager = this;
}

void ScoreManager::OnEnable() {
    GamePlayUI::OnGameStartedEvent.Add(this, [this](GameMode mode) {
        GamePlayUI* ui = GamePlayUI::InstanceIfExists();
        static const GamePlaySettings defaults;
        const GamePlaySettings& s = ui && ui->gamePlaySettings ? *ui->gamePlaySettings : defaults;
        OnGameStarted(mode, s, ui && ui->progressData ? &*ui->progressData : nullptr);
    });
    // The numbers follow the digit grouping of a language picked during the game (a count under
    // way writes its next steps in the new grouping too).
    Localization::LocalizationManager::OnLanguageChangedEvent.Add(
        this, [this](const Localization::LocalizedLanguage&) {
            if (txtScore) txtScore->set_text(FormatN0(Score));
            if (txtBestScore) txtBestScore->set_text(FormatN0(bestScore));
        });
}

void ScoreManager::OnDisable() {
    GamePlayUI::OnGameStartedEvent.Remove(this);
    Localization::LocalizationManager::OnLanguageChangedEvent.Remove(this);
}

void ScoreManager::OnDestroy() {
    GamePlay* gp = GamePlay::InstanceIfExists();
    if (gp && gp->scoreManager == this) gp->scoreManager = nullptr;
    GamePlayUI* ui = GamePlayUI::InstanceIfExists();
    if (ui && ui->scoreManager == this) ui->scoreManager = nullptr;
}

void ScoreManager::OnGameStarted(GameMode mode, const GamePlaySettings& settings,
                                 const ProgressData* resumed) {
    currentGameMode = mode;
    blockScore = settings.blockScore;
    singleLineBreakScore = settings.singleLineBreakScore;
    multiLineScoreMultiplier = settings.multiLineScoreMultiplier;
    if (resumed) Score = engine::SaturatingAdd(Score, resumed->score);
    if (txtScore) txtScore->set_text(FormatN0(Score));
    bestScore = GetStoredBestScore(mode);
    if (txtBestScore) txtBestScore->set_text(FormatN0(bestScore));
    bestScoreAtStart = bestScore;
    // A resumed game that set the best before the restart has had its moment already.
    newBestThisGame = resumed && bestScore > 0 && Score >= bestScore;
}

void ScoreManager::AddScore(int linesCleared, int clearedBlocks) {
    // Campaign levels are not scored.
    if (currentGameMode == GameMode::Level) return;
    const int gained = PointsFor(linesCleared, clearedBlocks, blockScore, singleLineBreakScore,
                                 multiLineScoreMultiplier);
    const int last = Score;
    Score = engine::SaturatingAdd(last, gained);
    engine::PlayerPrefs::SetInt(kRescueScreenScoreKey, Score);
    StartCounting(txtScore, m_scoreCounting, last, Score);
    if (scoreAnimator) scoreAnimator->Animate(gained);
    if (Score > bestScore) {
        // Stored the moment it is passed, so a game that is killed keeps its best.
        StoreBestScore(Score, currentGameMode);
        StartCounting(txtBestScore, m_bestCounting, bestScore, Score);
        bestScore = Score;
    }
    if (!newBestThisGame && bestScoreAtStart > 0 && Score > bestScoreAtStart) {
        newBestThisGame = true;
        OnNewBestScoreEvent.Raise(currentGameMode, Score);
    }
}

void ScoreManager::ResetGame() {
    StopCoroutine(m_scoreCounting);
    StopCoroutine(m_bestCounting);
    m_scoreCounting = m_bestCounting = 0;
    if (txtScore) txtScore->set_text("0");
    if (txtBestScore) txtBestScore->set_text("0");
    Score = 0;
    newBestThisGame = false;
}

void ScoreManager::StartCounting(engine::Text* display, engine::RoutineId& running, int from,
                                 int to) {
    if (!display) return;
    // A newer count on the same display replaces the older one, so the display always ends on
    // the latest value even when drops follow each other faster than the count runs.
    if (running != 0) StopCoroutine(running);
    running = 0;
    if (!gameObject()->activeInHierarchy()) {
        display->set_text(FormatN0(to));
        return;
    }
    running = StartCoroutine(CountUp(display, from, to));
}

engine::Routine ScoreManager::CountUp(engine::Text* display, int from, int to) {
    // The display is observed: a count whose text went away just stops.
    const engine::Ref<engine::Text> shown(display);
    const int step = (to - from) / 10;
    // Pulse: up to 1.2 and back, 0.2 s each, before the count starts.
    using UITween::OVTweenManager;
    OVTweenManager::LocalScale(display->transform(), {1, 1, 1}, {1.2f, 1.2f, 1}, 0.2f);
    OVTweenManager::LocalScale(display->transform(), {1.2f, 1.2f, 1}, {1, 1, 1}, 0.2f)
        ->SetDelay(0.2f);
    co_await engine::WaitForSeconds{0.4f};
    int value = from;
    for (int i = 0; i < 9; ++i) {
        value += step;
        if (!shown) co_return;
        shown->set_text(FormatN0(value));
        if (AudioController* audio = AudioController::InstanceIfExists())
            audio->PlayClipLow(audio->addScoreSoundChord, 0.15f);
        co_await engine::WaitForSeconds{scoreIterationWait};
    }
    if (shown) shown->set_text(FormatN0(to));
}

}  // namespace Orvane
