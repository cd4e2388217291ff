// The ice machine: counts placed pieces down from its period and, at 0, shoots one ice layer at
// a random filled cell, then starts over. It goes with its cell's last stage.
#pragma once

#include "level/LevelItem.h"
#include "platform/Routine.h"

class IceMachine : public LevelItem {
public:
    static constexpr float kLabelTime = 0.15f;
    static constexpr float kFlightTime = 0.35f;
    static constexpr float kWaitForMovers = 0.6f;
    static constexpr float kWait = 0.1f;

    int currentCounter = 0;  // placements left until the next shot
    engine::GameObject* trailEffect = nullptr;
    bool canClearIce = false;

    void SetCounter(int remainCounter) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void GamePlayUI_OnShapePlacedEvent();
    engine::Routine CountDown();
    engine::Routine Move();
};
