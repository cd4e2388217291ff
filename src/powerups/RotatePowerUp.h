// The rotate power-up: while selected, a tap turns a tray piece; the first placement charges it
// and the other pieces go back to the orientation they had at selection.
#pragma once

#include "platform/Singleton.h"
#include "powerups/PaidPowerUp.h"

#include <array>
#include <vector>

class RotatePowerUp : public engine::Singleton<RotatePowerUp> {
public:
    PaidPowerUp power{"currentRotatePowerUp", "Rotate", PowerUp::RotatePowerUpIcon};
    std::array<float, 3> rotations{};
    std::vector<engine::GameObject*> rotationItems;  // one marker per tray slot

    bool IsActive() const { return power.m_isActive; }
    void Initialize();
    void OnRotateUpButton();
    void DeactivateRotateOnUsed(bool isUsed);
    void ResetRotatePowerUp();
    void OnRotateUpValuesChanged(int lives, int rotate, int bomb, int singleBlock);

protected:
    void OnEnable() override;
    void OnDisable() override;
};
