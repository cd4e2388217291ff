// The diamond: rests on a cell and drops one row whenever the cell below is free (no block, no
// wall on its upper border, no other diamond); on the bottom row it is collected for the Diamond
// goal. The cell it rests on takes no block.
#pragma once

#include "level/LevelItem.h"
#include "platform/Routine.h"

class Diamond : public LevelItem {
public:
    static constexpr float kDropTime = 0.2f;  // one row
    // How often it looks at the cell below: a wait on the scene clock rather than every frame,
    // so an idle board is still idle for the headless clock.
    static constexpr float kLookInterval = 0.05f;

    bool canDrop = false;  // not read: a diamond drops whenever the cell below is free
    engine::Ref<Orvane::Block> belowBlock;  // the cell under it, listed as a kite target
    int rowSize = 0;                        // the board side

    // Rests on `cell` (level start).
    void Initialize(Orvane::Block& cell);
    // Takes the current cell `block`: untakeable, linked, the diamond over it.
    void PlaceDiamond();
    // Leaves the current cell empty and takeable again.
    void ClearDiamond();
    bool IsDropping() const { return m_dropping; }

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    engine::Routine Watch();
    // The empty cell it can drop into now, or none (then the cell below is a kite target).
    Orvane::Block* FreeCellBelow();
    void ForgetBelowBlock();
    bool m_dropping = false;
    bool m_listedBelow = false;  // this diamond put belowBlock into the kite targets
};
