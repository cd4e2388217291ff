// ImageAlpha: fades a UI image's alpha, keeping the red, green and blue captured at set-up.
#pragma once

#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/Image.h"
#include "tween/OVTweener.h"

namespace Orvane::UITween {

class ImageAlpha final : public OVValueTweener<ImageAlpha, float, OVTweenComponent> {
public:
    // Captured once at set-up; a colour change made by anything else while the tween runs is
    // overwritten in every step.
    engine::Color defaultColor;
    engine::Ref<engine::Image> thisImage;

    ImageAlpha() { toValue = 1; }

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
