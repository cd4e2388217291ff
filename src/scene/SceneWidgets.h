// Small builders for the game screen's UI: themed images, texts and buttons laid out in canvas
// units, so the screens read as a list of their parts.
#pragma once

#include "platform/Math.h"
#include "platform/Text.h"

#include <string>

namespace engine {
class Scene;
class GameObject;
class Transform;
class Image;
class Button;
}  // namespace engine

namespace Orvane::Scene::Widgets {

// A UI node centred on its parent at `position` with `size`.
engine::GameObject* Node(engine::Scene& scene, const std::string& name, engine::Transform* parent,
                         engine::Vector2 position, engine::Vector2 size);

// An image with the theme sprite `spriteTag` (may be empty) tinted by the theme colour
// `colorTag` (may be empty: white). Sliced when the sprite has a border.
engine::Image* ThemedImage(engine::Scene& scene, const std::string& name, engine::Transform* parent,
                           engine::Vector2 position, engine::Vector2 size,
                           const std::string& spriteTag, const std::string& colorTag = {},
                           bool sliced = false);

struct TextStyle {
    int fontSize = 48;
    std::string colorTag = "Text";
    engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter;
    bool bold = false;
};

// A text in the theme colour; `localizationTag` (may be empty) shows the current language.
engine::Text* ThemedText(engine::Scene& scene, const std::string& name, engine::Transform* parent,
                         engine::Vector2 position, engine::Vector2 size, const std::string& text,
                         const TextStyle& style, const std::string& localizationTag = {});

// A button on a sliced theme sprite with a label.
engine::Button* LabelButton(engine::Scene& scene, const std::string& name,
                            engine::Transform* parent, engine::Vector2 position,
                            engine::Vector2 size, const std::string& spriteTag,
                            const std::string& label, const std::string& localizationTag);

// A round icon button (the icon sprite is the whole button).
engine::Button* IconButton(engine::Scene& scene, const std::string& name, engine::Transform* parent,
                           engine::Vector2 position, float side, const std::string& spriteTag);

// A modal popup: a full-screen overlay that swallows touches, with a panel in the middle. The
// root starts hidden; PopIn shows it with a short scale and fade.
struct Popup {
    engine::GameObject* root = nullptr;
    engine::Transform* panel = nullptr;
};
Popup ModalPopup(engine::Scene& scene, const std::string& name, engine::Transform* parent,
                 engine::Vector2 panelSize);
void PopIn(const Popup& popup);

}  // namespace Orvane::Scene::Widgets
