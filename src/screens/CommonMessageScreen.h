// The generic message dialog: title, description and either a confirm button (info) or a
// positive and a negative button (confirmation).
#pragma once

#include "platform/Component.h"
#include "screens/CommonDialogueInfo.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace Orvane {

class CommonMessageScreen : public engine::Behaviour {
public:
    engine::Text* txtTitle = nullptr;
    engine::Text* txtDescription = nullptr;
    engine::Button* btnConfirm = nullptr;
    engine::Button* btnPositive = nullptr;
    engine::Button* btnNegative = nullptr;
    engine::Text* btnConfirmText = nullptr;
    engine::Text* btnPositiveText = nullptr;
    engine::Text* btnNegativeText = nullptr;
    CommonDialogueInfo::Action onConfirmButtonPressed;
    CommonDialogueInfo::Action onPositiveButtonPressed;
    CommonDialogueInfo::Action onNegativeButtonPressed;

    void SetDialogueInfo(const CommonDialogueInfo& info);
    void OnPositiveButtonPressed();
    void OnNegativeButtonPressed();
    void OnConfirmButtonPressed();
    void OnCloseButtonPressed();

private:
    static bool Pass();
};

}  // namespace Orvane
