// ImageFillAmount: tweens a UI image's fill amount; Play does nothing while its own node is
// inactive.
#pragma once

#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Object.h"
#include "tween/OVTweener.h"

namespace Orvane::UITween {

class ImageFillAmount final : public OVValueTweener<ImageFillAmount, float, OVTweenComponent> {
public:
    engine::Ref<engine::Image> thisImage;

    ImageFillAmount() { toValue = 1; }

    // The image keeps its fill within 0..1 whatever the curve does.
    void SetValue(float value) override {
        if (auto* image = thisImage.get()) image->set_fillAmount(value);
    }

protected:
    void BindTarget() override { thisImage = GetComponent<engine::Image>(); }
    bool HasTarget() const override { return static_cast<bool>(thisImage); }
    bool StartsOnlyWhenActive() const override { return true; }
};

}  // namespace Orvane::UITween
