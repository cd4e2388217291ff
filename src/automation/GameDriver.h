// Drives the real game scene without a window: starts games, plays moves through the pointer
// path a player's finger takes, advances the tick clock and reports the state as JSON.
#pragma once

#include "platform/Math.h"
#include "scene/GameScene.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Scene;
namespace headless {
class HeadlessServices;
}
}  // namespace engine

namespace Orvane {
class BlockShape;
namespace Tutorial {
class GamePlayUI;
}
}  // namespace Orvane

namespace Orvane::Automation {

class GameDriver {
public:
    // skipIdle: cross idle stretches in long frames (same outcome as one frame per tick).
    GameDriver(engine::Scene& scene, const Scene::GameSceneRefs& refs, bool skipIdle = true);

    // As the screen controller starts a game. Returns an error text when it cannot be played.
    std::optional<std::string> Start(const std::string& mode, int level);
    // Presses the tray piece in `slot`, drags it until its first block lies over (row, col)
    // (cells outside the board continue the board's grid) and releases it. Returns false when
    // the slot holds no piece.
    bool Drag(int slot, int row, int col);
    // The first half of Drag: the finger stays down over (row, col) until Release.
    bool Hold(int slot, int row, int col);
    // Lifts the finger of Hold where it is; false when nothing is held.
    bool Release();
    // Taps the tray piece in `slot` (a press and a quick release on it), which turns it a
    // quarter where the mode allows turning, and lets the turn play out. Returns false when the
    // slot holds no piece.
    bool Turn(int slot);
    // Clicks the active object named `name` at its centre; false when there is none.
    bool Tap(const std::string& name);
    // Presses the power-up's button (rotate, singleBlock, bomb, glove); with cells (row, column
    // pairs), drags the bomb or glove from where it stands so that its centre passes over each
    // cell in turn, and lets go over the last. False when the button is not on screen.
    bool Power(const std::string& name, const std::vector<int>& cells);
    void Back();
    void Wait(double seconds);
    void Frames(long frames);
    // The device's wall clock (headless device only): set to an ISO 8601 local time, or moved
    // by seconds. An error text when the time is no date or the device has no settable clock.
    std::optional<std::string> SetClock(const std::string& iso);
    std::optional<std::string> MoveClock(double seconds);
    // Sends the app to the background for `seconds` of wall-clock time (no frames run meanwhile)
    // and brings it back for one frame.
    void PauseApp(double seconds);
    // Writes a stored value (an int, or a text) as a previous run or a damaged disk left it;
    // before the first frame the managers read it when they start.
    void Store(const std::string& key, const nlohmann::json& value);
    // Only the write of Store (an int, or a text), for values stored before a scene exists.
    static void WriteStored(const std::string& key, const nlohmann::json& value);
    // Runs frames until no line is being cleared and the tray holds a piece again (the tray
    // refills 0.1 s after its last piece is placed), or the game has ended. Lets the bot move
    // as soon as a player could.
    void Settle();

    nlohmann::json State() const;
    // The recorded sound and device services whose recent calls the state lists (none: null).
    void SetServices(const engine::headless::HeadlessServices* services) { m_services = services; }
    // True while something animates frame by frame (tweens, a drag, a line being cleared).
    bool Busy() const;
    long framesRun() const { return m_frames; }
    // Whole ticks of the clock since the scene started.
    std::int64_t ticks() const;
    const Scene::GameSceneRefs& refs() const { return m_refs; }

private:
    void Step();
    void Pointer(int kind, engine::Vector2 screen);
    // The piece in `slot` once it lies still in the tray (a piece dealt this frame first lays
    // out its blocks and slides in); null when the slot is empty.
    BlockShape* RestingPiece(int slot);
    engine::Vector2 CellWorld(int row, int col) const;
    // The point of cell (row, col) of an n x n grid whose cells lie at at(r, c), the grid's
    // pitch continued past its edges.
    static engine::Vector2 GridPoint(int n, int row, int col,
                                     const std::function<engine::Vector2(int, int)>& at);
    // Presses at the first block, moves so that it lies over `target` (first aiming at `aim`)
    // and keeps the finger down.
    void AimAndHold(const std::function<bool()>& alive,
                    const std::function<engine::Vector2()>& firstBlockWorld,
                    engine::Vector2 target, engine::Vector2 aim);

    // The first-start tutorial while its screen is shown (GameDriverTutorial.cpp): drags go to
    // its tray and board, and the state lists its step, board and tray.
    Tutorial::GamePlayUI* ActiveTutorial() const;
    bool HoldTutorialPiece(Tutorial::GamePlayUI& tutorial, int slot, int row, int col);
    nlohmann::json TutorialState() const;

    engine::Scene& m_scene;
    Scene::GameSceneRefs m_refs;
    bool m_skipIdle;
    long m_frames = 0;
    bool m_dragging = false;
    bool m_holding = false;
    engine::Vector2 m_heldPointer;
    const engine::headless::HeadlessServices* m_services = nullptr;
};

}  // namespace Orvane::Automation
