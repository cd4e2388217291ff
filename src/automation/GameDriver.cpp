// The headless game driver: moves become pointer samples, the clock is the scene's tick clock.
#include "automation/GameDriver.h"
#include "automation/ObstacleState.h"
#include "automation/MoversState.h"
#include "automation/PowerUpsState.h"

#include "data/ColourTags.h"
#include "data/Enums.h"
#include "game/Block.h"
#include "game/BlockShape.h"
#include "game/BlockShapesController.h"
#include "game/GamePlay.h"
#include "game/GamePlayUI.h"
#include "game/ScoreManager.h"
#include "game/TimeModeProgresssBar.h"
#include "level/BalloonBomb.h"
#include "level/BlockerStick.h"
#include "level/BlockerStickSpwaner.h"
#include "level/BoardLetters.h"
#include "level/ConveyorBeltController.h"
#include "level/Bomb.h"
#include "level/IceBomb.h"
#include "level/Target.h"
#include "level/TargetController.h"
#include "platform/SaveHealth.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/LiveCounts.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/Application.h"
#include "platform/DateTime.h"
#include "platform/Device.h"
#include "platform/headless/HeadlessDevice.h"
#include "platform/headless/HeadlessLoop.h"
#include "economy/CurrencyManager.h"
#include "economy/DailyRewardManager.h"
#include "economy/HealthController.h"
#include "platform/KeyValueStore.h"
#include "profile/SessionManager.h"
#include "profile/ThemeManager.h"
#include "screens/ReviewAppScreen.h"
#include "screens/SelectRatingStars.h"
#include "screens/UIController.h"
#include "platform/Text.h"
#include "platform/headless/HeadlessServices.h"
#include "profile/LocalizationManager.h"
#include "screens/LevelSelectionScreen.h"
#include "screens/ScreenKeys.h"
#include "screens/UIController.h"
#include "services/AdManager.h"
#include "services/AnalyticsManager.h"
#include "services/LocalTestAdNetwork.h"
#include "tween/OVTweenComponent.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace Orvane::Automation {

namespace {

using Kind = engine::PointerSample::Kind;

// State asks the services for this many recent sounds and as many recent vibrations.
constexpr std::size_t kRecentFeedback = 8;

// The texts on screen by object name; a button's label goes by the button's name.
nlohmann::json ShownTexts(const engine::GameObject* canvas) {
    // Starts as an object, so a missing canvas reports {} rather than null.
    nlohmann::json texts = nlohmann::json::object();
    if (!canvas) return texts;
    for (const engine::Text* t : canvas->GetComponentsInChildren<engine::Text>()) {
        if (!t->enabled() || t->text().empty()) continue;
        const engine::GameObject* go = t->gameObject();
        std::string name = go->name;
        // A text object named "Label" takes its parent's name: a "Label" under "Play" is reported
        // as "Play". One without a parent keeps its own name.
        if (name == "Label" && go->transform()->parent())
            name = go->transform()->parent()->gameObject()->name;
        // The first text found under a name wins; later ones with the same name are dropped, not
        // joined.
        if (!texts.contains(name)) texts[name] = t->text();
    }
    return texts;
}

}  // namespace

GameDriver::GameDriver(engine::Scene& scene, const Scene::GameSceneRefs& refs, bool skipIdle)
    : m_scene(scene), m_refs(refs), m_skipIdle(skipIdle) {
    // Set before any frame is run, so every Step of this driver runs on the fixed clock.
    engine::headless::UseFixedClock(m_scene);
}

std::int64_t GameDriver::ticks() const { return m_scene.realTicks(); }

// The driver's unit of progress: queued input takes effect in the frame run here. Code that
// advances the scene some other way, as Wait does, has to add to m_frames itself.
void GameDriver::Step() {
    engine::headless::RunFrames(m_scene, 1);
    ++m_frames;
}

std::optional<std::string> GameDriver::Start(const std::string& mode, int level) {
    const auto parsed = EnumFromName<GameMode>(mode);
    // An unknown mode returns before the scene is touched and before a frame runs. An error from
    // StartGame, by contrast, is handed back only after the frame below.
    if (!parsed) return "unknown mode '" + mode + "'";
    auto error = Scene::StartGame(m_refs, *parsed, level);
    Step();
    return error;
}

// Only queues the sample; nothing reacts until the next Step. Samples queued without a Step
// between them arrive in the same frame, in order. `kind` must be the integer value of a
// PointerSample::Kind.
void GameDriver::Pointer(int kind, engine::Vector2 screen) {
    m_scene.input().QueuePointer({static_cast<Kind>(kind), screen});
}

engine::Vector2 GameDriver::CellWorld(int row, int col) const {
    GamePlay* gp = m_refs.gamePlay;
    // Without a GamePlay n is 0, and GridPoint then returns before it calls the lambda, so the
    // null pointer is never used there.
    const int n = gp ? gp->BoardSize() : 0;
    return GridPoint(n, row, col, [gp](int r, int c) -> engine::Vector2 {
        return gp->GetBlock(r, c)->transform()->position();
    });
}

// Takes the nearest real cell and moves on from it by whole grid steps. With n = 10, row -2 and
// col 11 clamp to cell (0, 9), then go two column steps on and two row steps back. `at` is only
// asked for cells on the board. The pitch is measured between the first cells, so the grid must be
// evenly spaced.
engine::Vector2 GameDriver::GridPoint(int n, int row, int col,
                                      const std::function<engine::Vector2(int, int)>& at) {
    if (n == 0) return {};
    const int r0 = std::clamp(row, 0, n - 1), c0 = std::clamp(col, 0, n - 1);
    engine::Vector2 p = at(r0, c0);
    // A single cell has no neighbour to measure a pitch from, so any row and column give that
    // cell's own position.
    if (n > 1) {
        // Beyond the edge, continue the grid's pitch so a drop can miss the board on purpose.
        const engine::Vector2 stepCol = at(0, 1) - at(0, 0);
        const engine::Vector2 stepRow = at(1, 0) - at(0, 0);
        p += stepCol * static_cast<float>(col - c0) + stepRow * static_cast<float>(row - r0);
    }
    return p;
}

// True means that a piece was picked up and let go, not that the board accepted it; a caller who
// needs that has to compare State before and after.
bool GameDriver::Drag(int slot, int row, int col) {
    if (!Hold(slot, row, col)) return false;
    Release();
    return true;
}

// Waits in two stages: up to 3 frames for the slot's piece to have blocks, then up to 120 for it
// to stop moving. It therefore runs frames, and the scene may have changed when it returns. Null
// means a bad slot number, an empty slot, a piece still without blocks, or one that vanished
// during the wait.
BlockShape* GameDriver::RestingPiece(int slot) {
    BlockShapesController* tray = m_refs.blockShapesController;
    if (!tray || slot < 0 || slot >= static_cast<int>(tray->allShapeContainers.size())) return nullptr;
    // Reads the slot afresh at each call, because a Step in the loop below may put another piece
    // there or take it away.
    auto pieceIn = [&]() { return tray->allShapeContainers[static_cast<std::size_t>(slot)].blockShape; };
    // A piece dealt this frame lays out its blocks when it starts.
    for (int i = 0; i < 3 && pieceIn() && pieceIn()->activeBlocks.empty(); ++i) Step();
    BlockShape* piece = pieceIn();
    if (!piece || piece->activeBlocks.empty()) return nullptr;
    // Each Step may remove the piece, so it is followed through a Ref that is tested again before
    // its blocks are read.
    engine::Ref<BlockShape> alive(piece);
    auto firstBlockWorld = [&]() -> engine::Vector2 {
        return alive->activeBlocks.front()->transform()->position();
    };
    // A freshly dealt piece slides into its slot: press it once it has come to rest, as a
    // player aiming at it would.
    for (int i = 0; i < 120 && alive; ++i) {
        // Rest is judged by the first block moving less than 0.01 between two frames, so even a
        // still piece costs one frame. A piece that is still sliding after 120 frames is returned
        // all the same.
        const engine::Vector2 before = firstBlockWorld();
        Step();
        if (!alive || (firstBlockWorld() - before).magnitude() < 0.01f) break;
    }
    return alive.get();
}

// Taps the piece in place: press and release fall on the same point, a frame apart, so the gesture
// does not become a drag. True says the tap was sent; whether the piece turned depends on the mode
// and shows in State's "rotation".
bool GameDriver::Turn(int slot) {
    // There is one pointer, so a piece still held is dropped where it is before a new press
    // starts.
    if (m_holding) Release();
    m_dragging = true;  // the press and release are one gesture: no idle skipping inside it
    BlockShape* piece = RestingPiece(slot);
    if (!piece) {
        m_dragging = false;
        return false;
    }
    engine::Vector2 world = piece->transform()->position();
    // The transform's position is the pivot, which need not be the middle; the rectangle's centre
    // is preferred where there is one.
    if (auto* rt = piece->rectTransform()) world = rt->worldRect().center();
    const engine::Vector2 screen = m_scene.WorldToScreenPoint(world);
    Pointer(static_cast<int>(Kind::Down), screen);
    Step();
    Pointer(static_cast<int>(Kind::Up), screen);
    Step();
    // Must be cleared before the loop below: Busy counts a running gesture, so the loop would
    // otherwise always use up its 120 frames.
    m_dragging = false;
    // The quarter turn and the return to the slot are tweens: let them finish.
    for (int i = 0; i < 120 && Busy(); ++i) Step();
    return true;
}

// Picks a piece up and leaves it hanging over the cell until Release. On success m_dragging stays
// set, so Busy holds for any Wait in between; each failing path clears it again.
bool GameDriver::Hold(int slot, int row, int col) {
    if (m_holding) Release();
    m_dragging = true;
    // While a tutorial is active its own pieces are the ones to hold, and the normal tray is not
    // tried even if that fails.
    if (Tutorial::GamePlayUI* tutorial = ActiveTutorial()) {
        if (HoldTutorialPiece(*tutorial, slot, row, col)) return true;
        m_dragging = false;
        return false;
    }
    BlockShape* piece = RestingPiece(slot);
    if (!piece) {
        m_dragging = false;
        return false;
    }
    engine::Ref<BlockShape> alive(piece);
    auto firstBlockWorld = [alive]() -> engine::Vector2 {
        return alive->activeBlocks.front()->transform()->position();
    };
    // Aim the finger where the lifted piece holds its first block over the target (the grid
    // continues past the board's edge).
    const engine::Vector2 target = CellWorld(row, col);
    // Stays the plain target when there is no board; the correction loop in AimAndHold then has to
    // make up the whole offset.
    engine::Vector2 aim = target;
    if (m_refs.gamePlay && m_refs.gamePlay->BoardSize() > 0) {
        const Block* origin = m_refs.gamePlay->GetBlock(0, 0);
        // The offset between finger and first block is taken at cell (0, 0) and applied to the
        // target: if the finger belongs 80 units below that cell, it goes 80 below the target too.
        // This also serves targets off the board, where there is no Block to ask about.
        aim = target - (CellWorld(0, 0) - alive->PointerPositionFor(*origin));
    }
    AimAndHold([alive] { return static_cast<bool>(alive); }, firstBlockWorld, target, aim);
    return true;
}

// Presses on the first block, jumps to `aim`, then steers by feedback: each frame it measures how
// far the first block is from `target` and moves the pointer by that much. `aim` is thus only a
// first guess, and a good one saves frames. The piece is seen only through the two callbacks.
void GameDriver::AimAndHold(const std::function<bool()>& alive,
                            const std::function<engine::Vector2()>& firstBlockWorld,
                            engine::Vector2 target, engine::Vector2 aim) {
    // Screen pixels per world unit, for turning an error in world units into pointer movement; 1
    // when the scale factor is not positive.
    const float k = m_scene.screen().scaleFactor > 0 ? m_scene.screen().scaleFactor : 1;
    engine::Vector2 pointer = m_scene.WorldToScreenPoint(firstBlockWorld());
    // The press and the move to the aim arrive in one frame, as a quick finger's would. Then
    // correct by what the piece actually shows.
    Pointer(static_cast<int>(Kind::Down), pointer);
    const engine::Vector2 next = m_scene.WorldToScreenPoint(aim);
    // The detour of 24 pixels and the move back to the aim are queued in the same frame, so it
    // costs no extra frame.
    if ((next - pointer).magnitude() < 12) {  // too close to start a drag: leave first
        pointer.y -= 24;
        Pointer(static_cast<int>(Kind::Move), pointer);
    }
    pointer = next;
    Pointer(static_cast<int>(Kind::Move), pointer);
    Step();
    // `alive` is tested before each measurement, since the Step before may have removed the piece.
    // The loop ends within half a unit of the target or after 60 corrections.
    for (int i = 0; i < 60 && alive(); ++i) {
        const engine::Vector2 error = target - firstBlockWorld();
        if (error.magnitude() < 0.5f) break;
        // Screen y runs against world y, hence the minus sign: with k = 2 an error of (3, -1)
        // moves the pointer by (6, 2).
        pointer += engine::Vector2{error.x * k, -error.y * k};
        Pointer(static_cast<int>(Kind::Move), pointer);
        Step();
    }
    // Set however the loop ended, because the press is still down and needs a Release.
    m_holding = true;
    m_heldPointer = pointer;
}

bool GameDriver::Release() {
    if (!m_holding) return false;
    // Lifts at the last pointer position, so the piece drops where Hold left it.
    Pointer(static_cast<int>(Kind::Up), m_heldPointer);
    Step();
    m_holding = false;
    // Cleared only after the frame that handles the release, so the gesture counts as busy to its
    // very end.
    m_dragging = false;
    return true;
}

// Press and release go to the centre of the named object, one frame each. True means the object
// was found, not that it reacted.
bool GameDriver::Tap(const std::string& name) {
    engine::GameObject* go = m_scene.Find(name);
    if (!go) return false;
    engine::Vector2 world = go->transform()->position();
    if (auto* rt = go->rectTransform()) world = rt->worldRect().center();
    const engine::Vector2 screen = m_scene.WorldToScreenPoint(world);
    Pointer(static_cast<int>(Kind::Down), screen);
    Step();
    Pointer(static_cast<int>(Kind::Up), screen);
    Step();
    return true;
}

void GameDriver::Back() {
    m_scene.input().QueueKeyDown(engine::KeyCode::Escape);
    Step();
}

// Wait passes this test to the loop. The flag is needed beside the tween check because a held
// piece may hang still with no tween playing.
bool GameDriver::Busy() const {
    return m_dragging || UITween::OVTweenComponent::AnyPlaying(m_scene);
}

void GameDriver::Wait(double seconds) {
    // Advance runs the frames itself, so its return value is added here instead of counting in
    // Step.
    m_frames += engine::headless::Advance(m_scene, seconds, [this] { return Busy(); }, m_skipIdle);
}

// Runs the game until the next move can be made: no coroutine waiting for a frame, no obstacle
// moving, and either a piece with blocks in the tray or the end of the game on screen. After 600
// rounds it returns anyway, so a caller cannot take a ready tray for granted.
void GameDriver::Settle() {
    auto trayHasPiece = [this] {
        if (!m_refs.blockShapesController) return false;
        for (const auto& slot : m_refs.blockShapesController->allShapeContainers)
            if (slot.blockShape && !slot.blockShape->activeBlocks.empty()) return true;
        return false;
    };
    // A finished game may never deal again; without this test the loop would run to its limit.
    auto ended = [this] {
        return m_refs.gamePlayUI && m_refs.gamePlayUI->IsRescueOrGameOverShown();
    };
    // Belts moving after a drop change the board the next move is planned on.
    auto obstaclesMoving = [] {
        // The hook may be unset, which counts as nothing moving.
        return BlockShapesController::isObstacleMoving && BlockShapesController::isObstacleMoving();
    };
    for (int i = 0; i < 600; ++i) {
        if (!m_scene.scheduler().HasFrameWaiters() && !obstaclesMoving() && (trayHasPiece() || ended()))
            return;
        // Frame waiters need just one more frame; anything else waits on time, so the clock
        // advances in slices of 0.05 s, 30 s at most over the 600 rounds.
        if (m_scene.scheduler().HasFrameWaiters())
            Step();
        else
            Wait(0.05);
    }
}

// Sets the device's date and time, which State reports as "clock"; ticks() reads the scene's
// separate clock. Only the headless device allows it. The result is empty on success, and a text
// that does not parse leaves the clock as it was.
std::optional<std::string> GameDriver::SetClock(const std::string& iso) {
    auto* device = dynamic_cast<engine::headless::HeadlessDevice*>(&engine::Device::Current());
    if (!device) return std::string("this device's clock cannot be set");
    const auto when = engine::DateTime::ParseIso(iso);
    if (!when) return "'" + iso + "' is not a local time of the form YYYY-MM-DDTHH:MM:SS";
    device->SetNow(*when);
    return std::nullopt;
}

std::optional<std::string> GameDriver::MoveClock(double seconds) {
    auto* device = dynamic_cast<engine::headless::HeadlessDevice*>(&engine::Device::Current());
    if (!device) return std::string("this device's clock cannot be moved");
    device->MoveClock(seconds);
    return std::nullopt;
}

// The clock moves between pause and resume, so whatever runs on resume already sees the time spent
// away. On a device whose clock cannot be moved the pause and resume still happen, with no time
// between them.
void GameDriver::PauseApp(double seconds) {
    engine::Application::SetPaused(true);
    MoveClock(seconds);
    engine::Application::SetPaused(false);
    Step();
}

// Writes whole numbers and strings; other JSON kinds, such as fractions, booleans and null, write
// nothing. Numbers are held to the int range: 3000000000 is stored as 2147483647.
void GameDriver::WriteStored(const std::string& key, const nlohmann::json& value) {
    if (value.is_number_integer()) {
        const auto v = value.get<long long>();
        engine::PlayerPrefs::SetInt(key, static_cast<int>(std::clamp<long long>(v, INT32_MIN, INT32_MAX)));
    } else if (value.is_string()) {
        engine::PlayerPrefs::SetString(key, value.get<std::string>());
    }
}

void GameDriver::Store(const std::string& key, const nlohmann::json& value) {
    // The write comes first because the managers below load from the store.
    WriteStored(key, value);
    // The managers read again, as at a start with this value on disk.
    if (CurrencyManager* currency = CurrencyManager::InstanceIfExists()) currency->Initialise();
    // rfind from position 0 is a prefix test, so lives are reloaded only for keys that begin with
    // "currentEnergy", while the currency is read again for any key.
    if (HealthController* health = HealthController::InstanceIfExists();
        health && key.rfind("currentEnergy", 0) == 0) {
        health->Load();
        health->UpdateEnergy();
        health->UpdateEnergyTimer();
    }
}

// Runs each frame in full, even where Wait would be allowed to skip idle time. Zero or less runs
// none.
void GameDriver::Frames(long frames) {
    for (long i = 0; i < frames; ++i) Step();
}

// Builds a snapshot without running a frame, so it shows the scene as of the last Step. Values
// that do not apply are mostly null, so scripts can rely on the key; "review" is left out when its
// screen is missing.
nlohmann::json GameDriver::State() const {
    using nlohmann::json;
    json s;
    const GamePlayUI* ui = m_refs.gamePlayUI;
    const GamePlay* gp = m_refs.gamePlay;
    // Without a UI the mode counts as Classic, which also decides whose best score is read below.
    const GameMode mode = ui ? ui->currentGameMode : GameMode::Classic;
    s["mode"] = EnumName(mode);
    s["level"] = mode == GameMode::Level && ui ? json(ui->level) : json(nullptr);
    s["score"] = m_refs.scoreManager ? m_refs.scoreManager->GetScore() : 0;
    s["bestScore"] = ScoreManager::GetStoredBestScore(mode);
    const int moves = gp ? gp->NumberOfMoves() : 0;
    s["moves"] = moves;
    // The session already counts maxMovesAllowed down with every placement.
    s["movesLeft"] = mode == GameMode::Level && gp ? json(std::max(0, gp->maxMovesAllowed)) : json(nullptr);

    json board = json::array();
    if (gp) {
        for (const auto& row : gp->allRows) {
            std::string line;
            for (const Block* b : row) line += b ? BoardLetters::ForCell(*b) : "?";
            board.push_back(line);
        }
    }
    s["board"] = board;

    json goals = json::array();
    if (mode == GameMode::Level && m_refs.targetController)
        for (const auto& ref : m_refs.targetController->AllTargets())
            if (const ::Target* t = ref.get())
                goals.push_back({{"type", EnumName(t->goalType)}, {"remaining", t->target}});
    s["goals"] = goals;

    json bombs = json::array();
    if (gp) {
        for (const auto& row : gp->allRows) {
            for (const Block* b : row) {
                if (!b) continue;
                auto add = [&](const char* kind, int counter) {
                    bombs.push_back({{"row", b->RowId}, {"col", b->ColumnId}, {"kind", kind},
                                     {"counter", counter}});
                };
                // The three tests are independent, so a cell carrying more than one kind gives an
                // entry for each.
                if (const ::Bomb* t = b->thisTimeBomb.get()) add("Bomb", t->remainingCounter);
                if (const ::BalloonBomb* t = b->thisBalloonBomb.get())
                    add("BalloonBomb", t->remainingCounter);
                if (const ::IceBomb* t = b->thisIceBomb.get()) add("IceBomb", t->remainingCounter);
            }
        }
    }
    s["bombs"] = bombs;

    json sticks = json::array();
    if (const auto* spawner = ::BlockerStickSpwaner::InstanceIfExists())
        for (const auto* list : {&spawner->verticalBlockerSticks, &spawner->horizontalBlockerSticks})
            for (const auto& ref : *list)
                if (const ::BlockerStick* st = ref.get())
                    sticks.push_back({{"row", st->cellRow}, {"col", st->cellColumn},
                                      {"vertical", st->vertical}});
    s["sticks"] = sticks;
    const auto* belts = ::ConveyorBeltController::InstanceIfExists();
    s["conveyors"] = belts ? json(belts->ArrowRows()) : json::array();
    s["counters"] = ObstacleCountersState();

    json tray = json::array();
    if (m_refs.blockShapesController) {
        for (const auto& slot : m_refs.blockShapesController->allShapeContainers) {
            const BlockShape* p = slot.blockShape;
            if (!p) {
                // Empty slots keep their place as null, so an index in "tray" is the slot number
                // that Drag and Turn take.
                tray.push_back(nullptr);
                continue;
            }
            // Brings the angle to 0-359: -90 stays -90 after the remainder and becomes 270, while
            // 450 becomes 90.
            int degrees = static_cast<int>(std::lround(p->GetRotation())) % 360;
            if (degrees < 0) degrees += 360;
            engine::Vector2 world = p->transform()->position();
            // The same point that Turn presses, in screen pixels.
            if (auto* rt = p->rectTransform()) world = rt->worldRect().center();
            const engine::Vector2 at = m_scene.WorldToScreenPoint(world);
            tray.push_back({{"at", {std::lround(at.x), std::lround(at.y)}},
                            {"type", EnumName(p->GetBlockShapeType())},
                            {"colour", p->spriteTag},
                            {"rotation", degrees},
                            {"gray", p->isGray}});
        }
    }
    while (tray.size() < 3) tray.push_back(nullptr);
    s["tray"] = tray;
    s["tutorial"] = TutorialState();

    s["timer"] = mode == GameMode::Timed && m_refs.timeModeProgresssBar
                     ? json(m_refs.timeModeProgresssBar->GetRemainingTimer())
                     : json(nullptr);

    json screens = json::array();
    json popups = json::array();
    bool over = false;
    if (const UIController* controller = m_refs.ui) {
        for (const auto& name : controller->screenStack) {
            screens.push_back(name);
            if (name == UIController::kGameOver || name == UIController::kRescueGame) over = true;
        }
        for (const auto& name : controller->orderedPopupStack) popups.push_back(name);
    }
    // The reason is reported only with a game over or rescue screen on the stack, since the field
    // alone does not tell whether the game has ended.
    s["gameOver"] = over && ui ? json(EnumName(ui->currentGameOverReason)) : json(nullptr);
    s["won"] = ui && ui->isGameWon;
    s["screens"] = screens;
    s["progressSaved"] = !engine::SaveHealth::failing();
    json live = json::object();
    const engine::LiveCounts::Snapshot counts = engine::LiveCounts::Now();
    for (std::size_t i = 0; i < counts.size(); ++i)
        live[std::string(engine::LiveCounts::Name(engine::LiveCounts::KindAt(i)))] = counts[i];
    s["live"] = live;

    // The economy, read from its managers (the stored values when a manager is absent).
    CurrencyManager* currency = CurrencyManager::InstanceIfExists();
    s["coins"] = currency ? currency->GetCurrentCoinsBalance()
                          : engine::PlayerPrefs::GetInt(CurrencyManager::kBalanceKey);
    // Unlike the coins, the stock has no stored fallback here and reads 0 without a manager.
    s["stock"] = {{"rotate", currency ? currency->currentRotatePowerUp : 0},
                  {"singleBlock", currency ? currency->currentSingleBlockPowerUp : 0},
                  {"bomb", currency ? currency->currentBombPowerUp : 0}};
    s["powerUps"] = PowerUpsState();
    s["movers"] = MoversState();
    HealthController* health = HealthController::InstanceIfExists();
    s["lives"] = health ? health->GetCurrentHealth()
                        : engine::PlayerPrefs::GetInt(HealthController::kEnergyKey);
    s["livesTimer"] = health ? health->GetCurrentTime() : std::string("full");
    s["dailyRewardDay"] = DailyRewardManager::LastRewardDay();
    DailyRewardManager* daily = DailyRewardManager::InstanceIfExists();
    s["dailyRewardAvailable"] = daily && daily->isDailyRewardAvailable;
    s["sessions"] = engine::PlayerPrefs::GetInt(SessionManager::kSessionCountKey);
    s["clock"] = engine::Device::Current().Now().ToIsoString();
    // The review screen's rating and its halves (1 filled), and the pages the device opened.
    if (m_refs.ui && m_refs.ui->reviewScreen) {
        if (auto* review = m_refs.ui->reviewScreen->GetComponent<ReviewAppScreen>()) {
            std::string halves;
            if (review->stars)
                for (std::size_t i = 0; i < review->stars->allStars.size(); ++i)
                    halves += review->stars->IsFilled(static_cast<int>(i)) ? '1' : '0';
            s["review"] = {{"rating", review->currentRating}, {"stars", halves}};
        }
    }
    json urls = json::array();
    // Only a recording device keeps its calls; on any other the list stays empty.
    if (auto* device = dynamic_cast<const engine::RecordingDevice*>(&engine::Device::Current()))
        for (const auto& call : device->CallsOf("url"))
            if (!call.args.empty()) urls.push_back(call.args[0]);
    s["urls"] = urls;
    ThemeManager* theme = ThemeManager::InstanceIfExists();
    s["theme"] = theme ? json(theme->GetCurrentThemeName()) : json(nullptr);

    const auto* localization = Localization::LocalizationManager::InstanceIfExists();
    s["language"] = localization && localization->hasInitialised && localization->currentLanaguage
                        ? json(localization->currentLanaguage->languageCode)
                        : json(nullptr);
    s["texts"] = ShownTexts(m_refs.canvas);
    s["sounds"] = m_services ? json(m_services->RecentSounds(kRecentFeedback)) : json(nullptr);
    s["vibrations"] =
        m_services ? json(m_services->RecentVibrations(kRecentFeedback)) : json(nullptr);
    json tips = json::array();
    if (ui)
        for (const auto& tip : const_cast<GamePlayUI*>(ui)->links().tipsShown) tips.push_back(tip);
    s["tips"] = tips;
    // The last analytics events, oldest first, without their time: {"event", "params"}.
    json reports = json::array();
    // Parsing is told not to throw, so one malformed line cannot abort the whole snapshot.
    if (const auto* analytics = ::AnalyticsManager::InstanceIfExists())
        for (const auto& line : analytics->recentEvents())
            reports.push_back(json::parse(line, nullptr, false));
    s["reports"] = reports;
    // The ad facade: the adapter, the consent answer, what is loaded and what was shown.
    if (auto* ads = Ads::AdManager::InstanceIfExists()) {
        s["ads"] = {{"adapter", ads->adComponentType.empty() ? json(nullptr) : json(ads->adComponentType)},
                    {"consentVerified", ads->consentVerified},
                    {"consentAllowed", ads->consentAllowed},
                    {"rewardedAvailable", ads->IsRewardedAvailable()},
                    {"interstitialAvailable", ads->IsInterstitialAvailable()},
                    {"interstitialsShown", ads->interstitialsShown},
                    {"rewardedShown", ads->rewardedShown}};
        // The local test network's full-screen house ad, and whether its close button is up.
        const auto* house = dynamic_cast<const Ads::LocalTestAdNetwork*>(ads->adBehaviour);
        // Null means another adapter is in use; false means the local one is there but shows no
        // ad.
        s["ads"]["houseAd"] = house ? json(house->showing()) : json(nullptr);
        s["ads"]["houseAdClose"] = house ? json(house->closeButtonShown()) : json(nullptr);
    } else {
        s["ads"] = nullptr;
    }
    s["popups"] = popups;
    // The level map's page, and how often the program was sent to the background (quit dialog).
    const LevelSelectionScreen* map =
        m_refs.ui && m_refs.ui->levelSelectionScreen
            ? m_refs.ui->levelSelectionScreen->GetComponent<LevelSelectionScreen>()
            : nullptr;
    s["levelMap"] = map ? json{{"page", map->currentPage}, {"pages", map->totalPages}} : json(nullptr);
    s["currentLevel"] = engine::PlayerPrefs::GetInt(ScreenKeys::kCurrentLevel, 0);
    // Counts the recorded calls, so it grows over the run and is not a yes or no.
    s["toBackground"] = m_services ? m_services->device.CallsOf("background").size() : 0;
    return s;
}

}  // namespace Orvane::Automation
