// Writing, reading and checking the saved endless game; play and attempt counters.
#include "game/GameProgressTracker.h"

#include "data/SharedSettings.h"
#include "game/Block.h"
#include "game/BlockShapesController.h"
#include "game/GamePlay.h"
#include "game/GamePlayUI.h"
#include "game/GameSessionRules.h"
#include "game/ScoreManager.h"
#include "platform/Application.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"

#include <cmath>

namespace Orvane {

std::string GameProgressTracker::ProgressKey(GameMode mode) {
    return std::string(kProgressPrefix) + ToString(mode);
}

std::string GameProgressTracker::CorruptProgressKey(GameMode mode) {
    return ProgressKey(mode) + kCorruptSuffix;
}

void GameProgressTracker::Awake() {
    RegisterMethod("SaveProgress", [this] { SaveProgress(); });
}

void GameProgressTracker::OnEnable() {
    GamePlayUI::OnGameStartedEvent.Add(this,
                                       [this](GameMode) { currentProgressData = ProgressData{}; });
    GamePlayUI::OnShapePlacedEvent.Add(this, [this] {
        if (CurrentMode() == GameMode::Level || !ModeSavesProgress()) return;
        Invoke("SaveProgress", kSaveAfterPlacement);
    });
    GamePlayUI::OnGameOverEvent.Add(this, [this](GameMode) { ClearProgressData(); });
    GamePlayUI::OnGameWinEvent.Add(this, [this](GameMode) { ClearProgressData(); });
    engine::Application::OnApplicationPause().Add(this, [this](bool paused) {
        if (paused) FlushPendingSave();
    });
    engine::Application::OnApplicationQuit().Add(this, [this] { FlushPendingSave(); });
}

void GameProgressTracker::OnDisable() {
    GamePlayUI::OnGameStartedEvent.Remove(this);
    GamePlayUI::OnShapePlacedEvent.Remove(this);
    GamePlayUI::OnGameOverEvent.Remove(this);
    GamePlayUI::OnGameWinEvent.Remove(this);
    engine::Application::OnApplicationPause().Remove(this);
    engine::Application::OnApplicationQuit().Remove(this);
}

GameMode GameProgressTracker::CurrentMode() const {
    GamePlayUI* ui = GamePlayUI::InstanceIfExists();
    return ui ? ui->currentGameMode : GameMode::Classic;
}

bool GameProgressTracker::ModeSavesProgress() const {
    GamePlayUI* ui = GamePlayUI::InstanceIfExists();
    return ui && ui->currentModeSettings.saveProgress;
}

bool GameProgressTracker::HasGameProgress(GameMode gameMode) const {
    return engine::PlayerPrefs::HasKey(ProgressKey(gameMode));
}

namespace {
// Pieces only ever turn by 90 degrees; anything else would draw and hit-test a skewed piece.
bool IsQuarterTurn(float degrees) {
    if (!std::isfinite(degrees)) return false;
    const float quarters = degrees / 90.0f;
    return std::fabs(quarters - std::round(quarters)) < 1e-3f;
}
}  // namespace

std::string GameProgressTracker::CheckRestorable(const ProgressData& data, GameMode gameMode) {
    if (gameMode == GameMode::Level || gameMode == GameMode::Tutorial)
        return "this mode is never resumed";
    GamePlayUI* ui = GamePlayUI::InstanceIfExists();
    const GamePlaySettings& settings =
        ui && ui->gamePlaySettings ? *ui->gamePlaySettings : SharedSettings::GetGamePlaySettings();
    const int n = BoardSideLength(GameSessionRules::ModeSettingsFor(settings, gameMode).boardSize);
    if (static_cast<int>(data.gridData.size()) != n)
        return "the board has " + std::to_string(data.gridData.size()) + " rows, the mode " +
               std::to_string(n);
    for (const auto& row : data.gridData) {
        const auto entries = SplitSavedRow(row);
        if (static_cast<int>(entries.size()) != n)
            return "a board row does not have " + std::to_string(n) + " cells";
        for (const auto& e : entries)
            if (e.find('-') == std::string::npos) return "a cell entry has no \"-\"";
    }
    if (data.currentShapesInfo.size() > static_cast<std::size_t>(BlockShapesController::kSlotCount))
        return "more tray entries than slots";
    GamePlay* gp = GamePlay::InstanceIfExists();
    const BlockShapeTemplates& templates =
        gp && gp->blockShapeController && gp->blockShapeController->shapeTemplates
            ? *gp->blockShapeController->shapeTemplates
            : SharedSettings::GetBlockShapeTemplates();
    for (const auto& s : data.currentShapesInfo) {
        if (s.shapeName.empty()) continue;  // an empty slot
        const auto& catalogue =
            s.isAdvanceShape ? settings.advancedBlockShapesInfo : settings.standardBlockShapesInfo;
        bool known = false;
        for (const auto& e : catalogue) known = known || e.blockShape == s.shapeName;
        if (!known || !templates.Find(s.shapeName)) return "unknown piece \"" + s.shapeName + "\"";
    }
    for (const auto& s : data.currentShapesInfo)
        if (!IsQuarterTurn(s.shapeRotation)) return "a piece rotation is not a quarter turn";
    for (const auto& b : data.allBombInfo) {
        if (b.rowId < 0 || b.rowId >= n || b.columnId < 0 || b.columnId >= n)
            return "a bomb lies outside the board";
        if (b.remainCounter < 0) return "a negative bomb counter";
    }
    if (data.score < 0 || data.totalLinesCompleted < 0 || data.remainingTimer < 0 ||
        data.totalShapesPlaced < 0)
        return "a negative counter";
    return {};
}

std::optional<ProgressData> GameProgressTracker::GetGameProgress(GameMode gameMode) {
    const std::string key = ProgressKey(gameMode);
    if (!engine::PlayerPrefs::HasKey(key)) return std::nullopt;
    const std::string text = engine::PlayerPrefs::GetString(key);
    std::string why;
    auto data = ProgressData::FromJson(text, &why);
    if (data) why = CheckRestorable(*data, gameMode);
    if (data && why.empty()) return data;
    // Keep the text for diagnosis and start fresh; the player loses only the broken game.
    engine::Log::Warn("Saved {} game cannot be resumed ({}); kept under \"{}\"", ToString(gameMode),
                      why, CorruptProgressKey(gameMode));
    engine::PlayerPrefs::SetString(CorruptProgressKey(gameMode), text);
    engine::PlayerPrefs::DeleteKey(key);
    return std::nullopt;
}

void GameProgressTracker::DeleteProgress(GameMode gameMode) {
    engine::PlayerPrefs::DeleteKey(ProgressKey(gameMode));
}

ProgressData GameProgressTracker::Snapshot() {
    ProgressData p;
    GamePlay* gp = GamePlay::InstanceIfExists();
    GamePlayUI* ui = GamePlayUI::InstanceIfExists();
    if (gp) {
        for (const auto& row : gp->allRows) {
            std::string text;
            for (std::size_t c = 0; c < row.size(); ++c) {
                if (c > 0) text += ',';
                const Block* b = row[c];
                text += (b && !b->isAvailable) ? "False-" : "True-";
                if (b) text += b->assignedSpriteTag;
            }
            p.gridData.push_back(std::move(text));
        }
        if (gp->blockShapeController) {
            for (const auto& s : gp->blockShapeController->GetCurrentShapesInfo())
                p.currentShapesInfo.push_back(s ? *s : ShapeInfo(false, "", 0));
            p.totalShapesPlaced = gp->blockShapeController->totalShapesPlaced;
        }
        if (ui && ui->currentGameMode == GameMode::Blast) p.allBombInfo = gp->GetAllBombInfo();
        if (ScoreManager* sm = ScoreManager::Current()) p.score = sm->GetScore();
    }
    if (ui) {
        p.totalLinesCompleted = ui->totalLinesCompleted;
        p.rescueDone = ui->rescueDone;
        p.remainingTimer = ui->GetRemainingTimer();
    }
    return p;
}

void GameProgressTracker::SaveProgress() {
    if (!currentProgressData) return;
    const GameMode mode = CurrentMode();
    if (mode == GameMode::Level || mode == GameMode::Tutorial || !ModeSavesProgress()) return;
    currentProgressData = Snapshot();
    engine::PlayerPrefs::SetString(ProgressKey(mode), currentProgressData->ToJson());
}

void GameProgressTracker::SaveProgressExplicitly() {
    if (!ModeSavesProgress()) return;
    // The end-of-game sequence dropped the record before offering the rescue; a rescued game
    // goes on, so it gets a record again and is saved like any game in play.
    if (!currentProgressData) currentProgressData = ProgressData{};
    Invoke("SaveProgress", kSaveAfterRescue);
}

void GameProgressTracker::FlushPendingSave() {
    if (!IsInvoking("SaveProgress")) return;
    CancelInvoke("SaveProgress");
    SaveProgress();
}

void GameProgressTracker::ClearProgressData() {
    CancelInvoke("SaveProgress");
    currentProgressData.reset();
    DeleteProgress(CurrentMode());
}

void GameProgressTracker::UpdateGameModePlayedCount(GameMode gameMode) {
    const std::string key = kPlayedCountPrefix + ToString(gameMode);
    engine::PlayerPrefs::SetInt(key, engine::PlayerPrefs::GetInt(key, 0) + 1);
}

int GameProgressTracker::GetGameModePlayedCount(GameMode gameMode) const {
    return engine::PlayerPrefs::GetInt(kPlayedCountPrefix + ToString(gameMode), 0);
}

void GameProgressTracker::UpdateFreqToWinLevel(int levelNumber) {
    const std::string key = kFreqToWinPrefix + std::to_string(levelNumber);
    engine::PlayerPrefs::SetInt(key, engine::PlayerPrefs::GetInt(key, 0) + 1);
}

int GameProgressTracker::GetFreqToWinLevel(int levelNumber) const {
    return engine::PlayerPrefs::GetInt(kFreqToWinPrefix + std::to_string(levelNumber), 0);
}

void GameProgressTracker::ResetFreqToWinLevel(int levelNumber) {
    engine::PlayerPrefs::SetInt(kFreqToWinPrefix + std::to_string(levelNumber), 0);
}

}  // namespace Orvane
