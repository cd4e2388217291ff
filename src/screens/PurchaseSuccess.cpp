// The reward-success popup.
#include "screens/PurchaseSuccess.h"

#include "platform/RectTransform.h"
#include "screens/EndOfGameFlow.h"
#include "screens/UIController.h"

namespace Orvane {

// Starts the coin animation towards the menu's coin icon each time the popup is enabled, and skips
// it when there is no controller or icon. The balance is not touched here; both buttons just hide
// the popup.
void PurchaseSuccess::OnEnable() {
    UIController* ui = EndOfGameFlow::Controller();
    if (!ui || !ui->MenuCoinsIcon) return;
    const engine::Vector3 to = ui->MenuCoinsIcon->position();
    ui->PlayAddCoinsAnimationAtPosition({0, 0}, {to.x, to.y}, 0.2f);
}

void PurchaseSuccess::OnOkButtonPressed() {
    if (!EndOfGameFlow::PassGate()) return;
    EndOfGameFlow::Hide(gameObject());
}

void PurchaseSuccess::OnCloseButtonPressed() { OnOkButtonPressed(); }

}  // namespace Orvane
