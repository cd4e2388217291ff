// Themed UI builders of the game screen.
#include "scene/SceneWidgets.h"

#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "profile/ImageColorTag.h"
#include "profile/ImageSpriteTag.h"
#include "profile/LocalizedText.h"
#include "profile/TextColorTag.h"
#include "platform/CanvasGroup.h"
#include "tween/OVTweenExtentions.h"

namespace Orvane::Scene::Widgets {

// Builds UI objects in layers. Node creates and places an object; ThemedImage and ThemedText put a
// graphic on it with touches off, plus tag components for the tags that aren't empty; the two
// button builders start from ThemedImage and turn touches back on. ModalPopup joins a full-screen
// overlay and a panel under a hidden root, callers then fill the panel, and PopIn shows the
// result. Returned component pointers belong to the new object, so callers reach that object
// through gameObject().
engine::GameObject* Node(engine::Scene& scene, const std::string& name, engine::Transform* parent,
                         engine::Vector2 position, engine::Vector2 size) {
    engine::GameObject* go = scene.CreateUIObject(name, parent);
    auto* rt = go->rectTransform();
    // Anchors and pivot stay as CreateUIObject left them. Position and size are relative to the
    // anchors, so a caller that changes the anchors has to set the position again.
    rt->anchoredPosition = position;
    rt->sizeDelta = size;
    return go;
}

engine::Image* ThemedImage(engine::Scene& scene, const std::string& name, engine::Transform* parent,
                           engine::Vector2 position, engine::Vector2 size,
                           const std::string& spriteTag, const std::string& colorTag, bool sliced) {
    engine::GameObject* go = Node(scene, name, parent, position, size);
    auto* image = go->AddComponent<engine::Image>();
    // Decoration must not take a touch meant for a button behind it, so a caller that wants
    // touches has to switch this on afterwards.
    image->raycastTarget = false;
    if (sliced) image->type = engine::Image::Type::Sliced;
    // An empty tag adds no tag component, which leaves the sprite or colour to whatever the caller
    // sets on the image.
    if (!spriteTag.empty()) go->AddComponent<ImageSpriteTag>()->spriteTag = spriteTag;
    if (!colorTag.empty()) go->AddComponent<ImageColorTag>()->colorTag = colorTag;
    return image;
}

engine::Text* ThemedText(engine::Scene& scene, const std::string& name, engine::Transform* parent,
                         engine::Vector2 position, engine::Vector2 size, const std::string& text,
                         const TextStyle& style, const std::string& localizationTag) {
    engine::GameObject* go = Node(scene, name, parent, position, size);
    auto* t = go->AddComponent<engine::Text>();
    t->raycastTarget = false;
    t->set_text(text);
    t->set_fontSize(style.fontSize);
    t->set_alignment(style.alignment);
    // Text longer than its rectangle runs past the edge instead of being cut. A caller with a long
    // message sets Wrap on the returned text.
    t->set_horizontalOverflow(engine::HorizontalWrapMode::Overflow);
    t->set_verticalOverflow(engine::VerticalWrapMode::Overflow);
    if (style.bold) t->set_fontStyle(engine::FontStyle::Bold);
    if (!style.colorTag.empty()) go->AddComponent<TextColorTag>()->colorTag = style.colorTag;
    if (!localizationTag.empty()) {
        auto* localized = go->AddComponent<Localization::LocalizedText>();
        localized->txtTag = localizationTag;
        localized->thisText = t;
    }
    return t;
}

engine::Button* LabelButton(engine::Scene& scene, const std::string& name,
                            engine::Transform* parent, engine::Vector2 position,
                            engine::Vector2 size, const std::string& spriteTag,
                            const std::string& label, const std::string& localizationTag) {
    engine::Image* image = ThemedImage(scene, name, parent, position, size, spriteTag, {}, true);
    image->raycastTarget = true;
    auto* button = image->gameObject()->AddComponent<engine::Button>();
    TextStyle style;
    // The label scales with the button's height and the fraction is dropped: a button 130 high
    // gives 54.6, so size 54.
    style.fontSize = static_cast<int>(size.y * 0.42f);
    // Only the exact tag "ButtonSecondary" picks the secondary text colour; other sprite tags get
    // "ButtonText".
    style.colorTag = spriteTag == "ButtonSecondary" ? "ButtonSecondaryText" : "ButtonText";
    style.bold = true;
    // The label sits 4 units above the centre. It takes no touches itself, so a press on the words
    // reaches the button's image.
    ThemedText(scene, "Label", image->transform(), {0, 4}, size, label, style, localizationTag);
    return button;
}

engine::Button* IconButton(engine::Scene& scene, const std::string& name, engine::Transform* parent,
                           engine::Vector2 position, float side, const std::string& spriteTag) {
    engine::Image* image =
        ThemedImage(scene, name, parent, position, {side, side}, spriteTag, {}, false);
    image->raycastTarget = true;
    image->preserveAspect = true;
    return image->gameObject()->AddComponent<engine::Button>();
}

Popup ModalPopup(engine::Scene& scene, const std::string& name, engine::Transform* parent,
                 engine::Vector2 panelSize) {
    Popup p;
    p.root = scene.CreateUIObject(name, parent);
    p.root->rectTransform()->StretchToParent();
    // PopIn fades the popup through this group, overlay and panel together.
    p.root->AddComponent<engine::CanvasGroup>();
    auto* overlay = p.root->AddComponent<engine::Image>();
    overlay->raycastTarget = true;  // the game under the popup takes no touches
    p.root->AddComponent<ImageColorTag>()->colorTag = "Overlay";
    p.panel = ThemedImage(scene, "Panel", p.root->transform(), {0, 0}, panelSize, "Panel", {}, true)
                  ->transform();
    p.root->SetActive(false);
    return p;
}

void PopIn(const Popup& popup) {
    namespace tw = UITween::OVTweenExtentions;
    // A default-made Popup has a null root, and showing it does nothing.
    if (!popup.root) return;
    popup.root->SetActive(true);
    if (auto* group = popup.root->GetComponent<engine::CanvasGroup>()) {
        // Alpha and scale are set to their start values before the tweens begin, so a second
        // showing plays in full too.
        group->alpha = 0;
        tw::SetAlpha(group, 1, 0.2f);
    }
    if (popup.panel) {
        // Only the panel is scaled, from 0.85 to 1, so the overlay covers the whole screen
        // throughout. The scale ends 0.05 s after the fade.
        popup.panel->set_localScale({0.85f, 0.85f, 1});
        tw::LocalScale(popup.panel, {1, 1, 1}, 0.25f)->SetEase(UITween::Ease::EaseOut);
    }
}

}  // namespace Orvane::Scene::Widgets
