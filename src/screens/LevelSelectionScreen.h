// The level map: a horizontally paged grid of level buttons (25 a page), page dots, a drag of a
// fifth of the screen width turning a page, and the page of "CurrentLevel" shown first.
#pragma once

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/PointerEventData.h"
#include "platform/Routine.h"

#include <string>
#include <vector>

namespace engine {
class Button;
class CanvasScaler;
class Image;
class Transform;
}  // namespace engine

namespace Orvane {

class LevelSelectionBtn;

class LevelSelectionScreen : public engine::Behaviour,
                             public engine::IBeginDragHandler,
                             public engine::IDragHandler,
                             public engine::IEndDragHandler {
public:
    engine::Button* m_btnLeftScroll = nullptr;
    engine::Button* m_btnRightScroll = nullptr;
    engine::Transform* m_pageContainer = nullptr;
    engine::CanvasScaler* m_canvasScaler = nullptr;
    engine::Vector3 panelLocation;
    float percentThreshold = 0.2f;
    float easing = 0.5f;
    int totalPages = 3;
    int currentPage = 1;
    int totalButtons = 25;
    std::string m_lockedMaterial = "LevelLockedText";
    std::string m_unlockedMaterial = "LevelText";
    std::vector<LevelSelectionBtn*> m_levelBtnList;
    std::vector<engine::Image*> m_pageIndicators;

    void RefreshScreen();
    void MoveToCurrentPanel();
    void OnBeginDrag(engine::PointerEventData& data) override;
    void OnDrag(engine::PointerEventData& data) override;
    void OnEndDrag(engine::PointerEventData& data) override;
    engine::Routine SmoothMove(engine::Vector3 start, engine::Vector3 end, float seconds);
    void PageIndicatorSetup();
    void OnLeftScrollButtonPressed();
    void OnRightScrollButtonPressed();
    void ToggleScrollButtons();
    // Only the pages the viewport shows (one at rest, two while a page slides in) are active: a
    // page out of view draws nothing, and showing the map would otherwise enable all of them.
    void ShowPagesInView();

    // Page width in canvas units (the scaler's reference width).
    float PageWidth() const;
    static constexpr int kMaxPageDots = 5;

protected:
    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;

private:
    void StartSmoothMove(engine::Vector3 end);
    engine::RoutineId m_move = 0;
};

}  // namespace Orvane
