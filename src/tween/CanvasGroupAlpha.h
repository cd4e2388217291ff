// CanvasGroupAlpha: tweens a UI group's alpha; Play does nothing while its own node is inactive.
#pragma once

#include "platform/CanvasGroup.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "tween/OVTweener.h"

namespace Orvane::UITween {

class CanvasGroupAlpha final : public OVValueTweener<CanvasGroupAlpha, float, OVTweenComponent> {
public:
    engine::Ref<engine::CanvasGroup> canvasGroup;

    CanvasGroupAlpha() { toValue = 1; }

    void SetValue(float value) override {
        if (auto* group = canvasGroup.get()) group->alpha = value;
    }

protected:
    void BindTarget() override { canvasGroup = GetComponent<engine::CanvasGroup>(); }
    bool HasTarget() const override { return static_cast<bool>(canvasGroup); }
    bool StartsOnlyWhenActive() const override { return true; }
};

}  // namespace Orvane::UITween
