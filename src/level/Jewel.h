// A jewel made by a jewel machine: counts placed pieces down on its label and, at 0, swaps
// between coloured (collectible for the ColouredJewel goal, a kite target) and uncoloured, then
// counts again. Its pictures are the theme's "ColouredJewel" and "UnColouredJewel".
#pragma once

#include "level/LevelItem.h"
#include "platform/Routine.h"

class Jewel : public LevelItem {
public:
    static constexpr float kLabelTime = 0.25f;

    int m_remainingCounter = 9;
    int m_counter = 9;    // the value the countdown starts again from
    bool m_flag = true;   // coloured

    // Starts the countdown at `remainCounter` (also its reset value).
    void SetCounter(int remainCounter) override;
    void SetParentBlock(Orvane::Block& cell);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void GamePlayUI_OnShapePlacedEvent();
    engine::Routine Tick();
    void ChangeState();
};
