// Writing, reading and checking the saved endless game; play and attempt counters.
#include "game/GameProgressTracker.h"

#include "data/ColourTags.h"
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

#include <algorithm>
#include <cmath>

namespace Orvane {

// Keeps one saved game per mode in the key-value store, plus counters for plays and level
// attempts. A placement schedules SaveProgress, which takes a Snapshot of the live board, tray and
// totals and writes it as JSON; on the way back GetGameProgress parses the text and MakeRestorable
// trims it to the present settings. currentProgressData works as a gate: the started event fills
// it, ClearProgressData empties it, and SaveProgress writes nothing while it is empty. Stored
// values are found by key prefix alone, so changing a prefix cuts players off from what they have
// saved.
std::string GameProgressTracker::ProgressKey(GameMode mode) {
    return std::string(kProgressPrefix) + ToString(mode);
}

// HasGameProgress does not look at this key, so a text moved here is not tried again at the next
// start.
std::string GameProgressTracker::CorruptProgressKey(GameMode mode) {
    return ProgressKey(mode) + kCorruptSuffix;
}

void GameProgressTracker::Awake() {
    // The delayed calls find the method by this text; Invoke, IsInvoking and CancelInvoke must use
    // exactly the same name.
    RegisterMethod("SaveProgress", [this] { SaveProgress(); });
}

void GameProgressTracker::OnEnable() {
    // The blank record opens the gate for saving. The stored text of a resumed game is left alone
    // until the first save replaces it.
    GamePlayUI::OnGameStartedEvent.Add(this,
                                       [this](GameMode) { currentProgressData = ProgressData{}; });
    GamePlayUI::OnShapePlacedEvent.Add(this, [this] {
        if (CurrentMode() == GameMode::Level || !ModeSavesProgress()) return;
        // Only the request is made here. The snapshot is taken when the delay ends, so it
        // describes the game as it stands then, not at the moment of placement.
        Invoke("SaveProgress", kSaveAfterPlacement);
    });
    // The mode in the event is ignored: ClearProgressData asks the session, whose current mode
    // must therefore still be that of the finished game.
    GamePlayUI::OnGameOverEvent.Add(this, [this](GameMode) { ClearProgressData(); });
    GamePlayUI::OnGameWinEvent.Add(this, [this](GameMode) { ClearProgressData(); });
    engine::Application::OnApplicationPause().Add(this, [this](bool paused) {
        // Going to the background writes at once, since the delayed call may not get to run.
        // Coming back needs nothing.
        if (paused) FlushPendingSave();
    });
    engine::Application::OnApplicationQuit().Add(this, [this] { FlushPendingSave(); });
}

// The events are static or application-wide and can outlive this object; a handler left behind
// would call through a dangling pointer.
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
    // Without a session the answer is Classic, but ModeSavesProgress is false then, so
    // SaveProgress does not write under that mode's key.
    return ui ? ui->currentGameMode : GameMode::Classic;
}

bool GameProgressTracker::ModeSavesProgress() const {
    GamePlayUI* ui = GamePlayUI::InstanceIfExists();
    return ui && ui->currentModeSettings.saveProgress;
}

bool GameProgressTracker::HasGameProgress(GameMode gameMode) const {
    // Tells that a value is stored, not that it can be read; GetGameProgress may still return
    // nothing.
    return engine::PlayerPrefs::HasKey(ProgressKey(gameMode));
}

namespace {
// Pieces only ever turn by 90 degrees; anything else would draw and hit-test a skewed piece.
bool IsQuarterTurn(float degrees) {
    if (!std::isfinite(degrees)) return false;
    // The distance to the nearest whole quarter decides: 270 / 90 = 3 passes, 45 / 90 = 0.5 fails.
    // The tolerance of 0.001 quarters is 0.09 degrees, which leaves room for float rounding.
    const float quarters = degrees / 90.0f;
    return std::fabs(quarters - std::round(quarters)) < 1e-3f;
}

// A saved cell entry the board can read back: an entry without "-" becomes an empty cell; a
// filled cell of a colour this build does not know keeps its place in a known colour.
std::string RestorableCellEntry(const std::string& entry, const std::string& fallbackColour,
                                std::vector<std::string>& notes) {
    if (entry.find('-') == std::string::npos) {
        notes.push_back("a cell entry without \"-\" is left empty");
        return "True-";
    }
    const SavedCell cell = ParseSavedCell(entry);
    // An empty cell passes whatever follows its dash, since the colour is checked for filled cells
    // only.
    if (cell.isAvailable) return entry;
    if (IsColourTag(cell.spriteTag)) return entry;
    // The cell stays filled (the board is the game); only its unknown colour is replaced.
    notes.push_back("a block of unknown colour \"" + cell.spriteTag + "\" is shown as " +
                    fallbackColour);
    return "False-" + fallbackColour;
}
}  // namespace

std::vector<std::string> GameProgressTracker::MakeRestorable(ProgressData& data,
                                                             GameMode gameMode) {
    std::vector<std::string> notes;
    GamePlayUI* ui = GamePlayUI::InstanceIfExists();
    const GamePlaySettings& settings =
        ui && ui->gamePlaySettings ? *ui->gamePlaySettings : SharedSettings::GetGamePlaySettings();
    // The size comes from the settings of the mode being restored, not from the session's
    // currentModeSettings.
    const int n = BoardSideLength(GameSessionRules::ModeSettingsFor(settings, gameMode).boardSize);
    // The first configured colour serves only if it is a known tag itself, as an unknown one would
    // bring back the problem it is meant to solve. Otherwise the first entry of kColourTags is
    // used.
    const std::string fallbackColour =
        !settings.blockSpriteColorTags.empty() && IsColourTag(settings.blockSpriteColorTags.front())
            ? settings.blockSpriteColorTags.front()
            : std::string(kColourTags.front().tag);

    // The board: rows and cells beyond the mode's board are skipped, missing ones stay empty.
    if (static_cast<int>(data.gridData.size()) > n) {
        notes.push_back(std::to_string(data.gridData.size() - static_cast<std::size_t>(n)) +
                        " row(s) beyond the " + std::to_string(n) + "-row board skipped");
        data.gridData.resize(static_cast<std::size_t>(n));
    } else if (static_cast<int>(data.gridData.size()) < n) {
        // Missing rows are reported but not added, so gridData can leave here with fewer than n
        // rows and its reader has to accept that.
        notes.push_back("only " + std::to_string(data.gridData.size()) + " of " +
                        std::to_string(n) + " rows saved; the rest start empty");
    }
    bool longRow = false;
    for (auto& row : data.gridData) {
        auto entries = SplitSavedRow(row);
        if (static_cast<int>(entries.size()) > n) {
            // Remembered in a flag, so several long rows give one note instead of one each.
            longRow = true;
            entries.resize(static_cast<std::size_t>(n));
        }
        // The row is rebuilt with commas between entries and none at the end. A short row stays
        // short: 7 entries on a board 9 wide remain 7.
        std::string fixed;
        for (std::size_t c = 0; c < entries.size(); ++c) {
            if (c > 0) fixed += ',';
            fixed += RestorableCellEntry(entries[c], fallbackColour, notes);
        }
        row = std::move(fixed);
    }
    if (longRow) notes.push_back("cells beyond the board's columns skipped");

    // The tray: a slot whose piece this build cannot deal again is left empty.
    if (data.currentShapesInfo.size() >
        static_cast<std::size_t>(BlockShapesController::kSlotCount)) {
        notes.push_back("tray entries beyond its " +
                        std::to_string(BlockShapesController::kSlotCount) + " slots skipped");
        data.currentShapesInfo.resize(static_cast<std::size_t>(BlockShapesController::kSlotCount));
    }
    GamePlay* gp = GamePlay::InstanceIfExists();
    const BlockShapeTemplates& templates =
        gp && gp->blockShapeController && gp->blockShapeController->shapeTemplates
            ? *gp->blockShapeController->shapeTemplates
            : SharedSettings::GetBlockShapeTemplates();
    for (auto& s : data.currentShapesInfo) {
        if (s.shapeName.empty()) continue;  // an empty slot
        // The name must be in the list that the piece's own flag points to; one found only in the
        // other list counts as unknown. A template of that name is needed as well.
        const auto& catalogue =
            s.isAdvanceShape ? settings.advancedBlockShapesInfo : settings.standardBlockShapesInfo;
        bool known = false;
        for (const auto& e : catalogue) known = known || e.blockShape == s.shapeName;
        if (!known || !templates.Find(s.shapeName)) {
            notes.push_back("unknown piece \"" + s.shapeName + "\": its slot is left empty");
            // Overwritten in place rather than erased, so the pieces after it keep their slot
            // numbers.
            s = ShapeInfo(false, "", 0);
            continue;
        }
        if (!IsQuarterTurn(s.shapeRotation)) {
            // An angle of 100 gives 1.11 quarters, rounds to 1 and becomes 90. An angle of 45
            // gives 0.5, which std::round takes away from zero, so it becomes 90 too. A non-finite
            // angle has no nearest turn and becomes 0.
            const float snapped =
                std::isfinite(s.shapeRotation) ? std::round(s.shapeRotation / 90.0f) * 90.0f : 0;
            notes.push_back("piece rotation " + std::to_string(s.shapeRotation) +
                            " turned to the nearest quarter turn");
            s.shapeRotation = snapped;
        }
    }

    // Bombs: one that cannot stand on this board is dropped alone.
    const auto bombsBefore = data.allBombInfo.size();
    data.allBombInfo.erase(std::remove_if(data.allBombInfo.begin(), data.allBombInfo.end(),
                                          [n](const BombInfo& b) {
                                              // Valid positions run from 0 to n - 1, so on a board
                                              // of 9 a bomb in row 9 goes. A counter of 0 is still
                                              // accepted.
                                              return b.rowId < 0 || b.rowId >= n ||
                                                     b.columnId < 0 || b.columnId >= n ||
                                                     b.remainCounter < 0;
                                          }),
                           data.allBombInfo.end());
    if (data.allBombInfo.size() != bombsBefore)
        notes.push_back(std::to_string(bombsBefore - data.allBombInfo.size()) +
                        " bomb(s) off the board or with a negative counter dropped");

    // The list holds addresses, so the correction lands in the record itself. There is no upper
    // limit on these values.
    for (int* counter :
         {&data.score, &data.totalLinesCompleted, &data.remainingTimer, &data.totalShapesPlaced}) {
        if (*counter >= 0) continue;
        notes.push_back("a negative counter restored as 0");
        *counter = 0;
    }
    return notes;
}

std::optional<ProgressData> GameProgressTracker::GetGameProgress(GameMode gameMode) {
    const std::string key = ProgressKey(gameMode);
    if (!engine::PlayerPrefs::HasKey(key)) return std::nullopt;
    // A value that is not text (an int or a blob written by hand) reads as "" and fails below.
    const std::string text = engine::PlayerPrefs::GetString(key);
    std::string why;
    auto data = ProgressData::FromJson(text, &why);
    // A mode that is not resumed takes the same path as unreadable text: the parsed data is
    // dropped and the stored value moves to the backup key.
    if (data && (gameMode == GameMode::Level || gameMode == GameMode::Tutorial)) {
        data.reset();
        why = "this mode is never resumed";
    }
    if (data) {
        // What can be restored is; each part given up is logged once per start.
        for (const auto& note : MakeRestorable(*data, gameMode))
            engine::Log::Warn("Saved {} game: {}", ToString(gameMode), note);
        return data;
    }
    // Unreadable: keep the stored value as it is for diagnosis and start fresh; the player loses
    // only the broken game.
    engine::Log::Warn("Saved {} game cannot be resumed ({}); kept under \"{}\"", ToString(gameMode),
                      why, CorruptProgressKey(gameMode));
    // Moving frees the live key, so the next start finds no saved game instead of failing on the
    // same text again.
    engine::PlayerPrefs::MoveKey(key, CorruptProgressKey(gameMode));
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
                // A cell is written as its availability, a dash and the colour tag, the form
                // RestorableCellEntry expects. A filled cell with tag X followed by a null block
                // gives "False-X,True-".
                text += (b && !b->isAvailable) ? "False-" : "True-";
                if (b) text += b->assignedSpriteTag;
            }
            p.gridData.push_back(std::move(text));
        }
        if (gp->blockShapeController) {
            // An empty slot is written as a shape without a name, so the other pieces keep their
            // positions when the list is read back.
            for (const auto& s : gp->blockShapeController->GetCurrentShapesInfo())
                p.currentShapesInfo.push_back(s ? *s : ShapeInfo(false, "", 0));
            p.totalShapesPlaced = gp->blockShapeController->totalShapesPlaced;
        }
        // Bombs are collected in Blast only; for other modes the list stays as ProgressData
        // creates it.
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
    // Empty means that the game has ended or none has started, and a late call must not bring a
    // deleted record back.
    if (!currentProgressData) return;
    const GameMode mode = CurrentMode();
    // Checked here as well as at the placement event, because SaveProgressExplicitly schedules a
    // save without testing for Level or Tutorial.
    if (mode == GameMode::Level || mode == GameMode::Tutorial || !ModeSavesProgress()) return;
    currentProgressData = Snapshot();
    engine::PlayerPrefs::SetString(ProgressKey(mode), currentProgressData->ToJson());
}

void GameProgressTracker::SaveProgressExplicitly() {
    if (!ModeSavesProgress()) return;
    // The end-of-game sequence dropped the record before offering the rescue; a rescued game
    // goes on, so it gets a record again and is saved like any game in play.
    if (!currentProgressData) currentProgressData = ProgressData{};
    // The snapshot is taken two seconds later, or earlier at a flush, and holds whatever the
    // rescue has changed by then.
    Invoke("SaveProgress", kSaveAfterRescue);
}

void GameProgressTracker::FlushPendingSave() {
    if (!IsInvoking("SaveProgress")) return;
    // Cancelled before the direct call, so the same save does not run a second time when its delay
    // ends.
    CancelInvoke("SaveProgress");
    SaveProgress();
}

void GameProgressTracker::ClearProgressData() {
    // The waiting save is cancelled and the gate closed before the record is deleted; otherwise a
    // delayed call could write the finished game back.
    CancelInvoke("SaveProgress");
    currentProgressData.reset();
    DeleteProgress(CurrentMode());
}

void GameProgressTracker::UpdateGameModePlayedCount(GameMode gameMode) {
    // A missing key reads as 0, so the first play stores 1.
    const std::string key = kPlayedCountPrefix + ToString(gameMode);
    engine::PlayerPrefs::SetInt(key, engine::PlayerPrefs::GetInt(key, 0) + 1);
}

int GameProgressTracker::GetGameModePlayedCount(GameMode gameMode) const {
    return engine::PlayerPrefs::GetInt(kPlayedCountPrefix + ToString(gameMode), 0);
}

// Counts attempts, not only wins: the session asks for it after a loss and a win alike. Two losses
// and a win count 1, 2, 3; the win reports 3 and the count then returns to 0.
void GameProgressTracker::UpdateFreqToWinLevel(int levelNumber) {
    const std::string key = kFreqToWinPrefix + std::to_string(levelNumber);
    engine::PlayerPrefs::SetInt(key, engine::PlayerPrefs::GetInt(key, 0) + 1);
}

int GameProgressTracker::GetFreqToWinLevel(int levelNumber) const {
    return engine::PlayerPrefs::GetInt(kFreqToWinPrefix + std::to_string(levelNumber), 0);
}

void GameProgressTracker::ResetFreqToWinLevel(int levelNumber) {
    // Stores 0 rather than deleting the key; GetFreqToWinLevel returns 0 in both cases.
    engine::PlayerPrefs::SetInt(kFreqToWinPrefix + std::to_string(levelNumber), 0);
}

}  // namespace Orvane
