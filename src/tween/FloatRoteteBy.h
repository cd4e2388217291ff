// FloatRoteteBy: a second image alpha tween (the same steps as ImageAlpha), attached by hand; no
// factory creates it.
#pragma once

#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/Image.h"
#include "tween/OVTweener.h"

namespace Orvane::UITween {

class FloatRoteteBy final : public OVValueTweener<FloatRoteteBy, float, OVTweenComponent> {
public:
    // Captured once at set-up; a colour change made by anything else while the tween runs is
    // overwritten in every step.
    engine::Color defaultColor;
    engine::Ref<engine::Image> thisImage;

    FloatRoteteBy() { toValue = 1; }

    void SetValue(float value) override {
        if (auto* target = thisImage.get()) target->color = defaultColor.WithAlpha(value);
    }

protected:
    void BindTarget() override {
        thisImage = GetComponent<engine::Image>();
        if (auto* target = thisImage.get()) defaultColor = target->color;
    }
    bool HasTarget() const override { return static_cast<bool>(thisImage); }
};

}  // namespace Orvane::UITween
