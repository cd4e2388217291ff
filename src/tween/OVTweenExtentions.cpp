// The shorthand tween calls: current value in, matching factory out; node-wide pause and resume.
#include "tween/OVTweenExtentions.h"

#include "platform/GameObject.h"
#include "platform/RectTransform.h"

namespace Orvane::UITween::OVTweenExtentions {

namespace {
// Starts tweens from a property's present value: a helper reads that value, and the public call
// hands it with the end value to the OVTweenManager factory for the same property, which adds and
// starts the tween. The colour, alpha and fill calls pass no start, because their factories read
// it themselves. The node-wide calls work the other way round: they look up the tweens already on
// a node and pause, resume or end them. Null targets are let through the helpers, so that the
// factory can answer them with its detached tween.
engine::Vector3 ExtentionsLocal(const engine::Transform* t) {
    return t ? t->localPosition() : engine::Vector3{};
}
// Kept apart from ExtentionsLocal because a tween's start and end must be in the same space; the
// Position calls take their end value in world space.
engine::Vector3 ExtentionsWorld(const engine::Transform* t) {
    return t ? t->position() : engine::Vector3{};
}
// The reading is passed on as plain degrees with no wrapping here: at 350 with an end value of 10,
// the factory gets 350 and 10, a difference of -340 and not 20.
engine::Vector3 ExtentionsEuler(const engine::Transform* t) {
    return t ? t->localEulerAngles() : engine::Vector3{};
}
// The fallback is one, the neutral scale, where the other helpers fall back to zero. For a null
// target the factory drops the value anyway.
engine::Vector3 ExtentionsScale(const engine::Transform* t) {
    return t ? t->localScale() : engine::Vector3::one();
}
// Takes a RectTransform because the anchored position belongs to it; a plain Transform cannot be
// passed to the anchor calls.
engine::Vector3 ExtentionsAnchored(const engine::RectTransform* t) {
    return t ? t->anchoredPosition3D() : engine::Vector3{};
}
}  // namespace

// The start is read at the call, not when a delay ends: called with x at 40, the factory gets 40
// even if the node is moved before the tween starts.
FloatTweener* AnchorX(engine::RectTransform* target, float endValue, float time) {
    return OVTweenManager::AnchorX(target, ExtentionsAnchored(target).x, endValue, time);
}
FloatTweener* AnchorY(engine::RectTransform* target, float endValue, float time) {
    return OVTweenManager::AnchorY(target, ExtentionsAnchored(target).y, endValue, time);
}
FloatTweener* AnchorZ(engine::RectTransform* target, float endValue, float time) {
    return OVTweenManager::AnchorZ(target, ExtentionsAnchored(target).z, endValue, time);
}
// Only x and y go to the factory; the z of the 3D reading is left out, so use AnchoredPosition3D
// to animate depth as well.
Vector2Tweener* AnchoredPosition(engine::RectTransform* target, engine::Vector2 endValue,
                                 float time) {
    const engine::Vector3 from = ExtentionsAnchored(target);
    return OVTweenManager::AnchoredPosition(target, {from.x, from.y}, endValue, time);
}
Vector3Tweener* AnchoredPosition3D(engine::RectTransform* target, engine::Vector3 endValue,
                                   float time) {
    return OVTweenManager::AnchoredPosition3D(target, ExtentionsAnchored(target), endValue, time);
}

// The helper and the factory must name the same space: pairing ExtentionsLocal with PositionX
// would give a wrong start on a node whose parent is moved.
FloatTweener* PositionX(engine::Transform* target, float endValue, float time) {
    return OVTweenManager::PositionX(target, ExtentionsWorld(target).x, endValue, time);
}
FloatTweener* PositionY(engine::Transform* target, float endValue, float time) {
    return OVTweenManager::PositionY(target, ExtentionsWorld(target).y, endValue, time);
}
FloatTweener* PositionZ(engine::Transform* target, float endValue, float time) {
    return OVTweenManager::PositionZ(target, ExtentionsWorld(target).z, endValue, time);
}
Vector3Tweener* Position(engine::Transform* target, engine::Vector3 endValue, float time) {
    return OVTweenManager::Position(target, ExtentionsWorld(target), endValue, time);
}

// The end value is relative to the parent, like the start that ExtentionsLocal reads.
FloatTweener* LocalPositionX(engine::Transform* target, float endValue, float time) {
    return OVTweenManager::LocalPositionX(target, ExtentionsLocal(target).x, endValue, time);
}
FloatTweener* LocalPositionY(engine::Transform* target, float endValue, float time) {
    return OVTweenManager::LocalPositionY(target, ExtentionsLocal(target).y, endValue, time);
}
FloatTweener* LocalPositionZ(engine::Transform* target, float endValue, float time) {
    return OVTweenManager::LocalPositionZ(target, ExtentionsLocal(target).z, endValue, time);
}
Vector3Tweener* LocalPosition(engine::Transform* target, engine::Vector3 endValue, float time) {
    return OVTweenManager::LocalPosition(target, ExtentionsLocal(target), endValue, time);
}

// Reads all three angles but passes on one; the end value is an absolute angle, not an amount to
// turn by.
FloatTweener* LocalRotationToX(engine::Transform* target, float endValue, float time) {
    return OVTweenManager::LocalRotationToX(target, ExtentionsEuler(target).x, endValue, time);
}
FloatTweener* LocalRotationToY(engine::Transform* target, float endValue, float time) {
    return OVTweenManager::LocalRotationToY(target, ExtentionsEuler(target).y, endValue, time);
}
FloatTweener* LocalRotationToZ(engine::Transform* target, float endValue, float time) {
    return OVTweenManager::LocalRotationToZ(target, ExtentionsEuler(target).z, endValue, time);
}
Vector3Tweener* LocalRotationTo(engine::Transform* target, engine::Vector3 endValue, float time) {
    return OVTweenManager::LocalRotationTo(target, ExtentionsEuler(target), endValue, time);
}

// The end value is the scale to reach, not a factor on the present one: from 2 with an end value
// of 3 the scale goes to 3, not 6.
FloatTweener* LocalScaleX(engine::Transform* target, float endValue, float time) {
    return OVTweenManager::LocalScaleX(target, ExtentionsScale(target).x, endValue, time);
}
FloatTweener* LocalScaleY(engine::Transform* target, float endValue, float time) {
    return OVTweenManager::LocalScaleY(target, ExtentionsScale(target).y, endValue, time);
}
FloatTweener* LocalScaleZ(engine::Transform* target, float endValue, float time) {
    return OVTweenManager::LocalScaleZ(target, ExtentionsScale(target).z, endValue, time);
}
Vector3Tweener* LocalScale(engine::Transform* target, engine::Vector3 endValue, float time) {
    return OVTweenManager::LocalScale(target, ExtentionsScale(target), endValue, time);
}

// The overload is picked by the pointer's static type, which also fixes the tween class returned.
// A bare nullptr fits all four overloads and does not compile; a typed null pointer does.
SpriteAlpha* SetAlpha(engine::SpriteRenderer* target, float endValue, float time) {
    return OVTweenManager::SetAlpha(target, endValue, time);
}
ImageAlpha* SetAlpha(engine::Image* target, float endValue, float time) {
    return OVTweenManager::SetAlpha(target, endValue, time);
}
TextAlpha* SetAlpha(engine::Text* target, float endValue, float time) {
    return OVTweenManager::SetAlpha(target, endValue, time);
}
CanvasGroupAlpha* SetAlpha(engine::CanvasGroup* target, float endValue, float time) {
    return OVTweenManager::SetAlpha(target, endValue, time);
}
SpriteColor* SetColor(engine::SpriteRenderer* target, engine::Color endValue, float time) {
    return OVTweenManager::SetColor(target, endValue, time);
}
ImageColor* SetColor(engine::Image* target, engine::Color endValue, float time) {
    return OVTweenManager::SetColor(target, endValue, time);
}
TextColor* SetColor(engine::Text* target, engine::Color endValue, float time) {
    return OVTweenManager::SetColor(target, endValue, time);
}
ImageFillAmount* FillAmount(engine::Image* target, float endValue, float time) {
    return OVTweenManager::FillAmount(target, endValue, time);
}

// Asking for the base class finds tweens of every kind. The flag is not counted, so one Resume
// undoes several Pauses, and a tween added later starts unpaused.
void Pause(const engine::GameObject* target) {
    if (!target) return;
    for (OVTweenComponent* tween : target->GetComponents<OVTweenComponent>()) tween->Pause();
}
void Resume(const engine::GameObject* target) {
    if (!target) return;
    for (OVTweenComponent* tween : target->GetComponents<OVTweenComponent>()) tween->Resume();
}
// Matches on the recorded type alone. Killing AnchorX leaves an AnchoredPosition tween running,
// while Color matches alpha, colour and fill tweens together, since their factories all record it.
void Kill(const engine::GameObject* target, AnimationType type) {
    if (!target) return;
    for (OVTweenComponent* tween : target->GetComponents<OVTweenComponent>())
        if (tween->animationType == type) tween->Kill();
}
// The conditional has the type GameObject pointer even for null, so this reaches the overload
// above, whose null check ends the call, and does not call itself.
void Kill(const engine::Component* target, AnimationType type) {
    Kill(target ? target->gameObject() : nullptr, type);
}

// Resolves to the GameObject overload in the same way, so pausing through any component affects
// the tweens of its whole node.
void Pause(const engine::Component* target) { Pause(target ? target->gameObject() : nullptr); }
void Resume(const engine::Component* target) { Resume(target ? target->gameObject() : nullptr); }

}  // namespace Orvane::UITween::OVTweenExtentions
