// ImageAlpha: fades a UI image's alpha, keeping the red, green and blue captured at set-up.
#pragma once

#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/Image.h"
#include "tween/OVTweener.h"

namespace Orvane::UITween {

// The image-alpha steps, shared by the tweens that fade an image (ImageAlpha, FloatRoteteBy).
template <class Self>
class ImageAlphaTweener : public OVValueTweener<Self, float, OVTweenComponent> {
public:
    // Captured once at set-up; a colour change made by anything else while the tween runs is
    // overwritten in every step.
    engine::Color defaultColor;
    engine::Ref<engine::Image> thisImage;

    ImageAlphaTweener() { this->toValue = 1; }

    void SetValue(float value) override {
        if (auto* target = thisImage.get()) target->color = defaultColor.WithAlpha(value);
    }

protected:
    void BindTarget() override {
        thisImage = this->template GetComponent<engine::Image>();
        if (auto* target = thisImage.get()) defaultColor = target->color;
    }
    bool HasTarget() const override { return static_cast<bool>(thisImage); }
};

class ImageAlpha final : public ImageAlphaTweener<ImageAlpha> {};

}  // namespace Orvane::UITween
