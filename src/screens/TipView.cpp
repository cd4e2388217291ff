// The tip bubble.
#include "screens/TipView.h"

#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "screens/UIExtentions.h"

namespace Orvane {

void TipView::ShowTipAtPosition(engine::Vector2 position, engine::Vector2 anchor,
                                const std::string& text, float duration) {
    CancelInvoke("HideTip");
    if (tipContent) {
        tipContent->anchorMin = anchor;
        tipContent->anchorMax = anchor;
        tipContent->pivot = anchor;
        tipContent->anchoredPosition = position;
    }
    if (txtTip) txtTip->set_text(text);
    // Scheduled with its body: the bubble may not have woken yet.
    if (duration > 0) Invoke("HideTip", duration, [this] { HideTip(); });
}

void TipView::HideTip() { UIExtentions::Deactivate(gameObject()); }

}  // namespace Orvane
