// The message dialog's contents and buttons.
#include "screens/CommonMessageScreen.h"

#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Text.h"
#include "profile/InputManager.h"
#include "profile/UIFeedback.h"
#include "screens/UIExtentions.h"

namespace Orvane {

namespace {
// Fills the one shared dialog from a record and runs the callback of the button pressed.
// SetDialogueInfo replaces texts, callbacks and button visibility in one go, and the handlers
// later use the callbacks it stored. Every handler goes through Pass first. The three answer
// handlers do not hide the screen themselves; OnCloseButtonPressed does, without running a
// callback.
void SetShown(engine::Button* button, bool shown) {
    if (button) button->gameObject()->SetActive(shown);
}
void SetText(engine::Text* text, const std::string& value) {
    if (text) text->set_text(value);
}
}  // namespace

void CommonMessageScreen::SetDialogueInfo(const CommonDialogueInfo& info) {
    SetText(txtTitle, info.GetTitle());
    SetText(txtDescription, info.GetMessage());
    // A dialog shown over another replaces its answers; unset callbacks stay empty.
    onPositiveButtonPressed = info.GetOnPositiveButtonClickListener();
    onNegativeButtonPressed = info.GetOnNegativeButtonClickListener();
    onConfirmButtonPressed = info.GetOnConfirmButtonClickListener();
    SetText(btnPositiveText, info.GetPositiveButtonText());
    SetText(btnNegativeText, info.GetNegativeButtonText());
    SetText(btnConfirmText, info.GetConfirmButtonText());
    // The kinds exclude each other: Info shows the confirm button alone, Confirmation hides it and
    // shows the other two.
    const bool isInfo = info.GetMessageType() == CommonDialogueMessageType::Info;
    SetShown(btnConfirm, isInfo);
    SetShown(btnPositive, !isInfo);
    SetShown(btnNegative, !isInfo);
}

bool CommonMessageScreen::Pass() {
    // The gate is asked first, so a refused press gives no feedback and runs nothing.
    if (!InputManager::PassButtonGate()) return false;
    if (UIFeedback* feedback = UIFeedback::Instance()) feedback->PlayButtonPressEffect();
    return true;
}

void CommonMessageScreen::OnPositiveButtonPressed() {
    if (!Pass()) return;
    // The callback runs from a local copy: it may show another dialog, and SetDialogueInfo would
    // then overwrite the member while its function is still running. An empty callback is skipped.
    if (auto action = onPositiveButtonPressed) action();
}

void CommonMessageScreen::OnNegativeButtonPressed() {
    if (!Pass()) return;
    if (auto action = onNegativeButtonPressed) action();
}

void CommonMessageScreen::OnConfirmButtonPressed() {
    if (!Pass()) return;
    if (auto action = onConfirmButtonPressed) action();
}

void CommonMessageScreen::OnCloseButtonPressed() {
    if (!Pass()) return;
    UIExtentions::Deactivate(gameObject());
}

}  // namespace Orvane
