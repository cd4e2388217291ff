// The tip bubble.
#include "screens/TipView.h"

#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "profile/LocalizationManager.h"
#include "screens/ScreenTexts.h"
#include "screens/UIExtentions.h"

namespace Orvane {

// Shows a bubble with plain text or with a text looked up by id, and hides it after a positive
// duration; otherwise it stays until something else hides it. While enabled, both localization
// events apply the stored id again, so a tagged tip follows the language. For such a tip SetTextId
// must come after ShowTipAtPosition, which clears the id.
void TipView::ShowTipAtPosition(engine::Vector2 position, engine::Vector2 anchor,
                                const std::string& text, float duration) {
    // A hide still pending from an earlier tip would otherwise cut this one short.
    CancelInvoke("HideTip");
    if (tipContent) {
        tipContent->anchorMin = anchor;
        tipContent->anchorMax = anchor;
        tipContent->pivot = anchor;
        tipContent->anchoredPosition = position;
    }
    m_textId.clear();  // a plain text stays as given
    if (txtTip) txtTip->set_text(text);
    // Scheduled with its body: the bubble may not have woken yet.
    if (duration > 0) Invoke("HideTip", duration, [this] { HideTip(); });
}

void TipView::HideTip() { UIExtentions::Deactivate(gameObject()); }

void TipView::SetTextId(const std::string& textId) {
    m_textId = textId;
    // An empty id leaves the label alone, which is what keeps a plain text through a language
    // change.
    if (txtTip && !textId.empty()) txtTip->set_text(ScreenTexts::Get(textId));
}

void TipView::OnEnable() {
    using Localization::LocalizationManager;
    auto again = [this] { SetTextId(m_textId); };
    LocalizationManager::OnLocalizationInitializedEvent.Add(
        this, [again](const Localization::LocalizedLanguage&, bool) { again(); });
    LocalizationManager::OnLanguageChangedEvent.Add(
        this, [again](const Localization::LocalizedLanguage&) { again(); });
}

void TipView::OnDisable() {
    Localization::LocalizationManager::OnLocalizationInitializedEvent.Remove(this);
    Localization::LocalizationManager::OnLanguageChangedEvent.Remove(this);
}

}  // namespace Orvane
