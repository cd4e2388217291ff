// One level button of the level map: its number, its look (completed, current, locked) and the
// press that opens the level's goals.
#pragma once

#include "platform/Component.h"

#include <string>

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace Orvane {

class LevelSelectionBtn : public engine::Behaviour {
public:
    int levelNumber = 0;
    engine::Image* thisImage = nullptr;
    engine::Text* levelText = nullptr;
    engine::GameObject* lockSprite = nullptr;
    engine::Button* button = nullptr;  // the press; found on the object when left unset

    // sprite: the theme tag of the look; textMaterial: the theme colour tag of the number.
    // The map sets up every button each time it shows: a button already showing this look is
    // left alone (its tags re-apply themselves after a theme switch).
    void SetupButton(int level, const std::string& sprite, bool isLocked,
                     const std::string& textMaterial);
    void ChangeButtonSprite(const std::string& sprite);
    void OnLevelBtnPressed();
    engine::Button* ButtonComponent();

    const std::string& spriteTag() const { return m_sprite; }
    bool isLocked() const { return m_locked; }

private:
    std::string m_sprite;
    bool m_locked = false;
    bool m_setUp = false;  // SetupButton ran: the fields below hold what it applied
    std::string m_textMaterial;
};

}  // namespace Orvane
