// The level guide: the first time a level that introduces an obstacle is played, an overlay
// dims the game, shows the obstacle's picture and its message, and lifts every board cell and
// item of that kind (and the kites, the red and blue gift boxes and the conveyor cells) above the
// dimming, so the player sees where they are. Its button (or the back key) closes it.
#pragma once

#include "data/LevelSO.h"
#include "platform/Component.h"
#include "platform/Object.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine

namespace Orvane {
class Block;
}

class GuideScreen : public engine::Behaviour {
public:
    // Stored per level once its guide has been shown ("GuideShown_" + level number).
    static constexpr const char* kShownKeyPrefix = "GuideShown_";

    engine::Image* guideSprite = nullptr;
    engine::Text* guideMessage = nullptr;
    const Orvane::LevelSO* levelSO = nullptr;  // "LevelSettings" unless set
    std::vector<engine::Ref<Orvane::Block>> blockObjectList;        // cells lifted
    std::vector<engine::Ref<engine::GameObject>> instantiatedObjectList;  // items lifted
    // Where the lifted pictures are drawn: a full-screen node above the dimming.
    engine::Transform* liftHolder = nullptr;
    std::function<void()> close;  // the screen flow's part: hide this screen

    // Whether the level `levelNumber` (with a guide) shows it now: the first time only.
    static bool ShouldShowFor(int levelNumber);
    static void MarkShown(int levelNumber);

    void SetUpGuide();
    void OnCancel();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void Lift(Orvane::Block& cell, bool withItems);
    void LiftObject(engine::GameObject& object);
    void CopyImages(const engine::GameObject& source);
    void Restore();
    void ShowMessage();
    void Follow(const engine::Image& source, engine::Image& copy);
    std::string m_message;  // the level's guideMessage
    std::vector<std::pair<engine::Ref<engine::Image>, engine::Ref<engine::Image>>> m_copies;
};
