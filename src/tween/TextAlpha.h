// TextAlpha: fades a UI text's alpha, keeping the red, green and blue captured at set-up.
#pragma once

#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/Text.h"
#include "tween/OVTweener.h"

namespace Orvane::UITween {

class TextAlpha final : public OVValueTweener<TextAlpha, float, OVTweenComponent> {
public:
    // Captured once at set-up; a colour change made by anything else while the tween runs is
    // overwritten in every step.
    engine::Color defaultColor;
    engine::Ref<engine::Text> thisText;

    TextAlpha() { toValue = 1; }

    void SetValue(float value) override {
        if (auto* target = thisText.get()) target->color = defaultColor.WithAlpha(value);
    }

protected:
    void BindTarget() override {
        thisText = GetComponent<engine::Text>();
        if (auto* target = thisText.get()) defaultColor = target->color;
    }
    bool HasTarget() const override { return static_cast<bool>(thisText); }
};

}  // namespace Orvane::UITween
