// SpriteAlpha: fades a 2D sprite renderer's alpha, keeping the red, green and blue captured at
// set-up.
#pragma once

#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/SpriteRenderer.h"
#include "tween/OVTweener.h"

namespace Orvane::UITween {

class SpriteAlpha final : public OVValueTweener<SpriteAlpha, float, OVTweenComponent> {
public:
    // Captured once at set-up; a colour change made by anything else while the tween runs is
    // overwritten in every step.
    engine::Color defaultColor;
    engine::Ref<engine::SpriteRenderer> thisImage;

    SpriteAlpha() { toValue = 1; }

    void SetValue(float value) override {
        if (auto* target = thisImage.get()) target->color = defaultColor.WithAlpha(value);
    }

protected:
    void BindTarget() override {
        thisImage = GetComponent<engine::SpriteRenderer>();
        if (auto* target = thisImage.get()) defaultColor = target->color;
    }
    bool HasTarget() const override { return static_cast<bool>(thisImage); }
};

}  // namespace Orvane::UITween
