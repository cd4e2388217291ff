// Showing the not-saved notice on the scene clock.
#include "scene/SaveFailureNotice.h"

#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/SaveHealth.h"
#include "platform/Scene.h"
#include "platform/Transform.h"
#include "scene/SceneWidgets.h"

namespace Orvane::Scene {

SaveFailureNotice* SaveFailureNotice::Build(engine::Scene& scene, engine::Transform* parent) {
    using namespace Widgets;
    auto* root = scene.CreateUIObject("SaveFailureNotice", parent);
    root->rectTransform()->StretchToParent();
    auto* notice = root->AddComponent<SaveFailureNotice>();
    // In the gap between the board and the tray, clear of the score and the pause button.
    auto* banner = ThemedImage(scene, "SaveFailureBanner", root->transform(), {0, 0}, {1000, 110},
                               "Panel", "", true);
    auto* rect = banner->rectTransform();
    rect->anchorMin = {0.5f, 0};
    rect->anchorMax = {0.5f, 0};
    rect->anchoredPosition = {0, 480};
    ThemedText(scene, "txtProgressNotSaved", banner->transform(), {0, 0}, {960, 90},
               "Your progress is not being saved", {40, "Text"}, "txtProgressNotSaved");
    notice->banner = banner->gameObject();
    notice->banner->SetActive(false);
    return notice;
}

void SaveFailureNotice::Awake() {
    RegisterMethod("Hide", [this] {
        if (banner) banner->SetActive(false);
    });
}

void SaveFailureNotice::OnEnable() {
    engine::SaveHealth::OnProgressNotSavedEvent.Add(this, [this](const std::string&) { Show(); });
}

void SaveFailureNotice::OnDisable() { engine::SaveHealth::OnProgressNotSavedEvent.Remove(this); }

// The store may have failed before the scene existed (a read-only save folder at start).
void SaveFailureNotice::Start() {
    if (engine::SaveHealth::failing()) Show();
}

void SaveFailureNotice::Show() {
    if (shown || !banner) return;
    shown = true;
    banner->SetActive(true);
    gameObject()->transform()->SetAsLastSibling();
    Invoke("Hide", kShowSeconds);
}

}  // namespace Orvane::Scene
