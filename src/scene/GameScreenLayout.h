// Layout of the game-play screen on portrait phones: the top bar, the Timed bar, the board and the
// tray placed inside the safe area, recomputed when the screen or its safe area changes.
#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

namespace engine {
class RectTransform;
class Transform;
}  // namespace engine

namespace Orvane::Scene {

// Where everything goes, in canvas units with the origin at the canvas centre and y up.
struct GameScreenMetrics {
    engine::Rect safe;  // the safe area
    float topBarY = 0;  // centre line of the score, pause button and best score
    float modeLabelY = 0;
    float timerBarY = 0;
    float boardY = 0;     // centre of the board
    float trayY = 0;      // centre of the tray slots
    float powerUpsY = 0;  // centre of the power-up row under the tray (levels), else trayY
    float scale = 1;      // of the board and the tray together (below 1 only when space is short)
    float boardSide = 0;  // board frame side after scaling
};

// Fixed sizes of the screen's parts at scale 1 (canvas units).
struct GameScreenSizes {
    float topBarHeight = 300;  // play bar, score and pause button
    float timerBarHeight = 70;
    float trayHeight = 380;
    float trayPiecesHalf = 110;  // the resting pieces reach this far below the tray's centre
    float powerUpsHeight = 130;  // the levels' power-up row under the resting pieces
    float boardSide = 958;  // board frame of the mode (cells plus frame border)
    float minMargin = 24;   // between parts, at the least
};

// `canvas` is the canvas size; `safeTop` and `safeBottom` the insets in canvas units. With
// `powerUpsRow` (a level) a row of its own is kept under the tray for the power-up buttons.
GameScreenMetrics ComputeGameScreenLayout(engine::Vector2 canvas, float safeTop, float safeBottom,
                                          const GameScreenSizes& sizes = {},
                                          bool powerUpsRow = false);

// Applies the metrics to the screen's nodes whenever the screen size or safe area changes.
class GameScreenLayout : public engine::Behaviour {
public:
    engine::RectTransform* canvas = nullptr;
    engine::RectTransform* safeArea = nullptr;  // stretched over the safe area
    engine::RectTransform* topBar = nullptr;
    engine::RectTransform* modeLabel = nullptr;
    engine::RectTransform* timerBar = nullptr;
    engine::RectTransform* board = nullptr;
    engine::RectTransform* boardFrame = nullptr;  // its width is the board side of the mode
    engine::RectTransform* tray = nullptr;
    engine::RectTransform* powerUps = nullptr;
    GameScreenSizes sizes;

    void Apply();
    const GameScreenMetrics& metrics() const { return m_metrics; }

protected:
    void Start() override { Apply(); }
    void LateUpdate() override;

private:
    GameScreenMetrics m_metrics;
    engine::Rect m_lastSafe;
    int m_lastWidth = -1, m_lastHeight = -1;
    float m_lastBoardSide = -1;
    bool m_lastPowerUpsRow = false;
    bool PowerUpsRow() const;
};

}  // namespace Orvane::Scene
