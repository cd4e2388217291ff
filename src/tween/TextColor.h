// TextColor: tweens a UI text's colour channel by channel (progress clamped to 0..1).
#pragma once

#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/Text.h"
#include "tween/OVTweener.h"

namespace Orvane::UITween {

class TextColor final : public OVColorTweener<TextColor, OVTweenComponent> {
public:
    engine::Ref<engine::Text> thisText;

    void SetValue(engine::Color value) override {
        if (auto* target = thisText.get()) target->color = value;
    }

protected:
    void BindTarget() override { thisText = GetComponent<engine::Text>(); }
    bool HasTarget() const override { return static_cast<bool>(thisText); }
};

}  // namespace Orvane::UITween
