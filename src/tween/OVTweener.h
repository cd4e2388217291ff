// The value layer shared by every tween kind: the four value slots, SetTweenParams and the
// chaining setters; plus the float/vector and colour value holders.
#pragma once

#include "platform/Math.h"
#include "tween/OVTweenComponent.h"

#include <functional>
#include <utility>

namespace Orvane::UITween {

// from + (to - from) * t, not clamped, and exactly `to` at t = 1 so a pass ends on its end value.
inline float TweenLerp(float from, float to, float t) {
    return t == 1 ? to : from + (to - from) * t;
}
inline engine::Vector2 TweenLerp(engine::Vector2 from, engine::Vector2 to, float t) {
    return {TweenLerp(from.x, to.x, t), TweenLerp(from.y, to.y, t)};
}
inline engine::Vector3 TweenLerp(engine::Vector3 from, engine::Vector3 to, float t) {
    return {TweenLerp(from.x, to.x, t), TweenLerp(from.y, to.y, t), TweenLerp(from.z, to.z, t)};
}
inline engine::Color TweenLerp(engine::Color from, engine::Color to, float t) {
    return {TweenLerp(from.r, to.r, t), TweenLerp(from.g, to.g, t), TweenLerp(from.b, to.b, t),
            TweenLerp(from.a, to.a, t)};
}

// Self is the concrete tween (the setters return it for chaining), T its value kind.
template <class Self, class T, class Base>
class OVTweener : public Base {
public:
    using ValueType = T;

    virtual T GetValue(float t) const = 0;
    virtual void SetValues(T from, T to) = 0;
    virtual T GetStartPoint() const = 0;
    virtual T GetEndPoint() const = 0;
    // Writes a value to the target.
    virtual void SetValue(T value) = 0;

    void SetTweenParams(AnimationType type, T from, T to, float time) {
        this->BindTarget();
        this->animationType = type;
        SetValues(from, to);
        this->duration = time;
    }
    void SetTweenParams(T from, T to) { SetValues(from, to); }

    void UpdateAnimation(float time) override { SetValue(GetValue(this->GetLerpT(time))); }

    Self* SetDelay(float value) {
        this->delay = value;
        return self();
    }
    Self* SetEase(Ease value) {
        this->easeType = value;
        return self();
    }
    Self* SetLoop(int count, LoopType type) {
        this->loopCount = count;
        this->loopType = type;
        return self();
    }
    Self* SetAnimation(engine::AnimationCurve curve) {
        this->easeType = Ease::Custom;
        this->animationCurve = std::move(curve);
        return self();
    }
    Self* OnComplete(std::function<void()> callback) {
        this->OnCompleteDeletegate = std::move(callback);
        return self();
    }
    Self* OnLoopComplete(std::function<void(int)> callback) {
        this->OnLoopCompleteDelegate = std::move(callback);
        return self();
    }

protected:
    void SwapEnds() override { SetValues(GetEndPoint(), GetStartPoint()); }

private:
    Self* self() { return static_cast<Self*>(this); }
};

// Float and vector tweens: `fromValue` and `toValue`, interpolated without clamping (a custom
// curve can overshoot).
template <class Self, class T, class Base>
class OVValueTweener : public OVTweener<Self, T, Base> {
public:
    T fromValue{};
    T toValue{};

    T GetValue(float t) const override { return TweenLerp(fromValue, toValue, t); }
    void SetValues(T from, T to) override {
        fromValue = from;
        toValue = to;
    }
    T GetStartPoint() const override { return fromValue; }
    T GetEndPoint() const override { return toValue; }
};

// Colour tweens: `fromColor` and `toColor`; the progress is clamped to 0..1 first, so an
// overshooting curve stops at the end colour.
template <class Self, class Base>
class OVColorTweener : public OVTweener<Self, engine::Color, Base> {
public:
    engine::Color fromColor = engine::Color::clear();
    engine::Color toColor = engine::Color::clear();

    engine::Color GetValue(float t) const override {
        return TweenLerp(fromColor, toColor, engine::Mathf::Clamp01(t));
    }
    void SetValues(engine::Color from, engine::Color to) override {
        fromColor = from;
        toColor = to;
    }
    engine::Color GetStartPoint() const override { return fromColor; }
    engine::Color GetEndPoint() const override { return toColor; }
};

}  // namespace Orvane::UITween
