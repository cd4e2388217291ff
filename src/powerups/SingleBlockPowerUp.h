// The single-block power-up: every tray slot becomes one unit block of its piece's colour; the
// first placement charges it, a cancel gives the former pieces back.
#pragma once

#include "game/BlockShapesController.h"
#include "platform/Singleton.h"
#include "powerups/PaidPowerUp.h"

#include <optional>
#include <string>
#include <vector>

class SingleBlockPowerUp : public engine::Singleton<SingleBlockPowerUp> {
public:
    PaidPowerUp power{"currentSingleBlockPowerUp", "Single_Block", PowerUp::SinglePowerUpIcon};
    std::vector<std::optional<Orvane::ShapeData>> originalBlockShapes;
    std::vector<std::string> spriteTags;

    bool IsActive() const { return power.m_isActive; }
    void Initialize();
    void OnSingleBlockButton();
    void DeactivateSingleBlockPowerUpOnUsed(bool isUsed);
    void OnSingleBlockPowerUpValuesChanged(int lives, int rotate, int bomb, int singleBlock);

protected:
    void OnEnable() override;
    void OnDisable() override;
};
