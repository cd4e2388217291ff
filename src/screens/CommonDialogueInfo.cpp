// Building and showing a message dialog.
#include "screens/CommonDialogueInfo.h"

#include "platform/GameObject.h"
#include "screens/CommonMessageScreen.h"
#include "screens/ScreenTexts.h"
#include "screens/UIController.h"
#include "screens/UIExtentions.h"

namespace Orvane {

// Gathers the texts, kind and button callbacks of one dialog and hands them to the common message
// screen. The constructor fills the three button captions from ScreenTexts, so a caller sets only
// what differs. Each setter moves its value in and returns the same record, which lets calls be
// chained. Show comes last in the chain, because the screen is filled from the record as it stands
// at that moment.
CommonDialogueInfo::CommonDialogueInfo()
    : txtConfirmButtonText(ScreenTexts::Get("txtOk")),
      txtPositiveButtonText(ScreenTexts::Get("txtYes")),
      txtNegativeButtonText(ScreenTexts::Get("txtNo")) {}

CommonDialogueInfo& CommonDialogueInfo::SetTitle(std::string value) {
    title = std::move(value);
    return *this;
}
CommonDialogueInfo& CommonDialogueInfo::SetMessage(std::string value) {
    message = std::move(value);
    return *this;
}
CommonDialogueInfo& CommonDialogueInfo::SetMessageType(CommonDialogueMessageType value) {
    messageType = value;
    return *this;
}
CommonDialogueInfo& CommonDialogueInfo::SetConfirmButtonText(std::string value) {
    txtConfirmButtonText = std::move(value);
    return *this;
}
CommonDialogueInfo& CommonDialogueInfo::SetPositiveButtomText(std::string value) {
    txtPositiveButtonText = std::move(value);
    return *this;
}
CommonDialogueInfo& CommonDialogueInfo::SetNegativeButtonText(std::string value) {
    txtNegativeButtonText = std::move(value);
    return *this;
}
CommonDialogueInfo& CommonDialogueInfo::SetOnConfirmButtonClickListener(Action action) {
    onConfirmButtonPressedAction = std::move(action);
    return *this;
}
CommonDialogueInfo& CommonDialogueInfo::SetOnPositiveButtonClickListener(Action action) {
    onPositiveButtonPressedAction = std::move(action);
    return *this;
}
CommonDialogueInfo& CommonDialogueInfo::SetOnNegativeButtonClickListener(Action action) {
    onNegativeButtonPressedAction = std::move(action);
    return *this;
}

void CommonDialogueInfo::Show() const {
    UIController* ui = UIController::Instance();
    // Without a controller or a message screen nothing opens and no callback runs, so a caller
    // gets no sign that the question was never asked.
    if (!ui || !ui->commonMessageScreen) return;
    UIExtentions::Activate(ui->commonMessageScreen, true);
    // SetDialogueInfo copies the three callbacks into the screen, so they outlive a record built
    // as a temporary.
    if (auto* screen = ui->commonMessageScreen->GetComponent<CommonMessageScreen>())
        screen->SetDialogueInfo(*this);
}

}  // namespace Orvane
