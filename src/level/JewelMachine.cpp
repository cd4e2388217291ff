// One jewel machine's column: first fill, gravity and refills.
#include "level/JewelMachine.h"

#include "game/Block.h"
#include "game/GamePlay.h"
#include "level/JewelMachineController.h"
#include "level/JewelMoverBlock.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "profile/InputManager.h"

using Orvane::Block;
using Orvane::GamePlay;

// Counts a sequence as running for as long as its frame lives (also when it is stopped). Not in
// an anonymous namespace: it lives in coroutine frames.
struct JewelMachineRunning {
    // Points at the owning machine's m_running, which IsMoving reads.
    int* count;
    explicit JewelMachineRunning(int* c) : count(c) { ++*count; }
    ~JewelMachineRunning() { --*count; }
    // A copy would lower the count twice for one raise, so copying is ruled out.
    JewelMachineRunning(const JewelMachineRunning&) = delete;
    JewelMachineRunning& operator=(const JewelMachineRunning&) = delete;
};

// An index out of range and a cell that no longer exists both give null, so callers test only the
// pointer.
Block* JewelMachine::CellAt(int i) const {
    return i >= 0 && i < static_cast<int>(m_blocks.size()) ? m_blocks[static_cast<std::size_t>(i)].get() : nullptr;
}

JewelMoverBlock* JewelMachine::MoverAt(int i) const {
    return i >= 0 && i < static_cast<int>(m_movers.size()) ? m_movers[static_cast<std::size_t>(i)].get() : nullptr;
}

void JewelMachine::Initialize(int _coloumId, int machineTarget, int _jewelCounter) {
    coloumId = _coloumId;
    m_jewelCounter = _jewelCounter;
    GamePlay* gp = GamePlay::InstanceIfExists();
    // On a bad column the machine keeps no cells or movers, and the loops over m_blocks then do
    // nothing.
    if (!gp || coloumId < 0 || coloumId >= static_cast<int>(gp->allColumns.size())) return;
    // The machine cell leaves the board's column: the column completes, for line clears too,
    // without it.
    auto& column = gp->allColumns[static_cast<std::size_t>(coloumId)];
    if (column.empty() || !column.front()) return;
    // Read before the machine cell leaves the column; every new jewel and block starts its flight
    // from this point.
    m_machinePosition = column.front()->transform()->position();
    column.erase(column.begin());
    // Copied after the erase, so index 0 is the cell just below the machine. A column of 9 cells
    // leaves indices 0 to 8 less one: 0 to 7, with 7 at the bottom.
    m_blocks.assign(column.begin(), column.end());
    StartMachine(machineTarget);
}

void JewelMachine::StartMachine(int gemsTarget) {
    SpawnMoverBlock();
    InitializeMoverBlock(gemsTarget);
    StartCoroutine(PlaceMoverBlockOnBlocks());
}

// Builds one mover for each cell at the same index. A failed spawn still adds a null entry,
// because CellAt(i) and MoverAt(i) must keep speaking of the same place.
void JewelMachine::SpawnMoverBlock() {
    GamePlay* gp = GamePlay::InstanceIfExists();
    m_movers.clear();
    for (const auto& ref : m_blocks) {
        Block* cell = ref.get();
        engine::GameObject* go =
            cell && gp ? scene().Instantiate(moverTemplate, gp->instantiatedGameObjectsParent) : nullptr;
        JewelMoverBlock* mover = go ? go->GetComponent<JewelMoverBlock>() : nullptr;
        if (mover) {
            gp->instantiatedGameObjects.emplace_back(go);
            mover->jewelTemplate = jewelTemplate;
            mover->SetReferenceBlock(*cell);
            go->SetActive(true);
        }
        m_movers.emplace_back(mover);
    }
}

// Only loads the movers; PlaceMoverBlockOnBlocks launches them later. Jewels are dealt first, and
// the second loop gives a plain block to each empty cell whose mover is still idle.
void JewelMachine::InitializeMoverBlock(int gemsTarget) {
    const int count = static_cast<int>(m_blocks.size());
    // The bottom cell never starts with a jewel; a pick of a taken cell is lost.
    for (int i = 0; i < gemsTarget && count > 1; ++i) {
        const int at = engine::Random::Range(0, count - 1);
        Block* cell = CellAt(at);
        JewelMoverBlock* mover = MoverAt(at);
        if (cell && mover && cell->IsEmpty() && mover->IsIdle()) mover->PlaceJewel(m_jewelCounter, m_machinePosition);
    }
    for (int i = 0; i < count; ++i) {
        Block* cell = CellAt(i);
        JewelMoverBlock* mover = MoverAt(i);
        if (cell && mover && cell->IsEmpty() && mover->IsIdle()) mover->PlaceBlock(m_machinePosition);
    }
}

engine::Routine JewelMachine::PlaceMoverBlockOnBlocks() {
    // Held from before the first wait, so the machine counts as moving although nothing flies yet.
    JewelMachineRunning running(&m_running);
    co_await engine::WaitForSeconds{kFirstFillWait};
    auto* input = Orvane::InputManager::InstanceIfExists();
    if (input) input->DisableTouch();
    // Goes from the bottom up with 0.1 seconds between launches, so 8 free cells take 0.8 seconds
    // to launch.
    for (int i = static_cast<int>(m_blocks.size()) - 1; i >= 0; --i) {
        Block* cell = CellAt(i);
        JewelMoverBlock* mover = MoverAt(i);
        if (!cell || !mover) continue;
        // A piece dropped before the first fill took the cell: the content meant for it is
        // dropped too, or the loaded mover would keep the machine busy for good.
        if (cell->isFilled || !cell->isAvailable) {
            mover->Unload();
            continue;
        }
        mover->SetDestination(*cell);
        mover->Fly();
        co_await engine::WaitForSeconds{kFirstFillStep};
    }
    // Fetched again, since the manager may have gone during the waits.
    input = Orvane::InputManager::InstanceIfExists();
    if (input) input->EnableTouch();
    // Set once the last mover is launched, not landed; IsMoving still reports a mover that is in
    // the air.
    if (auto* controller = JewelMachineController::InstanceIfExists())
        controller->isJewelMachineHasInitialized = true;
}

// Adds at most one per index: the cell's jewel or, failing that, the one its mover carries. A
// jewel in flight is thus counted at the index of its mover, not at its destination, and new
// jewels count towards the limit before they land.
int JewelMachine::GetPresentGemCount() const {
    int gems = 0;
    for (int i = 0; i < static_cast<int>(m_blocks.size()); ++i) {
        const Block* cell = CellAt(i);
        const JewelMoverBlock* mover = MoverAt(i);
        if (cell && cell->hasJewel)
            ++gems;
        else if (mover && mover->m_hasJewel)
            ++gems;
    }
    return gems;
}

int JewelMachine::GetEmptyBlockIndex() const {
    for (int i = static_cast<int>(m_blocks.size()) - 1; i >= 0; --i) {
        const Block* cell = CellAt(i);
        const JewelMoverBlock* mover = MoverAt(i);
        if (cell && cell->IsEmpty() && mover && mover->IsIdle()) return i;
    }
    return -1;
}

// Looks upwards from the gap. Given -1 for no gap, the loop never starts and the answer is -1 too.
int JewelMachine::GetFilledBlockAfterEmpty(int emptyBlockIndex) const {
    for (int i = emptyBlockIndex - 1; i >= 0; --i)
        if (const Block* cell = CellAt(i); cell && cell->IsPlaced()) return i;
    return -1;
}

// Shifts content by one fixed distance, the lowest gap minus the nearest placed cell above it.
// With 0 and 1 placed, 2 and 3 empty and 4 placed, e is 3 and f is 1: 1 goes to 3, then 0 to 2. A
// second gap higher up moves down as a gap and is left to the refill. Going from the bottom up
// matters, because a cell that has just been left can be the destination of a later move.
void JewelMachine::MoveAllBlocks() {
    int e = GetEmptyBlockIndex();
    int f = GetFilledBlockAfterEmpty(e);
    while (f >= 0 && e > 0) {
        Block* from = CellAt(f);
        Block* to = CellAt(e);
        if (from && to && from->IsPlaced() && to->IsEmpty()) MoveBlock(f, e);
        --f;
        --e;
    }
}

void JewelMachine::MoveBlock(int moving, int destination) {
    JewelMoverBlock* mover = MoverAt(moving);
    Block* to = CellAt(destination);
    // A mover that is still loaded or flying is left alone, or its present content would be
    // overwritten.
    if (!mover || !to || !mover->IsIdle()) return;
    // The copy has to come before SetDestination, which empties the mover's own cell; the other
    // way round there would be nothing left to carry.
    mover->SetJewelMoverBlock();
    mover->SetDestination(*to);
    mover->Fly();
}

void JewelMachine::FillGem() { StartCoroutine(FillGemAtEmptyBlock()); }

void JewelMachine::FillBlocks() { StartCoroutine(FillEmptyBlock()); }

engine::Routine JewelMachine::FillGemAtEmptyBlock() {
    JewelMachineRunning running(&m_running);
    auto* controller = JewelMachineController::InstanceIfExists();
    const int e = GetEmptyBlockIndex();
    // The limits are asked for each single jewel, as several starts may come from one pass and a
    // jewel already on a mover uses up a place.
    if (!controller || !controller->CanFillGems() || e < 0) co_return;
    if (JewelMoverBlock* mover = MoverAt(e)) {
        mover->PlaceJewel(m_jewelCounter, m_machinePosition);
        // Dereferenced without a test: GetEmptyBlockIndex returns only indices that have both a
        // cell and a mover.
        mover->SetDestination(*CellAt(e));
        mover->Fly();
    }
    // Keeps the machine counted as running for a further 0.2 seconds after the launch.
    co_await engine::WaitForSeconds{m_waitForToFillBlocks};
}

engine::Routine JewelMachine::FillEmptyBlock() {
    JewelMachineRunning running(&m_running);
    // One walk upwards from the lowest gap. Gaps at 2, 1 and 0 are launched in that order, 0.2
    // seconds apart; a gap that opens below the walk is left for a later pass.
    for (int i = GetEmptyBlockIndex(); i >= 0; --i) {
        Block* cell = CellAt(i);
        JewelMoverBlock* mover = MoverAt(i);
        // Tested at each step because the board can change during the wait between launches.
        if (!cell || !mover || !cell->IsEmpty() || !mover->IsIdle()) continue;
        mover->PlaceBlock(m_machinePosition);
        mover->SetDestination(*cell);
        mover->Fly();
        co_await engine::WaitForSeconds{m_waitForToFillBlocks};
    }
}

// Needs both checks: the count covers the waits between launches, while the movers cover gravity
// moves, which no sequence counts, and flights that outlast their sequence.
bool JewelMachine::IsMoving() const {
    if (m_running > 0) return true;
    for (const auto& ref : m_movers)
        if (const JewelMoverBlock* mover = ref.get(); mover && !mover->IsIdle()) return true;
    return false;
}
