// The jewel machines' start, refill passes and tear-down.
#include "level/JewelMachineController.h"

#include "data/Level.h"
#include "game/Block.h"
#include "game/BlockShapesController.h"
#include "game/GamePlay.h"
#include "level/JewelMachine.h"
#include "level/TargetController.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "profile/AudioController.h"

#include <algorithm>

using Orvane::GamePlay;

void JewelMachineController::OnEnable() {
    GamePlay::OnRowColoumCleared.Add(this, [this] { FillBlocks(); });
}

void JewelMachineController::OnDisable() { GamePlay::OnRowColoumCleared.Remove(this); }

void JewelMachineController::AddJewelMachineColoumId(int coloumId) {
    if (std::find(machineColoumId.begin(), machineColoumId.end(), coloumId) == machineColoumId.end())
        machineColoumId.push_back(coloumId);
}

void JewelMachineController::StartLevel(const Orvane::Level& level) {
    GamePlay* gp = GamePlay::InstanceIfExists();
    if (!gp) return;
    for (int c : gp->jewelMachineColumnIds) AddJewelMachineColoumId(c);
    if (machineColoumId.empty()) return;
    gp->SetJewelMachineStatus(true);
    m_active = true;
    if (level.JewelMachine.enabled) StartJewelMachine(level.JewelMachine.counter, level.JewelMachine.GemsToSpwan);
}

void JewelMachineController::StartJewelMachine(int jewelCounter, int _jewelSpwanCount) {
    jewelSpwanCount = _jewelSpwanCount;
    jewelMachines.clear();
    const int target = GetTargetForEachMachine();
    GamePlay* gp = GamePlay::InstanceIfExists();
    for (int column : machineColoumId) {
        engine::GameObject* go = scene().CreateGameObject(jewelMachinePrefab, transform());
        auto* machine = go->AddComponent<JewelMachine>();
        machine->moverTemplate = jewelMoverBlockPrefab;
        machine->jewelTemplate = jewelPrefab;
        jewelMachines.emplace_back(machine);
        if (gp) gp->instantiatedGameObjects.emplace_back(go);
        machine->Initialize(column, target, jewelCounter);
    }
}

int JewelMachineController::GetTargetForEachMachine() const {
    return machineColoumId.empty() ? 0 : jewelSpwanCount / static_cast<int>(machineColoumId.size());
}

void JewelMachineController::FillBlocks() {
    if (!m_active || jewelMachines.empty()) return;
    StartCoroutine(FillPass());
}

// Counts a pass as running until it ends, also when it is stopped. Not in an anonymous
// namespace: it lives in a coroutine frame.
struct JewelPassCount {
    int* count;
    bool armed = true;
    explicit JewelPassCount(int* c) : count(c) { ++*count; }
    void Release() {
        if (armed) --*count;
        armed = false;
    }
    ~JewelPassCount() { Release(); }
    JewelPassCount(const JewelPassCount&) = delete;
    JewelPassCount& operator=(const JewelPassCount&) = delete;
};

engine::Routine JewelMachineController::FillPass() {
    JewelPassCount count(&m_passes);
    co_await engine::WaitForSeconds{kMoveWait};
    for (const auto& ref : jewelMachines)
        if (JewelMachine* m = ref.get()) m->MoveAllBlocks();
    co_await engine::WaitForSeconds{kGemWait};
    if (CanFillGems() && !jewelMachines.empty()) {
        // Each start checks the limits again, so the extra one only fills a free slot.
        const int starts = TotalGemsToBeFilled() + 1;
        for (int i = 0; i < starts; ++i)
            if (JewelMachine* m = jewelMachines[static_cast<std::size_t>(i) % jewelMachines.size()].get())
                m->FillGem();
    }
    co_await engine::WaitForSeconds{kFillWait};
    FillBlock();
    co_await engine::WaitForSeconds{kEndWait};
    // A long column may still be filling: the no-fit check must see the board it leaves.
    while (MachinesBusy()) co_await engine::WaitForSeconds{kBusyPoll};
    count.Release();
    // The row's own clear ends in another pass, which checks the tray.
    if (ClearRowsTheRefillCompleted()) co_return;
    GamePlay* gp = GamePlay::InstanceIfExists();
    if (m_passes == 0 && gp && gp->blockShapeController) gp->blockShapeController->CheckAllShapesCanbePlaced();
}

// A piece dropped beside a gap the column was about to fill completes its row only when the
// refill lands: no placement looks at it then, so it would stay full on the board. The column
// itself is full after every refill by design and is not a line the refill completed.
bool JewelMachineController::ClearRowsTheRefillCompleted() {
    GamePlay* gp = GamePlay::InstanceIfExists();
    if (!gp) return false;
    std::vector<int> rows;
    for (const auto& ref : jewelMachines)
        if (const JewelMachine* m = ref.get())
            for (const auto& cell : m->m_blocks)
                if (const Orvane::Block* b = cell.get(); b && b->isFilled && gp->IsRowCompleted(b->RowId) &&
                                                         std::find(rows.begin(), rows.end(), b->RowId) == rows.end())
                    rows.push_back(b->RowId);
    if (rows.empty()) return false;
    gp->ClearRows(rows);
    if (auto* audio = Orvane::AudioController::InstanceIfExists()) audio->PlayLineBreakSound(static_cast<int>(rows.size()));
    return true;
}

void JewelMachineController::FillBlock() {
    for (const auto& ref : jewelMachines)
        if (JewelMachine* m = ref.get()) m->FillBlocks();
}

bool JewelMachineController::CanFillGems() const {
    auto* goals = TargetController::InstanceIfExists();
    const int remaining = goals ? goals->GetRemainingTarget(Orvane::SpriteType::ColouredJewel) : -1;
    const int present = GetTotalGemsPresent();
    return present < remaining && present < jewelSpwanCount;
}

int JewelMachineController::GetTotalGemsPresent() const {
    int gems = 0;
    for (const auto& ref : jewelMachines)
        if (const JewelMachine* m = ref.get()) gems += m->GetPresentGemCount();
    return gems;
}

bool JewelMachineController::MachinesBusy() const {
    for (const auto& ref : jewelMachines)
        if (const JewelMachine* m = ref.get(); m && m->IsMoving()) return true;
    return false;
}

bool JewelMachineController::isMoving() const { return m_passes > 0 || MachinesBusy(); }

void JewelMachineController::ResetMachine() {
    StopAllCoroutines();
    m_passes = 0;
    m_active = false;
    for (const auto& ref : jewelMachines)
        if (JewelMachine* m = ref.get()) scene().Destroy(m->gameObject());
    if (GamePlay* gp = GamePlay::InstanceIfExists()) {
        gp->SetJewelMachineStatus(false);
        gp->jewelMachineColumnIds.clear();
    }
    jewelSpwanCount = 0;
    isJewelMachineHasInitialized = false;
    jewelMachines.clear();
    machineColoumId.clear();
}
