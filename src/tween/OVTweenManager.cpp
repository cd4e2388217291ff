// The factories: add the tween to the target's node, set it up, start it, hand it back.
#include "tween/OVTweenManager.h"

#include "platform/CanvasGroup.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/SpriteRenderer.h"
#include "platform/Text.h"

namespace Orvane::UITween {

namespace {

// Stands in for the tween of a missing target: attached to no node, so it never runs and never
// calls back; callbacks chained onto it are dropped at the next request.
template <class Tween>
Tween* DetachedTween() {
    // One object for each tween class, built at the first request that needs it and kept until the
    // program ends. Two missing FloatTweener targets get the same pointer; a Vector3Tweener gets
    // another object. Its constructor enters it in the list of live tweens like any other.
    static Tween detached;
    // Cleared on every request, so that a callback chained earlier, and whatever it captured, is
    // not kept for the next caller. Only requests for the same tween class clear it.
    detached.OnCompleteDeletegate = nullptr;
    detached.OnLoopCompleteDelegate = nullptr;
    return &detached;
}

// The one path by which all factories make a tween. ValueType comes from the Tween class and
// cannot be deduced, so each factory names its class explicitly; a new tween class needs
// ValueType, SetTweenParams and a default constructor to fit here.
template <class Tween>
Tween* CreateTween(engine::Component* target, AnimationType type, typename Tween::ValueType from,
                   typename Tween::ValueType to, float time) {
    // Both checks come before the node is used: a component may exist without a node to carry the
    // tween. Callers get a non-null pointer here too, so a null test on the result does not reveal
    // a missing target.
    if (!target || !target->gameObject()) {
        engine::Log::Warn("Tween requested on a missing target: ignored");
        return DetachedTween<Tween>();
    }
    // Adds a new component each time, without looking for an earlier tween of the same type;
    // OVTweenExtentions::Kill is the way to end that one. The target pointer itself is not passed
    // on: the tween finds its target on its own node through BindTarget.
    Tween* tween = target->gameObject()->AddComponent<Tween>();
    // Set before Play, so the tween has its type, ends and time when it is asked to start.
    tween->SetTweenParams(type, from, to, time);
    // Play only schedules the start for the end of the frame, which is why a delay, ease or
    // callback chained onto the returned tween still takes effect.
    tween->Play();
    return tween;
}

}  // namespace

// Many factories share FloatTweener, so the animation type is all that tells this tween from one
// on another axis or property. A new factory must pass its own type, as Kill also selects by it.
FloatTweener* OVTweenManager::AnchorX(engine::RectTransform* target, float from, float to,
                                      float time) {
    return CreateTween<FloatTweener>(target, AnimationType::AnchorX, from, to, time);
}
FloatTweener* OVTweenManager::AnchorY(engine::RectTransform* target, float from, float to,
                                      float time) {
    return CreateTween<FloatTweener>(target, AnimationType::AnchorY, from, to, time);
}
FloatTweener* OVTweenManager::AnchorZ(engine::RectTransform* target, float from, float to,
                                      float time) {
    return CreateTween<FloatTweener>(target, AnimationType::AnchorZ, from, to, time);
}
// A single tween carries both axes, so they share one delay, ease and completion callback;
// separate AnchorX and AnchorY tweens can be timed and ended independently.
Vector2Tweener* OVTweenManager::AnchoredPosition(engine::RectTransform* target,
                                                 engine::Vector2 from, engine::Vector2 to,
                                                 float time) {
    return CreateTween<Vector2Tweener>(target, AnimationType::AnchoredPosition, from, to, time);
}
Vector3Tweener* OVTweenManager::AnchoredPosition3D(engine::RectTransform* target,
                                                   engine::Vector3 from, engine::Vector3 to,
                                                   float time) {
    return CreateTween<Vector3Tweener>(target, AnimationType::AnchoredPosition3D, from, to, time);
}

// The caller supplies both ends, so the target's present position is not read here;
// OVTweenExtentions::PositionX is the call that fills in the start.
FloatTweener* OVTweenManager::PositionX(engine::Transform* target, float from, float to,
                                        float time) {
    return CreateTween<FloatTweener>(target, AnimationType::PositionX, from, to, time);
}
FloatTweener* OVTweenManager::PositionY(engine::Transform* target, float from, float to,
                                        float time) {
    return CreateTween<FloatTweener>(target, AnimationType::PositionY, from, to, time);
}
FloatTweener* OVTweenManager::PositionZ(engine::Transform* target, float from, float to,
                                        float time) {
    return CreateTween<FloatTweener>(target, AnimationType::PositionZ, from, to, time);
}
Vector3Tweener* OVTweenManager::Position(engine::Transform* target, engine::Vector3 from,
                                         engine::Vector3 to, float time) {
    return CreateTween<Vector3Tweener>(target, AnimationType::Position, from, to, time);
}

// Differs from PositionX only in the type passed on; both ends are meant relative to the parent.
FloatTweener* OVTweenManager::LocalPositionX(engine::Transform* target, float from, float to,
                                             float time) {
    return CreateTween<FloatTweener>(target, AnimationType::LocalPositionX, from, to, time);
}
FloatTweener* OVTweenManager::LocalPositionY(engine::Transform* target, float from, float to,
                                             float time) {
    return CreateTween<FloatTweener>(target, AnimationType::LocalPositionY, from, to, time);
}
FloatTweener* OVTweenManager::LocalPositionZ(engine::Transform* target, float from, float to,
                                             float time) {
    return CreateTween<FloatTweener>(target, AnimationType::LocalPositionZ, from, to, time);
}
Vector3Tweener* OVTweenManager::LocalPosition(engine::Transform* target, engine::Vector3 from,
                                              engine::Vector3 to, float time) {
    return CreateTween<Vector3Tweener>(target, AnimationType::LocalPosition, from, to, time);
}

// Angles go through unchanged, with no choice of the shorter way round: 0 to 720 is handed on as 0
// and 720, not folded to 0 and 0.
FloatTweener* OVTweenManager::LocalRotationToX(engine::Transform* target, float from, float to,
                                               float time) {
    return CreateTween<FloatTweener>(target, AnimationType::LocalRotationToX, from, to, time);
}
FloatTweener* OVTweenManager::LocalRotationToY(engine::Transform* target, float from, float to,
                                               float time) {
    return CreateTween<FloatTweener>(target, AnimationType::LocalRotationToY, from, to, time);
}
FloatTweener* OVTweenManager::LocalRotationToZ(engine::Transform* target, float from, float to,
                                               float time) {
    return CreateTween<FloatTweener>(target, AnimationType::LocalRotationToZ, from, to, time);
}
Vector3Tweener* OVTweenManager::LocalRotationTo(engine::Transform* target, engine::Vector3 from,
                                                engine::Vector3 to, float time) {
    return CreateTween<Vector3Tweener>(target, AnimationType::LocalRotationTo, from, to, time);
}

// Tweens one axis under its own type, so ending LocalScaleX leaves LocalScaleY and a LocalScale
// tween on the same node alone.
FloatTweener* OVTweenManager::LocalScaleX(engine::Transform* target, float from, float to,
                                          float time) {
    return CreateTween<FloatTweener>(target, AnimationType::LocalScaleX, from, to, time);
}
FloatTweener* OVTweenManager::LocalScaleY(engine::Transform* target, float from, float to,
                                          float time) {
    return CreateTween<FloatTweener>(target, AnimationType::LocalScaleY, from, to, time);
}
FloatTweener* OVTweenManager::LocalScaleZ(engine::Transform* target, float from, float to,
                                          float time) {
    return CreateTween<FloatTweener>(target, AnimationType::LocalScaleZ, from, to, time);
}
Vector3Tweener* OVTweenManager::LocalScale(engine::Transform* target, engine::Vector3 from,
                                           engine::Vector3 to, float time) {
    return CreateTween<Vector3Tweener>(target, AnimationType::LocalScale, from, to, time);
}

// The colour family does not consult its animation type; it records Color.
SpriteAlpha* OVTweenManager::SetAlpha(engine::SpriteRenderer* target, float endValue, float time) {
    // The target is read before CreateTween tests it, so this line needs its own null check. The 0
    // is never animated: with a null target CreateTween returns the detached tween without using
    // it.
    const float from = target ? target->color.a : 0;
    return CreateTween<SpriteAlpha>(target, AnimationType::Color, from, endValue, time);
}
ImageAlpha* OVTweenManager::SetAlpha(engine::Image* target, float endValue, float time) {
    const float from = target ? target->color.a : 0;
    return CreateTween<ImageAlpha>(target, AnimationType::Color, from, endValue, time);
}
TextAlpha* OVTweenManager::SetAlpha(engine::Text* target, float endValue, float time) {
    const float from = target ? target->color.a : 0;
    return CreateTween<TextAlpha>(target, AnimationType::Color, from, endValue, time);
}
// Reads the group's own alpha field, where the other alpha factories read the alpha channel of a
// colour.
CanvasGroupAlpha* OVTweenManager::SetAlpha(engine::CanvasGroup* target, float endValue,
                                           float time) {
    const float from = target ? target->alpha : 0;
    return CreateTween<CanvasGroupAlpha>(target, AnimationType::Color, from, endValue, time);
}
SpriteColor* OVTweenManager::SetColor(engine::SpriteRenderer* target, engine::Color endColor,
                                      float time) {
    // The start holds all four channels, alpha included, so an end colour with a different alpha
    // also fades the target: from alpha 1 to an end colour with alpha 0 it goes transparent.
    const engine::Color from = target ? target->color : engine::Color::clear();
    return CreateTween<SpriteColor>(target, AnimationType::Color, from, endColor, time);
}
ImageColor* OVTweenManager::SetColor(engine::Image* target, engine::Color endColor, float time) {
    const engine::Color from = target ? target->color : engine::Color::clear();
    return CreateTween<ImageColor>(target, AnimationType::Color, from, endColor, time);
}
TextColor* OVTweenManager::SetColor(engine::Text* target, engine::Color endColor, float time) {
    const engine::Color from = target ? target->color : engine::Color::clear();
    return CreateTween<TextColor>(target, AnimationType::Color, from, endColor, time);
}
// Recorded as Color although it animates the fill, so Kill with AnimationType::Color on this node
// ends a fill tween along with any colour or alpha tween.
ImageFillAmount* OVTweenManager::FillAmount(engine::Image* target, float endValue, float time) {
    const float from = target ? target->fillAmount() : 0;
    return CreateTween<ImageFillAmount>(target, AnimationType::Color, from, endValue, time);
}

}  // namespace Orvane::UITween
