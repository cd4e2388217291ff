// The stand-in end of a game: the reason, the final score, the best score and a restart button,
// shown when the session pushes "GameOver".
#pragma once

#include "data/Enums.h"
#include "platform/Component.h"
#include "platform/Text.h"

namespace engine {
class Scene;
class Transform;
class Button;
}  // namespace engine

namespace Orvane {
class GamePlayUI;
}

namespace Orvane::Scene {

class NewBestCelebration;

class EndOfGamePanel : public engine::Behaviour {
public:
    GamePlayUI* gamePlayUI = nullptr;
    engine::Text* txtTitle = nullptr;
    engine::Text* txtReason = nullptr;
    engine::Text* txtScore = nullptr;
    engine::Text* txtBestScore = nullptr;
    engine::Button* btnRestart = nullptr;
    engine::Transform* panel = nullptr;
    NewBestCelebration* celebration = nullptr;  // played when the game set a new best

    // Builds the hidden panel under `parent` (the game screen).
    static EndOfGamePanel* Build(engine::Scene& scene, engine::Transform* parent);

    void Show(GameOverReason reason, int score, GameMode mode);
    bool IsShown() const;
    // Leaves the panel and plays the same mode again from an empty board.
    void Restart();

    // The localisation tag of the reason line.
    static const char* ReasonTag(GameOverReason reason);
    // The English text of the reason line, shown until a language is loaded.
    static const char* ReasonText(GameOverReason reason);
};

}  // namespace Orvane::Scene
