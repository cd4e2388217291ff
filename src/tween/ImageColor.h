// ImageColor: tweens a UI image's colour channel by channel (progress clamped to 0..1).
#pragma once

#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/Image.h"
#include "tween/OVTweener.h"

namespace Orvane::UITween {

class ImageColor final : public OVColorTweener<ImageColor, OVTweenComponent> {
public:
    engine::Ref<engine::Image> thisImage;

    void SetValue(engine::Color value) override {
        if (auto* target = thisImage.get()) target->color = value;
    }

protected:
    void BindTarget() override { thisImage = GetComponent<engine::Image>(); }
    bool HasTarget() const override { return static_cast<bool>(thisImage); }
};

}  // namespace Orvane::UITween
