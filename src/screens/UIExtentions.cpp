// Activate / Deactivate with the stack bookkeeping and the close animation's wait.
#include "screens/UIExtentions.h"

#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Transform.h"
#include "screens/UIController.h"

#include <vector>

namespace Orvane {

namespace {

engine::Routine DisableWindow(engine::Ref<engine::GameObject> target) {
    co_await engine::WaitForSeconds{UIController::kCloseAnimation};
    engine::GameObject* go = target.get();
    if (!go) co_return;
    // Shown again while it was closing: it stays.
    auto* animator = go->GetComponent<engine::Animator>();
    if (animator && !animator->IsInState("Close")) co_return;
    go->SetActive(false);
    if (UIController* ui = UIController::InstanceIfExists()) ui->Pop(go->name);
}

}  // namespace

void UIExtentions::Activate(engine::GameObject* target, bool addToStack) {
    if (!target) return;
    // A screen still playing its close animation opens again instead of vanishing 0.3 s later.
    if (target->activeInHierarchy())
        if (auto* animator = target->GetComponent<engine::Animator>();
            animator && animator->IsInState("Close") && animator->HasState("Open"))
            animator->Play("Open");
    target->SetActive(true);
    target->transform()->SetAsLastSibling();
    if (addToStack)
        if (UIController* ui = UIController::Instance()) ui->Push(target->name);
}

void UIExtentions::Deactivate(engine::GameObject* target) {
    if (!target) return;
    UIController* ui = UIController::Instance();
    auto* animator = target->GetComponent<engine::Animator>();
    if (animator && ui && target->activeInHierarchy()) {
        animator->Play("Close");
        // The controller runs the wait: the screen's own routines stop when it is hidden.
        ui->StartCoroutine(DisableWindow(engine::Ref<engine::GameObject>(target)));
        return;
    }
    target->SetActive(false);
    if (ui) ui->Pop(target->name);
}

void UIExtentions::ClearAllChild(engine::GameObject* target) {
    if (target) ClearAllChild(target->transform());
}

void UIExtentions::ClearAllChild(engine::Transform* target) {
    if (!target) return;
    std::vector<engine::GameObject*> children;
    for (int i = 0; i < target->childCount(); ++i)
        children.push_back(target->GetChild(i)->gameObject());
    for (engine::GameObject* child : children) child->scene().Destroy(child);
}

bool UIExtentions::IsShown(const engine::GameObject* target) {
    return target && target->activeInHierarchy();
}

}  // namespace Orvane
