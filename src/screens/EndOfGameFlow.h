// What the end-of-game screens share: the button gate and feedback, localised texts, showing and
// hiding a popup through the screen controller, and the restart sequence.
#pragma once

#include "data/Enums.h"

#include <string>
#include <string_view>

namespace engine {
class GameObject;
}

namespace Orvane {

class GamePlayUI;
class UIController;

namespace EndOfGameFlow {

// The 0.25 s input gate in front of a button (with the lock), then the press feedback.
bool PassGate();
void PlayButtonFeedback();
// Locks input for `seconds` (a rescue on its way, a review check pending).
void LockInput(float seconds);
// The current language's text for `tag`, or `english` before a language is loaded.
std::string Text(std::string_view tag, std::string_view english);
// The same with "{0}" replaced by `value`.
std::string Text(std::string_view tag, std::string_view english, const std::string& value);
// "txtGameOver_gridfull" ... by reason; any other value: "txtGameOver_gridfull".
const char* ReasonTag(GameOverReason reason);
const char* ReasonEnglish(GameOverReason reason);
// The level played, as the end screens name it ("Level 12"; the language files' caption already
// ends in its own spacing: "Level ", "关卡 ").
std::string LevelCaption(const GamePlayUI& ui);

// Shows the popup on top with a short pop-in; with `push` its name goes on the screen stack.
void Show(engine::GameObject* screen, bool push);
// Hides the popup (Deactivate: popped from the stack).
void Hide(engine::GameObject* screen);
bool IsShown(const engine::GameObject* screen);

GamePlayUI* Session();
UIController* Controller();
bool InLevelMode();

// Restart sequence: clear the saved game, reset, start the current mode again.
void RestartCurrentMode();

}  // namespace EndOfGameFlow
}  // namespace Orvane
