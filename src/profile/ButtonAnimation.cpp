// Press animation and feedback on every click of a button.
#include "profile/ButtonAnimation.h"

#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "profile/UIFeedback.h"

namespace Orvane {

void ButtonAnimation::Awake() {
    if (!thisButton) thisButton = GetComponent<engine::Button>();
    if (!GetComponent<engine::Animator>()) doAnimate = false;
    // Listens for the whole life of the button, like a listener added when the button is built.
    if (thisButton) {
        thisButton->onClick.Add(this, [this] { OnButtonClicked(); });
        m_subscribed = thisButton;
    }
}

void ButtonAnimation::OnDestroy() {
    if (engine::Button* button = m_subscribed.get()) button->onClick.Remove(this);
}

void ButtonAnimation::OnButtonClicked() {
    if (doAnimate) {
        if (auto* animator = GetComponent<engine::Animator>()) animator->SetTrigger("Press");
    }
    if (UIFeedback* feedback = UIFeedback::Instance()) feedback->PlayButtonPressEffect();
}

}  // namespace Orvane
