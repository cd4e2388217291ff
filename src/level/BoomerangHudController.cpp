// The finale banner's spin and its picture.
#include "level/BoomerangHudController.h"

#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/Transform.h"
#include "profile/ImageSpriteTag.h"

// Builds a hidden square banner whose child picture turns by a fixed angle each frame while the
// banner is active. Build puts the controller on the root and makes the child its spinner, so the
// turn leaves the root's own placement alone. Activating the root starts the turn and hides the
// objects listed in hideWhenShown; deactivating it stops the turn and sets the picture straight
// for the next showing.
engine::GameObject* BoomerangHudController::Build(engine::Scene& scene, engine::Transform* parent,
                                                  float x, float y, float side) {
    engine::GameObject* root = scene.CreateUIObject("BoomerangHUD", parent);
    root->rectTransform()->sizeDelta = {side, side};
    root->rectTransform()->anchoredPosition = {x, y};
    engine::GameObject* picture = scene.CreateUIObject("Boomerang", root->transform());
    picture->rectTransform()->StretchToParent();
    auto* image = picture->AddComponent<engine::Image>();
    image->raycastTarget = false;
    image->preserveAspect = true;
    picture->AddComponent<Orvane::ImageSpriteTag>()->spriteTag = "Boomerang";
    auto* hud = root->AddComponent<BoomerangHudController>();
    hud->spinner = picture->transform();
    root->SetActive(false);
    return root;
}

void BoomerangHudController::OnEnable() {
    startRotate = true;
    for (engine::GameObject* go : hideWhenShown)
        if (go) go->SetActive(false);
}

void BoomerangHudController::OnDisable() {
    startRotate = false;
    if (spinner) spinner->set_localEulerAngles({0, 0, 0});
}

void BoomerangHudController::Update() {
    if (!startRotate || !spinner) return;
    engine::Vector3 e = spinner->localEulerAngles();
    // The step is per frame and not scaled by frame time: at -15 degrees a full turn takes 24
    // frames.
    e.z += kTurnPerFrame;
    spinner->set_localEulerAngles(e);
}
