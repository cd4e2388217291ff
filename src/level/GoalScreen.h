// The pre-level pop-up: the level's number and its goals, with play and cancel buttons.
#pragma once

#include "data/LevelSO.h"
#include "platform/Component.h"

#include <functional>
#include <string>

namespace engine {
class Text;
class Transform;
}  // namespace engine

class GoalScreen : public engine::Behaviour {
public:
    static constexpr float kGoalSpacing = 180;

    int goalLevel = 0;
    std::string goalPrefab = "GoalScreenItem";  // an image with a text among its children
    engine::Transform* goalHolder = nullptr;
    engine::Text* levelText = nullptr;
    const Orvane::LevelSO* levelSettings = nullptr;  // "LevelSettings" unless set
    // The screen flow's part: close this screen; load a level in the Level mode.
    std::function<void()> close;
    std::function<void(int level)> loadLevel;
    // Makes a share of the cells of a board of `cells` cells ahead, each frame the screen waits
    // for its answer: the level then starts without building its whole board in one frame.
    std::function<void(int cells)> prepareBoard;
    int boardCells = 0;  // cells of the level shown; 0 once the screen was answered

    void SetGoals(int levelNumber);
    void OnPlay();
    void OnCancel();

protected:
    void Update() override;
};
