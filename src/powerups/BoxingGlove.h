// The boxing glove: the free power-up of a level, charged by the lines the player's drops clear
// (levels 1 to 3 at 5, 10 and 15 lines; the count stops at the last). Dragged over the board it
// marks up to its level of rows, most recent last; released, it punches them clear and spends the
// lines of its level. When the player is stuck it is selected for them before any rescue.
#pragma once

#include "platform/Math.h"
#include "platform/PointerEventData.h"
#include "platform/Routine.h"
#include "platform/Singleton.h"

#include <string>
#include <vector>

namespace engine {
class Button;
class GameObject;
class Image;
class Transform;
}  // namespace engine

class BoxingGlove : public engine::Singleton<BoxingGlove>,
                    public engine::IPointerDownHandler,
                    public engine::IBeginDragHandler,
                    public engine::IDragHandler,
                    public engine::IPointerUpHandler {
public:
    static constexpr float kSelectedScale = 1.5f;
    static constexpr float kPunchTime = 0.6f;
    static constexpr float kOutOfMoveWait = 1.0f;
    static constexpr float kPulseTime = 0.2f;

    engine::Image* m_gloveImage = nullptr;      // "BoxingGlove" + level
    engine::GameObject* cancelSprite = nullptr;  // cross while selected
    engine::Button* m_gloveButton = nullptr;
    engine::Transform* m_gloveHolder = nullptr;  // pulses when the level changes
    engine::Image* m_progressBar = nullptr;      // filled image: the count of m_level3 lines
    engine::Transform* m_punchFrom = nullptr;    // the board: the punch comes in from its left

    bool m_canClear = false;
    std::vector<int> highlightRows;
    // Side of the target box per level, in cell pitches.
    float m_rayCastMultiplier = 0.3f;
    int m_level = 0;
    int m_totalRowCleared = 0;
    int m_level1RowClearedCount = 5;
    int m_level2RowClearedCount = 10;
    int m_level3RowClearedCount = 15;
    float m_timeToFillProgressBar = 0.5f;
    bool m_isActive = false;
    bool m_isBoxingGloveAlreadyActive = false;

    bool CanBoxingGloveUse() const { return m_level > 0 && !m_isActive; }
    bool IsBoxingGloveAlreadyActivated() const { return m_isBoxingGloveAlreadyActive; }

    // Lines completed by a drop in a level.
    void OnRowCleared(int rowCleared);
    void UpdateRowCleared(int rowcleared);
    // Select or cancel; the stuck checks call it too.
    void OnBoxingGloveButtonPress();

    void ResetBoxingGlove();
    void ResetGloveTransform();
    void SetSortingOrder();
    void UpdateLevel();
    void UpdateBoxingGloveSprite();
    void OnBoxingGloveUsed();
    void ClearRows();
    // Fills the bar towards the count, and pulses the glove into its new level's picture.
    void UpdateProgressBar();
    void PlayGloveSpriteChangeEffect();
    // The count the bar shows now (it catches up with the count over a fill).
    float ShownBar() const;
    void HighLightBlock();
    void StopHighlighting();

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;

    // The sprite tag of the glove at a level.
    static std::string SpriteTag(int level) { return "BoxingGlove" + std::to_string(level); }

protected:
    void Start() override;

private:
    bool Dragging() const { return m_level > 0 && m_isActive; }
    float Unit() const;
    void GoToTray();
    engine::Routine PlayPunchAnimation(int level);
    engine::Routine CheckForOutOfMove();
    engine::RoutineId m_punch = 0;
    engine::Vector2 m_initaialPosition;
    bool m_started = false;
};
