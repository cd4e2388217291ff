// The game screen's column: header at the top of the safe area, tray at its bottom, the board
// between them; spare height goes mostly above the board so it sits under the eyes and the tray
// stays near the thumb.
#include "scene/GameScreenLayout.h"

#include "game/BlockShapesController.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"

#include <algorithm>

namespace Orvane::Scene {

namespace {

// Shares of the spare height: above the board, between board and tray, under the tray.
constexpr float kLayoutGapAbove = 0.45f;
constexpr float kLayoutGapBetween = 0.25f;  // the remaining 0.30 stays under the tray
constexpr float kModeLabelFromTop = 64;  // centre of the play bar
constexpr float kScoreLineFromTop = 210;

}  // namespace

namespace {

// The column with `below` canvas units (at scale 1) taken from under the tray's own box.
GameScreenMetrics Column(engine::Vector2 canvas, float safeTop, float safeBottom,
                         const GameScreenSizes& sizes, float below) {
    GameScreenMetrics m;
    safeTop = std::max(0.0f, safeTop);
    safeBottom = std::max(0.0f, safeBottom);
    const float top = canvas.y / 2 - safeTop;
    const float bottom = -canvas.y / 2 + safeBottom;
    m.safe = {-canvas.x / 2, bottom, canvas.x, std::max(0.0f, top - bottom)};

    m.modeLabelY = top - kModeLabelFromTop;
    m.topBarY = top - kScoreLineFromTop;
    m.timerBarY = top - sizes.topBarHeight - sizes.timerBarHeight / 2;
    const float headerBottom = top - sizes.topBarHeight - sizes.timerBarHeight;

    const float available = headerBottom - bottom;
    const float body = sizes.boardSide + sizes.trayHeight + below;
    const float margins = 3 * sizes.minMargin;
    // Narrower than the board (never on a phone held upright) also shrinks it.
    const float byHeight = body > 0 ? (available - margins) / body : 1;
    const float byWidth =
        sizes.boardSide > 0 ? (canvas.x - 2 * sizes.minMargin) / sizes.boardSide : 1;
    m.scale = std::clamp(std::min(byHeight, byWidth), 0.1f, 1.0f);
    const float extra = std::max(0.0f, available - margins - m.scale * body);

    m.boardSide = sizes.boardSide * m.scale;
    const float gapAbove = sizes.minMargin + extra * kLayoutGapAbove;
    const float gapBetween = sizes.minMargin + extra * kLayoutGapBetween;
    m.boardY = headerBottom - gapAbove - m.boardSide / 2;
    m.trayY = m.boardY - m.boardSide / 2 - gapBetween - m.scale * sizes.trayHeight / 2;
    m.powerUpsY = m.trayY;
    return m;
}

}  // namespace

GameScreenMetrics ComputeGameScreenLayout(engine::Vector2 canvas, float safeTop, float safeBottom,
                                          const GameScreenSizes& sizes, bool powerUpsRow) {
    GameScreenMetrics m = Column(canvas, safeTop, safeBottom, sizes, 0);
    if (!powerUpsRow) return m;
    // The row goes right under the resting pieces. Where that leaves the screen, the column
    // makes room for it (board and tray shrink) instead.
    auto placeRow = [&](GameScreenMetrics& at) {
        at.powerUpsY = at.trayY - at.scale * (sizes.trayPiecesHalf + sizes.powerUpsHeight / 2);
        return at.powerUpsY - at.scale * sizes.powerUpsHeight / 2 >=
               at.safe.y + sizes.minMargin - 0.01f;
    };
    if (placeRow(m)) return m;
    const float below =
        std::max(0.0f, sizes.trayPiecesHalf + sizes.powerUpsHeight - sizes.trayHeight / 2);
    m = Column(canvas, safeTop, safeBottom, sizes, below);
    placeRow(m);
    return m;
}

void GameScreenLayout::LateUpdate() {
    const engine::ScreenInfo& s = scene().screen();
    const float side = boardFrame ? boardFrame->sizeDelta.x : sizes.boardSide;
    if (s.width != m_lastWidth || s.height != m_lastHeight || !(s.safeArea == m_lastSafe) ||
        side != m_lastBoardSide || PowerUpsRow() != m_lastPowerUpsRow)
        Apply();
}

bool GameScreenLayout::PowerUpsRow() const {
    return powerUps && powerUps->gameObject()->activeSelf();
}

void GameScreenLayout::Apply() {
    // The scaler may not have seen this screen size yet this frame; it sets the canvas size.
    if (canvas)
        if (auto* scaler = canvas->gameObject()->GetComponent<engine::CanvasScaler>())
            scaler->Apply();
    const engine::ScreenInfo& s = scene().screen();
    m_lastWidth = s.width;
    m_lastHeight = s.height;
    m_lastSafe = s.safeArea;
    // Boards of 5 to 12 cells have frames of their own size.
    if (boardFrame && boardFrame->sizeDelta.x > 0) sizes.boardSide = boardFrame->sizeDelta.x;
    m_lastBoardSide = boardFrame ? boardFrame->sizeDelta.x : sizes.boardSide;
    const float k = s.scaleFactor > 0 ? s.scaleFactor : 1;
    const engine::Vector2 size =
        canvas ? canvas->size()
               : engine::Vector2{static_cast<float>(s.width) / k, static_cast<float>(s.height) / k};
    const float safeTop = s.safeArea.y / k;
    const float safeBottom = (static_cast<float>(s.height) - s.safeArea.y - s.safeArea.height) / k;
    m_lastPowerUpsRow = PowerUpsRow();
    m_metrics = ComputeGameScreenLayout(size, safeTop, safeBottom, sizes, m_lastPowerUpsRow);

    if (safeArea && size.x > 0 && size.y > 0) {
        safeArea->anchorMin = {0, (m_metrics.safe.y + size.y / 2) / size.y};
        safeArea->anchorMax = {1, (m_metrics.safe.y + m_metrics.safe.height + size.y / 2) / size.y};
        safeArea->anchoredPosition = {0, 0};
        safeArea->sizeDelta = {0, 0};
    }
    auto place = [](engine::RectTransform* rt, float y, float scale) {
        if (!rt) return;
        rt->anchorMin = rt->anchorMax = {0.5f, 0.5f};
        rt->anchoredPosition = {0, y};
        rt->set_localScale({scale, scale, 1});
    };
    place(topBar, m_metrics.topBarY, 1);
    place(modeLabel, m_metrics.modeLabelY, 1);
    place(timerBar, m_metrics.timerBarY, 1);
    // Board and tray share one scale, so a dragged piece keeps the board's pitch.
    place(board, m_metrics.boardY, m_metrics.scale);
    place(tray, m_metrics.trayY, m_metrics.scale);
    place(powerUps, m_metrics.powerUpsY, m_metrics.scale);
    // Resting pieces keep above the power-up row; without it they may use the tray's height.
    if (tray)
        if (auto* shapes = tray->gameObject()->GetComponent<BlockShapesController>())
            shapes->SetRestHeight(m_lastPowerUpsRow ? 2 * sizes.trayPiecesHalf : sizes.trayHeight);
}

}  // namespace Orvane::Scene
