// The confirmation before leaving or restarting a game ("Quit?" / "Restart?"); in Level mode
// either costs a life, and a restart with no life left opens the lives panel instead.
#pragma once

#include "platform/Component.h"
#include "platform/Object.h"

#include <string>

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace Orvane {

class GameRetryAndQuit : public engine::Behaviour {
public:
    engine::Ref<engine::Text> titleText;
    engine::GameObject* textYouWillLoseOneLife = nullptr;
    engine::GameObject* txtAreYouSureWantToQuit = nullptr;
    engine::GameObject* imgHeart = nullptr;

    static constexpr const char* kQuitTitle = "Quit?";
    static constexpr const char* kRestartTitle = "Restart?";

    void SetTitleText(const std::string& title);
    void OnYesButton();
    void OnCancel();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::string m_title = kQuitTitle;
};

}  // namespace Orvane
