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

    void SetGoals(int levelNumber);
    void OnPlay();
    void OnCancel();
};
