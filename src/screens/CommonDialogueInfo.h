// The generic message dialog's record: info (one confirm button) or confirmation (yes / no),
// built by callers and shown on the common message screen.
#pragma once

#include <functional>
#include <string>

namespace Orvane {

enum class CommonDialogueMessageType { Info = 0, Confirmation = 1 };

class CommonDialogueInfo {
public:
    using Action = std::function<void()>;

    CommonDialogueInfo();

    CommonDialogueMessageType messageType = CommonDialogueMessageType::Info;
    std::string title;
    std::string message;
    std::string txtConfirmButtonText;   // localised "txtOk" by default
    std::string txtPositiveButtonText;  // localised "txtYes" by default
    std::string txtNegativeButtonText;  // localised "txtNo" by default
    Action onPositiveButtonPressedAction;
    Action onNegativeButtonPressedAction;
    Action onConfirmButtonPressedAction;

    CommonDialogueInfo& SetTitle(std::string value);
    CommonDialogueInfo& SetMessage(std::string value);
    CommonDialogueInfo& SetMessageType(CommonDialogueMessageType value);
    CommonDialogueInfo& SetConfirmButtonText(std::string value);
    CommonDialogueInfo& SetPositiveButtomText(std::string value);
    CommonDialogueInfo& SetNegativeButtonText(std::string value);
    CommonDialogueInfo& SetOnConfirmButtonClickListener(Action action);
    CommonDialogueInfo& SetOnPositiveButtonClickListener(Action action);
    CommonDialogueInfo& SetOnNegativeButtonClickListener(Action action);

    CommonDialogueMessageType GetMessageType() const { return messageType; }
    const std::string& GetTitle() const { return title; }
    const std::string& GetMessage() const { return message; }
    const std::string& GetConfirmButtonText() const { return txtConfirmButtonText; }
    const std::string& GetPositiveButtonText() const { return txtPositiveButtonText; }
    const std::string& GetNegativeButtonText() const { return txtNegativeButtonText; }
    const Action& GetOnConfirmButtonClickListener() const { return onConfirmButtonPressedAction; }
    const Action& GetOnPositiveButtonClickListener() const { return onPositiveButtonPressedAction; }
    const Action& GetOnNegativeButtonClickListener() const { return onNegativeButtonPressedAction; }

    // Shows the common message screen (pushed on the stack) with this record.
    void Show() const;
};

}  // namespace Orvane
