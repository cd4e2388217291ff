// The bomb power-up: selecting it hides the tray and puts an enlarged bomb over the middle slot;
// dragged over the board it lights the two rows and two columns it touched last, and releasing it
// clears them. A release over no filled cell keeps it selected and charges nothing.
#pragma once

#include "platform/Math.h"
#include "platform/PointerEventData.h"
#include "platform/Singleton.h"
#include "powerups/PaidPowerUp.h"

#include <vector>

namespace engine {
class ParticleSystem;
}

class BombPowerUps : public engine::Singleton<BombPowerUps>,
                     public engine::IPointerDownHandler,
                     public engine::IBeginDragHandler,
                     public engine::IDragHandler,
                     public engine::IPointerUpHandler {
public:
    static constexpr int kMaxLines = 2;
    static constexpr float kSelectedScale = 1.5f;
    // Side of the target box per unit of the bomb's scale, in cell pitches: at 1.5 the box is
    // about half a cell, so it lights one row and one column unless it sits on a cell border.
    static constexpr float kBoxPerScale = 0.3f;

    PaidPowerUp power{"currentBombPowerUp", "Bomb", PowerUp::BombPowerUpIcon};
    engine::ParticleSystem* bombExplosion = nullptr;
    bool m_canClear = false;
    bool m_canUse = false;
    // Offset of the bomb from the finger in world units, so the finger never hides it.
    engine::Vector2 m_pointerClickOffset{0, 1};
    std::vector<int> highlightRows;
    std::vector<int> highlightColoum;

    bool IsActive() const { return power.m_isActive; }
    void Initialize();
    bool CanUse() { return power.CanUse(); }
    void OnBombUpValuesChanged(int lives, int rotate, int bomb, int singleBlock);
    void OnPowerUpButton();
    void ResetBombPowerUp();

    void HighLightBlock();
    void StopHighlighting();
    // The clearing step: rows first, then columns, each as a power-up hit.
    void CheckForMilkShop();

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool Dragging() const { return m_canUse && power.m_isActive; }
    engine::Vector2 Offset() const;
    void GoHome();
    void GoToTray();
    engine::Vector2 m_home;
    bool m_homeTaken = false;
};
