// The level's jewel machines: starts them when the board is built, runs a refill pass after
// every cleared line (gravity, then jewels, then plain blocks) and holds the no-fit check while
// one runs.
#pragma once

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Routine.h"
#include "platform/Singleton.h"

#include <string>
#include <vector>

namespace Orvane {
struct Level;
}
class JewelMachine;

class JewelMachineController : public engine::Singleton<JewelMachineController> {
public:
    static constexpr float kMoveWait = 0.4f;
    static constexpr float kGemWait = 0.6f;
    static constexpr float kFillWait = 0.4f;
    static constexpr float kEndWait = 0.4f;
    static constexpr float kBusyPoll = 0.05f;

    std::string jewelMachinePrefab = "JewelMachine";
    std::string jewelMoverBlockPrefab = "JewelMoverBlock";
    std::string jewelPrefab = "Jewel";
    std::vector<engine::Ref<JewelMachine>> jewelMachines;
    std::vector<int> machineColoumId;
    int jewelSpwanCount = 0;
    bool isJewelMachineHasInitialized = false;

    // Board set-up: the machine cells' columns, and the level's record.
    void AddJewelMachineColoumId(int coloumId);
    void StartLevel(const Orvane::Level& level);
    void StartJewelMachine(int jewelCounter, int _jewelSpwanCount);
    int GetTargetForEachMachine() const;
    // The refill pass (also after a kite's hit).
    void FillBlocks();
    void FillBlock();
    bool CanFillGems() const;
    int GetTotalGemsPresent() const;
    int TotalGemsToBeFilled() const { return jewelSpwanCount - GetTotalGemsPresent(); }
    bool CheckJewelMachineInitialized() const { return isJewelMachineHasInitialized; }
    void ResetMachine();
    bool isMoving() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine FillPass();
    bool ClearRowsTheRefillCompleted();
    bool MachinesBusy() const;
    int m_passes = 0;
    bool m_active = false;
};
