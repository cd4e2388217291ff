// The campaign's power-up panel: one power-up selected at a time, the use counter of the game,
// the hint strip, and the reset of every power-up for a new game.
#pragma once

#include "platform/Singleton.h"
#include "powerups/PowerUp.h"

#include <vector>

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace Orvane {
class BlockShapesController;
}

class PowerUpContextPanel;

class PowerUpsController : public engine::Singleton<PowerUpsController> {
public:
    std::vector<engine::Button*> powerUpButtons;
    Orvane::BlockShapesController* m_blockShapesController = nullptr;
    engine::GameObject* contextPanel = nullptr;  // carries a PowerUpContextPanel

    // The game's use counter; it lives on the session, which reports it with every level event.
    int PowerUpsUsedCount() const;
    void set_PowerUpsUsedCount(int value);

    void SetButtonInteractable(engine::Button* button);
    void SetAllButtonsActive();
    void SetAllButtonsDeActive();
    // Input locked 0.5 s, then the tray checks whether any piece still fits.
    void CheckBlockShapesCanPlaced();
    void Reset();

    // After a power-up was applied to the board: the hint and the play bar's settings go, the
    // tray's slots come back, every button answers again.
    void OnPowerUpApplied();
    // Ends whatever is selected without a charge (the panel is leaving the screen).
    void CancelSelection();

    void OpenPowerUpContextPanel(PowerUp powerUp);
    void ClosePowerUpContextPanel();
    // The tray of the scene's panel, if any.
    static Orvane::BlockShapesController* Tray() {
        auto* panel = InstanceIfExists();
        return panel ? panel->m_blockShapesController : nullptr;
    }
    // A press must not act while a piece is in the player's hand.
    bool IsShapeDragged() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnShapeUsedPowerUp();
};
