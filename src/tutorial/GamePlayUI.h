// The tutorial's controller: a guided game of three prepared steps on a 10 x 10 board, a frame
// around each step's hole, a hand showing the drag, and at the end the starting power-ups and a
// Classic game.
#pragma once

#include "data/Enums.h"
#include "data/GamePlaySettings.h"
#include "platform/Event.h"
#include "platform/Math.h"
#include "platform/Routine.h"
#include "platform/Singleton.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace Orvane::Tutorial {

class GamePlay;
class BoardGenerator;
class BlockShapesController;

class GamePlayUI : public engine::Singleton<GamePlayUI> {
public:
    static constexpr int kSteps = 3;
    static constexpr int kPowerUpsGranted = 4;  // of each of rotate, bomb and single block
    static constexpr float kFrameArtCell = 90;  // the frame art is drawn for cells of this size
    static constexpr float kRelayDelay = 0.5f;  // a blocked hole's board is laid again after this
    static inline engine::Event<> OnShapePlacedEvent;

    GamePlay* gamePlay = nullptr;
    BoardGenerator* boardGenerator = nullptr;
    BlockShapesController* blockShapesController = nullptr;
    GameModeSettings currentModeSettings;
    GameMode currentGameMode = GameMode::Tutorial;
    const GamePlaySettings* gamePlaySettings = nullptr;
    engine::GameObject* boardHighlightImage = nullptr;  // frame around the step's hole
    engine::Vector2 boardHighlightOffset;               // per-cell correction of the frame
    engine::GameObject* shapeDragHandImage = nullptr;
    engine::GameObject* tutorialCompletePopup = nullptr;
    engine::Text* txtStepHint = nullptr;  // what the step asks of the player
    int tutorialStep = 1;

    void StartTutorial(GameMode gameMode);
    void TutorialStepCompleted();
    // The completion popup's button: on to the mode selection.
    void ContinueGamePlay();
    void OnShapePlaced();
    BoardSize GetBoardSize() const;
    float GetStartPointX(float blockSize, int rowSize) const;
    float GetStartPointY(float blockSize, int columnSize) const;

    // The hand slides from the middle slot to the hole until the first drag.
    void ShowDragTip();
    void HideDragTip();

    bool Finished() const { return tutorialStep > kSteps; }

protected:
    void Awake() override;
    void Start() override;

private:
    void PlaceFrame(float scale, engine::Vector2 extra);
    void ShowStepHint();
    engine::Routine DragTipLoop();
    engine::RoutineId m_dragTip = 0;
    bool m_started = false;
};

}  // namespace Orvane::Tutorial
