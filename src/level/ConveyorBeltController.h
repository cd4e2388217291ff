// The conveyor belts of a level: laid when the board is built, moved after every placed piece
// (then the rows and columns the move completed are cleared), their arrows pulsing now and then.
//
// A move step: the tray is locked and the board not ready at once; 0.6 s later every belt moves
// (the outcome is on the board at once, the pictures fly for 0.15 s); 0.2 s later the completed
// lines clear; then the board is ready again and the tray checks whether a piece still fits.
#pragma once

#include "data/Level.h"
#include "level/BlockConveyor.h"
#include "level/ConveyorLayout.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/Routine.h"
#include "platform/Singleton.h"

#include <string>
#include <vector>

namespace Orvane {
class Block;
}

class CircularConveyorBelt;
class LinearConveyorBelt;

class ConveyorBeltController : public engine::Singleton<ConveyorBeltController> {
public:
    static constexpr float kMoveWait = 0.6f;
    static constexpr float kCheckWait = 0.2f;
    static constexpr float kHighlightTime = 0.2f;
    static constexpr float kRestAlpha = 0.7f;

    engine::Ref<CircularConveyorBelt> circularConveyorBelt;
    std::vector<engine::Ref<LinearConveyorBelt>> LinearConveyorHolder;
    std::vector<BlockConveyor> BlockConveyors;
    std::vector<int> completedRows, completedColumns;
    std::vector<engine::Ref<Orvane::Block>> conveyorBlocks;  // every belt cell
    float m_Time = 1.0f;
    float m_RepeatRate = 3.0f;

    // Lays the level's belts on the board that was just built.
    void SetConveyor(const Orvane::Level& level);
    void SpawnCircularConveyor(const Orvane::CircularConveyor& loop);
    void SpawnLinearConveyor(const Orvane::ConveyorLocation& at);
    void SpawnBlockConveyor(const Orvane::BlockConveyors& record);
    void ResetConveyorBelts();

    // The instant parts of a move step, in order: every belt moves; the lines it completed are
    // listed and cleared.
    void MoveBelts();
    void CheckRowOrColoumClearForCircular();
    void CheckRowOrColoumClearForLinear();
    void CheckRowOrColoumClearForBlockCony();
    void ClearBlocks();
    void StartHighlightingConveyorBlocks();

    // Shows a content's trip: `target` goes from `from` to `to` (local or world position) over
    // the mover's flight time, on the scene clock. A new flight of the same object replaces its
    // old one.
    void AddFlight(engine::Transform* target, bool local, engine::Vector3 from, engine::Vector3 to);

    bool enabledForLevel() const { return m_active; }
    // A move step is on its way (from the placement until the board is ready again).
    bool isMoving() const { return m_movesRunning > 0; }
    // The belts as cells, for the bot's look-ahead.
    const Orvane::ConveyorLayout& layout() const { return m_layout; }
    // One string per board row: '>', '<', '^', 'v' for a belt cell by its arrow, '.' elsewhere;
    // empty without belts.
    std::vector<std::string> ArrowRows() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void GamePlayUI_OnShapePlacedEvent();
    engine::Routine MoveConveyorBelt();
    engine::Routine HighlightConveyor();
    engine::Routine Flights();
    void StopPreviews();
    void SetArrowAlpha(float alpha);

    struct Flight {
        engine::Ref<engine::Transform> target;
        const engine::Transform* raw = nullptr;  // for finding it again, never followed
        bool local = false;
        engine::Vector3 from, to;
        float elapsed = 0;
    };
    std::vector<Flight> m_flights;
    engine::RoutineId m_flightRoutine = 0;
    bool m_active = false;
    int m_movesRunning = 0;
    Orvane::ConveyorLayout m_layout;
};
