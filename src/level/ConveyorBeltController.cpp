// Laying, moving, clearing and pulsing the belts of a level.
#include "level/ConveyorBeltController.h"

#include "game/Block.h"
#include "game/BlockShape.h"
#include "game/BlockShapesController.h"
#include "game/GamePlay.h"
#include "game/GamePlayUI.h"
#include "level/CircularConveyorBelt.h"
#include "level/ConveyorMoverBlock.h"
#include "level/LinearConveyorBelt.h"
#include "level/TargetController.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "profile/AudioController.h"

#include <algorithm>

using Orvane::Block;
using Orvane::GamePlay;

// Counts a running move step however it ends (also when the board goes and stops it).
struct ConveyorMoveStepCount {
    int* count;
    bool armed = true;
    explicit ConveyorMoveStepCount(int* c) : count(c) { ++*count; }
    // Called by hand before the count is read, so that the step no longer counts itself. The
    // cleared flag keeps the destructor from subtracting a second time.
    void Release() {
        if (armed) --*count;
        armed = false;
    }
    ~ConveyorMoveStepCount() { Release(); }
    ConveyorMoveStepCount(const ConveyorMoveStepCount&) = delete;
    ConveyorMoveStepCount& operator=(const ConveyorMoveStepCount&) = delete;
};

namespace {

Orvane::BlockShapesController* Tray() {
    GamePlay* gp = GamePlay::InstanceIfExists();
    return gp ? gp->blockShapeController : nullptr;
}

// Belt objects go with the board's other objects when it is torn down.
template <class T>
T* MakeBelt(engine::Scene& scene, engine::Transform* parent, const char* name) {
    engine::GameObject* go = scene.CreateGameObject(name, parent);
    if (GamePlay* gp = GamePlay::InstanceIfExists()) gp->instantiatedGameObjects.emplace_back(go);
    return go->AddComponent<T>();
}

}  // namespace

void ConveyorBeltController::Awake() {
    // InvokeRepeating, IsInvoking and CancelInvoke find the method by this name, so the string has
    // to be the same in all of them.
    RegisterMethod("StartHighlightingConveyorBlocks", [this] { StartHighlightingConveyorBlocks(); });
}

void ConveyorBeltController::OnEnable() {
    Orvane::GamePlayUI::OnShapePlacedEvent.Add(this, [this] { GamePlayUI_OnShapePlacedEvent(); });
}

void ConveyorBeltController::OnDisable() {
    Orvane::GamePlayUI::OnShapePlacedEvent.Remove(this);
    // Besides the belts this stops running move steps, flights and the arrow pulse, so a disabled
    // controller has nothing left that would wake up later.
    ResetConveyorBelts();
}

// Starts from nothing: the old belts go before the new level is looked at, so a level without
// belts leaves the controller empty and inactive. The board must already exist, as its size
// decides which belts fit. m_layout is worked out from the same record as the spawned belts, which
// lets the look-ahead speak of the same level.
void ConveyorBeltController::SetConveyor(const Orvane::Level& level) {
    ResetConveyorBelts();
    GamePlay* gp = GamePlay::InstanceIfExists();
    if (!gp || !level.ConveyorBelts.enabled) return;
    const Orvane::ConveyorBelts& belts = level.ConveyorBelts;
    if (belts.CircularConveyor.enabled) SpawnCircularConveyor(belts.CircularConveyor);
    if (belts.LinearConveyor.enabled)
        for (const Orvane::ConveyorLocation& at : belts.LinearConveyor.Locations) SpawnLinearConveyor(at);
    if (belts.SingleBlockConveyor.enabled)
        for (const Orvane::BlockConveyors& one : belts.SingleBlockConveyor.blockConveyors)
            SpawnBlockConveyor(one);
    m_layout = Orvane::ConveyorLayout::Of(belts, gp->BoardSize());
    // Judged by the cells really laid, not by the enabled flags: a record whose belts all fail to
    // fit leaves the controller idle.
    m_active = !conveyorBlocks.empty();
    if (!m_active) return;
    SetArrowAlpha(kRestAlpha);
    // With the default timings the arrows pulse 1 s after the belts are laid and then every 3 s.
    if (!IsInvoking("StartHighlightingConveyorBlocks"))
        InvokeRepeating("StartHighlightingConveyorBlocks", m_Time, m_RepeatRate);
}

void ConveyorBeltController::SpawnCircularConveyor(const Orvane::CircularConveyor& loop) {
    auto* belt = MakeBelt<CircularConveyorBelt>(scene(), transform(), "CircularConveyorBelt");
    belt->SetConveyor(loop);
    circularConveyorBelt = belt;
    for (Block* cell : Orvane::BeltCells::Cells(belt->m_blockList)) conveyorBlocks.emplace_back(cell);
}

void ConveyorBeltController::SpawnLinearConveyor(const Orvane::ConveyorLocation& at) {
    auto* belt = MakeBelt<LinearConveyorBelt>(scene(), transform(), "LinearConveyorBelt");
    belt->SetConveyor(at);
    LinearConveyorHolder.emplace_back(belt);
    // A cell where two belts cross is entered once for each. That makes no difference to the
    // pulse, since the alpha is set to a value and not scaled.
    for (const auto* lane : {&belt->m_blockList1, &belt->m_blockList2})
        for (Block* cell : Orvane::BeltCells::Cells(*lane)) conveyorBlocks.emplace_back(cell);
}

void ConveyorBeltController::SpawnBlockConveyor(const Orvane::BlockConveyors& record) {
    BlockConveyor one;
    if (!one.SetBlockConveyor(record)) return;
    // Read before the next line moves the conveyor into the list.
    conveyorBlocks.push_back(one.conveyorBlock);
    BlockConveyors.push_back(std::move(one));
}

void ConveyorBeltController::ResetConveyorBelts() {
    StopAllCoroutines();
    // The stopped Flights routine does not reach its own last line, so the id is zeroed here. A
    // stale id would keep AddFlight from starting the routine again.
    m_flightRoutine = 0;
    // Flights cut short are finished at once, so that no picture is left hanging between two
    // cells.
    for (Flight& f : m_flights)
        if (engine::Transform* t = f.target.get()) {
            if (f.local) t->set_localPosition(f.to);
            else t->set_position(f.to);
        }
    m_flights.clear();
    CancelInvoke("StartHighlightingConveyorBlocks");
    m_active = false;
    circularConveyorBelt.reset();
    LinearConveyorHolder.clear();
    BlockConveyors.clear();
    completedRows.clear();
    completedColumns.clear();
    conveyorBlocks.clear();
    m_layout = {};
}

void ConveyorBeltController::GamePlayUI_OnShapePlacedEvent() {
    if (m_active) StartCoroutine(MoveConveyorBelt());
}

// One whole move step, run as its own coroutine for each placed piece, so steps can overlap. With
// pieces placed at 0 s and 0.5 s, the first step ends at 0.8 s, finds the count still at 1 and
// leaves; the second ends at 1.3 s, finds 0 and gives the board back.
engine::Routine ConveyorBeltController::MoveConveyorBelt() {
    ConveyorMoveStepCount running(&m_movesRunning);
    if (GamePlay* gp = GamePlay::InstanceIfExists()) gp->isBoardReady = false;
    if (auto* tray = Tray()) tray->DisableAllBlockShapeContainerInput();
    co_await engine::WaitForSeconds{kMoveWait};
    MoveBelts();
    co_await engine::WaitForSeconds{kCheckWait};
    // The three checks only add to the lists. Nothing is cleared until all of them have looked,
    // because a clear in between would empty cells the next check still has to see.
    CheckRowOrColoumClearForCircular();
    CheckRowOrColoumClearForLinear();
    CheckRowOrColoumClearForBlockCony();
    ClearBlocks();
    running.Release();
    // An overlapping step (a piece dropped meanwhile) hands the board back when it ends.
    if (m_movesRunning > 0) co_return;
    // Looked up again and not kept from the start, as the board may have gone during the waits.
    GamePlay* gp = GamePlay::InstanceIfExists();
    if (!gp) co_return;
    gp->isBoardReady = true;
    if (auto* tray = Tray()) {
        // A level out of moves keeps its tray locked for the out-of-moves check, a won one for
        // its finale.
        const auto* goals = TargetController::InstanceIfExists();
        const bool won = goals && goals->isAllTargetsCollected;
        if (!won && !(engine::Time::activeSceneName() == "LimitedMoves" && gp->maxMovesAllowed <= 0))
            tray->EnableAllBlockShapeContainerInput();
        // Asked even when the tray stays locked.
        tray->CheckAllShapesCanbePlaced();
    }
}

void ConveyorBeltController::StopPreviews() {
    // A piece held over the board previews cells that are about to change under it; the next
    // move of the finger previews the board as the belts leave it.
    if (auto* tray = Tray())
        for (auto& slot : tray->allShapeContainers)
            if (Orvane::BlockShape* shape = slot.blockShape) shape->StopHighlight();
    if (GamePlay* gp = GamePlay::InstanceIfExists()) gp->StopHighlight();
}

// The order counts where belts share cells: a single conveyor sees what the loop and the linear
// belts have just brought. ConveyorLayout::Shift follows the same order, loop, lanes, then two
// passes of singles, so a change here has to be made there too or the bot's look-ahead no longer
// matches the board.
void ConveyorBeltController::MoveBelts() {
    StopPreviews();
    if (CircularConveyorBelt* loop = circularConveyorBelt.get()) loop->MoveConveyor();
    for (const auto& ref : LinearConveyorHolder)
        if (LinearConveyorBelt* belt = ref.get()) belt->MoveConveyorBelt();
    for (BlockConveyor& one : BlockConveyors) one.SetHasMoved(false);
    // A second pass: a conveyor whose target the first pass emptied can push now.
    for (int pass = 0; pass < 2; ++pass)
        for (BlockConveyor& one : BlockConveyors) one.MoveBlock();
}

void ConveyorBeltController::CheckRowOrColoumClearForCircular() {
    if (CircularConveyorBelt* loop = circularConveyorBelt.get())
        loop->CheckForRowOrColoumClear(completedRows, completedColumns);
}

void ConveyorBeltController::CheckRowOrColoumClearForLinear() {
    for (const auto& ref : LinearConveyorHolder)
        if (LinearConveyorBelt* belt = ref.get()) belt->CheckRowOrColoumClear(completedRows, completedColumns);
}

void ConveyorBeltController::CheckRowOrColoumClearForBlockCony() {
    for (const BlockConveyor& one : BlockConveyors) one.CheckForRowOrColumClear(completedRows, completedColumns);
}

// Rows and columns are both listed before either is cleared, so a full row and a full column that
// cross both count. The lists are emptied even when there is no board, or the lines would be
// carried into the next step.
void ConveyorBeltController::ClearBlocks() {
    GamePlay* gp = GamePlay::InstanceIfExists();
    Orvane::AudioController* audio = Orvane::AudioController::InstanceIfExists();
    if (gp && !completedRows.empty()) {
        gp->ClearRows(completedRows);
        // Rows and columns are sounded apart: two rows and one column give one call with 2 and
        // another with 1.
        if (audio) audio->PlayLineBreakSound(static_cast<int>(completedRows.size()));
    }
    if (gp && !completedColumns.empty()) {
        gp->ClearColumns(completedColumns);
        if (audio) audio->PlayLineBreakSound(static_cast<int>(completedColumns.size()));
    }
    completedRows.clear();
    completedColumns.clear();
}

void ConveyorBeltController::StartHighlightingConveyorBlocks() {
    if (m_active) StartCoroutine(HighlightConveyor());
}

void ConveyorBeltController::SetArrowAlpha(float alpha) {
    // Refs to cells that are gone come back null and are skipped, as are cells without an arrow
    // image.
    for (const auto& ref : conveyorBlocks)
        if (Block* b = ref.get(); b && b->conveyorImage)
            b->conveyorImage->color = b->conveyorImage->color.WithAlpha(alpha);
}

engine::Routine ConveyorBeltController::HighlightConveyor() {
    SetArrowAlpha(1);
    co_await engine::WaitForSeconds{kHighlightTime};
    SetArrowAlpha(kRestAlpha);
}

std::vector<std::string> ConveyorBeltController::ArrowRows() const {
    std::vector<std::string> rows;
    const GamePlay* gp = GamePlay::InstanceIfExists();
    if (!m_active || !gp) return rows;
    const int n = gp->BoardSize();
    rows.assign(static_cast<std::size_t>(n), std::string(static_cast<std::size_t>(n), '.'));
    auto mark = [&](Orvane::BoardCell at, Orvane::ConveyorType type) {
        // Indexed by the enum's number, so the characters must stand in the order of ConveyorType:
        // right, left, up, down. The mask keeps the index within the four.
        static constexpr char kArrow[] = {'>', '<', '^', 'v'};
        if (at.row >= 0 && at.row < n && at.column >= 0 && at.column < n)
            rows[static_cast<std::size_t>(at.row)][static_cast<std::size_t>(at.column)] =
                kArrow[static_cast<int>(type) & 3];
    };
    // Later marks overwrite earlier ones: where belts cross, the last lane's arrow shows, and a
    // single conveyor's arrow wins over a lane's.
    for (const Orvane::ConveyorLane& lane : m_layout.lanes)
        for (std::size_t i = 0; i < lane.cells.size(); ++i) mark(lane.cells[i], lane.arrows[i]);
    for (const Orvane::SingleConveyor& one : m_layout.singles) mark(one.cell, one.type);
    return rows;
}

void ConveyorBeltController::AddFlight(engine::Transform* target, bool local, engine::Vector3 from,
                                       engine::Vector3 to) {
    if (!target) return;
    Flight flight{target, target, local, from, to, 0};
    // The target is put at its start right away. Flights waits a frame before its first step, and
    // until then the picture would be seen at its destination.
    if (local)
        target->set_localPosition(from);
    else
        target->set_position(from);
    // An object gets one entry at most; with two, both would write its position every frame.
    // Overwriting the entry also sets the elapsed time back to 0, so the new trip runs its full
    // length.
    bool replaced = false;
    for (Flight& f : m_flights)
        if (f.raw == target) {
            f = flight;
            replaced = true;
        }
    if (!replaced) m_flights.push_back(std::move(flight));
    // One routine drives all the flights, so it is started only when none is running. A flight
    // added while it runs is picked up on its next frame.
    if (!m_flightRoutine) m_flightRoutine = StartCoroutine(Flights());
}

engine::Routine ConveyorBeltController::Flights() {
    while (!m_flights.empty()) {
        co_await engine::NextFrame{};
        const float dt = engine::Time::deltaTime();
        // Each flight is advanced and, once finished, removed in the same pass. A flight whose
        // target has been destroyed is dropped without being touched.
        std::erase_if(m_flights, [dt](Flight& f) {
            engine::Transform* t = f.target.get();
            if (!t) return true;
            f.elapsed += dt;
            // The cap keeps a long frame from carrying the picture past its goal: with a flight
            // time of 0.15 s, 0.12 s elapsed plus a frame of 0.05 s gives about 1.13, cut to 1,
            // which also ends the flight.
            const float k = std::min(f.elapsed / ConveyorMoverBlock::kFlightTime, 1.0f);
            const engine::Vector3 at = f.from + (f.to - f.from) * k;
            if (f.local)
                t->set_localPosition(at);
            else
                t->set_position(at);
            return k >= 1;
        });
    }
    // Tells AddFlight that the next flight needs a new routine.
    m_flightRoutine = 0;
}
