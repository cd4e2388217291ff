// Builds the 10 x 10 tutorial board and lays out the prepared board of each step: filled cells
// around one hole that the step's piece fills.
#pragma once

#include "data/GamePlaySettings.h"
#include "platform/Component.h"
#include "platform/Image.h"

#include <string>

namespace Orvane::Tutorial {

class Block;
class GamePlay;

class BoardGenerator : public engine::Behaviour {
public:
    static constexpr int kBoardSize = 10;

    std::string blockTemplate = "TutorialBlock";
    engine::Transform* blockRoot = nullptr;  // parent of all cells
    engine::Image* gridBackground = nullptr;
    engine::Image* gridDesign = nullptr;
    engine::Image* gridBorder = nullptr;
    float gridOffset = 0;  // the frame's margin around the cells
    const GamePlaySettings* gamePlaySettings = nullptr;
    GamePlay* gamePlay = nullptr;

    // Whether the prepared board of `step` (1 to 3) fills the cell; any other step fills none.
    static bool IsFilledForStep(int step, int row, int column);
    // Whether the cell is part of the hole the step's piece fills.
    static bool IsHoleForStep(int step, int row, int column);

    void GenerateBoard();
    // Lays the board of `step` with random colours on an emptied board (pieces a player left
    // outside the holes would otherwise block the next hole); any other step changes nothing.
    void UpdateBoardForTutorial(int step);
    // Whether every cell of the step's hole is still empty (a drop beside it may take some).
    bool IsHoleOpen(int step) const;
    // A saved cell entry ("row-col-tag" style is not used here: a colour tag fills the cell).
    void SetBlockStatus(Block& block, const std::string& statusData);
    void ResetGame();

    float blockSize() const { return m_blockSize; }
    float blockSpace() const { return m_blockSpace; }

protected:
    void Awake() override;

private:
    float m_blockSize = 90;
    float m_blockSpace = 4;
};

}  // namespace Orvane::Tutorial
