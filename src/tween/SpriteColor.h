// SpriteColor: tweens a 2D sprite renderer's colour channel by channel (progress clamped to 0..1).
#pragma once

#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/SpriteRenderer.h"
#include "tween/OVTweener.h"

namespace Orvane::UITween {

class SpriteColor final : public OVColorTweener<SpriteColor, OVTweenComponent> {
public:
    engine::Ref<engine::SpriteRenderer> thisImage;

    void SetValue(engine::Color value) override {
        if (auto* target = thisImage.get()) target->color = value;
    }

protected:
    void BindTarget() override { thisImage = GetComponent<engine::SpriteRenderer>(); }
    bool HasTarget() const override { return static_cast<bool>(thisImage); }
};

}  // namespace Orvane::UITween
