// OVTweenExtentions: the calls the game starts tweens with: each reads the property's current
// value as the start and forwards to the matching OVTweenManager factory.
//
//   using namespace Orvane::UITween;
//   OVTweenExtentions::LocalScale(transform(), Vector3::one(), 0.3f)
//       ->SetDelay(0.1f)->SetEase(Ease::EaseOut)->OnComplete([this] { ... });
#pragma once

#include "platform/Math.h"
#include "tween/OVTweenManager.h"

namespace engine {
class Component;
class GameObject;
}  // namespace engine

namespace Orvane::UITween::OVTweenExtentions {

FloatTweener* AnchorX(engine::RectTransform* target, float endValue, float time);
FloatTweener* AnchorY(engine::RectTransform* target, float endValue, float time);
FloatTweener* AnchorZ(engine::RectTransform* target, float endValue, float time);
Vector2Tweener* AnchoredPosition(engine::RectTransform* target, engine::Vector2 endValue,
                                 float time);
Vector3Tweener* AnchoredPosition3D(engine::RectTransform* target, engine::Vector3 endValue,
                                   float time);

FloatTweener* PositionX(engine::Transform* target, float endValue, float time);
FloatTweener* PositionY(engine::Transform* target, float endValue, float time);
FloatTweener* PositionZ(engine::Transform* target, float endValue, float time);
Vector3Tweener* Position(engine::Transform* target, engine::Vector3 endValue, float time);

FloatTweener* LocalPositionX(engine::Transform* target, float endValue, float time);
FloatTweener* LocalPositionY(engine::Transform* target, float endValue, float time);
FloatTweener* LocalPositionZ(engine::Transform* target, float endValue, float time);
Vector3Tweener* LocalPosition(engine::Transform* target, engine::Vector3 endValue, float time);

// Angles in degrees.
FloatTweener* LocalRotationToX(engine::Transform* target, float endValue, float time);
FloatTweener* LocalRotationToY(engine::Transform* target, float endValue, float time);
FloatTweener* LocalRotationToZ(engine::Transform* target, float endValue, float time);
Vector3Tweener* LocalRotationTo(engine::Transform* target, engine::Vector3 endValue, float time);

// A RectTransform is a Transform: UI elements and plain nodes share these.
FloatTweener* LocalScaleX(engine::Transform* target, float endValue, float time);
FloatTweener* LocalScaleY(engine::Transform* target, float endValue, float time);
FloatTweener* LocalScaleZ(engine::Transform* target, float endValue, float time);
Vector3Tweener* LocalScale(engine::Transform* target, engine::Vector3 endValue, float time);

SpriteAlpha* SetAlpha(engine::SpriteRenderer* target, float endValue, float time);
ImageAlpha* SetAlpha(engine::Image* target, float endValue, float time);
TextAlpha* SetAlpha(engine::Text* target, float endValue, float time);
CanvasGroupAlpha* SetAlpha(engine::CanvasGroup* target, float endValue, float time);
SpriteColor* SetColor(engine::SpriteRenderer* target, engine::Color endValue, float time);
ImageColor* SetColor(engine::Image* target, engine::Color endValue, float time);
TextColor* SetColor(engine::Text* target, engine::Color endValue, float time);
ImageFillAmount* FillAmount(engine::Image* target, float endValue, float time);

// Pause or resume every tween on the target's node, of any kind. A null target does nothing.
void Pause(const engine::Component* target);
void Resume(const engine::Component* target);
void Pause(const engine::GameObject* target);
void Resume(const engine::GameObject* target);
// Ends every tween of this kind on the target's node where it stands, without callbacks.
void Kill(const engine::Component* target, AnimationType type);
void Kill(const engine::GameObject* target, AnimationType type);

}  // namespace Orvane::UITween::OVTweenExtentions
