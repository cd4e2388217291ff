// OVTweenManager: the factories that put a new tween on a target's node, set it up and start it.
#pragma once

#include "platform/Math.h"
#include "tween/CanvasGroupAlpha.h"
#include "tween/FloatTweener.h"
#include "tween/ImageAlpha.h"
#include "tween/ImageColor.h"
#include "tween/ImageFillAmount.h"
#include "tween/SpriteAlpha.h"
#include "tween/SpriteColor.h"
#include "tween/TextAlpha.h"
#include "tween/TextColor.h"
#include "tween/Vector2Tweener.h"
#include "tween/Vector3Tweener.h"

namespace engine {
// Declares one factory for each property that can be tweened, choosing the tween class by the kind
// of value: a float, a vector or a colour. Callers chain settings onto the returned pointer, and
// the tween then runs by itself. The node owns it: the pointer goes stale once the tween has
// finished or its node is gone, so it should not be kept beyond that. Forward declarations are
// enough for the target types because only pointers to them appear here.
class CanvasGroup;
class Image;
class RectTransform;
class SpriteRenderer;
class Text;
class Transform;
}  // namespace engine

namespace Orvane::UITween {

// Every factory returns the tween before its first step, so setters can be chained in the same
// frame. A null target gets a detached tween that never runs (the chained setters stay safe).
class OVTweenManager {
public:
    // The start is explicit, so a tween can begin away from the present value: a from of -200 and
    // a to of 0 slide an element in from the side.
    static FloatTweener* AnchorX(engine::RectTransform* target, float from, float to, float time);
    static FloatTweener* AnchorY(engine::RectTransform* target, float from, float to, float time);
    static FloatTweener* AnchorZ(engine::RectTransform* target, float from, float to, float time);
    // Takes 2D ends, so there is no depth to give; AnchoredPosition3D takes all three coordinates.
    static Vector2Tweener* AnchoredPosition(engine::RectTransform* target, engine::Vector2 from,
                                            engine::Vector2 to, float time);
    static Vector3Tweener* AnchoredPosition3D(engine::RectTransform* target, engine::Vector3 from,
                                              engine::Vector3 to, float time);

    // World space for both ends; use the LocalPosition family for values relative to the parent.
    static FloatTweener* PositionX(engine::Transform* target, float from, float to, float time);
    static FloatTweener* PositionY(engine::Transform* target, float from, float to, float time);
    static FloatTweener* PositionZ(engine::Transform* target, float from, float to, float time);
    static Vector3Tweener* Position(engine::Transform* target, engine::Vector3 from,
                                    engine::Vector3 to, float time);

    // Needs only a Transform, so it takes UI elements and plain nodes alike.
    static FloatTweener* LocalPositionX(engine::Transform* target, float from, float to,
                                        float time);
    static FloatTweener* LocalPositionY(engine::Transform* target, float from, float to,
                                        float time);
    static FloatTweener* LocalPositionZ(engine::Transform* target, float from, float to,
                                        float time);
    static Vector3Tweener* LocalPosition(engine::Transform* target, engine::Vector3 from,
                                         engine::Vector3 to, float time);

    // Both ends are absolute angles in degrees, and the direction of the turn follows from their
    // order: 0 to 360 and 360 to 0 are different requests.
    static FloatTweener* LocalRotationToX(engine::Transform* target, float from, float to,
                                          float time);
    static FloatTweener* LocalRotationToY(engine::Transform* target, float from, float to,
                                          float time);
    static FloatTweener* LocalRotationToZ(engine::Transform* target, float from, float to,
                                          float time);
    static Vector3Tweener* LocalRotationTo(engine::Transform* target, engine::Vector3 from,
                                           engine::Vector3 to, float time);

    // A factor of 1 is the neutral size; for an even change on all axes, one LocalScale tween does
    // the work of three.
    static FloatTweener* LocalScaleX(engine::Transform* target, float from, float to, float time);
    static FloatTweener* LocalScaleY(engine::Transform* target, float from, float to, float time);
    static FloatTweener* LocalScaleZ(engine::Transform* target, float from, float to, float time);
    static Vector3Tweener* LocalScale(engine::Transform* target, engine::Vector3 from,
                                      engine::Vector3 to, float time);

    // The start value is read from the target.
    static SpriteAlpha* SetAlpha(engine::SpriteRenderer* target, float endValue, float time);
    // Start and end are opacities, with 0 for transparent and 1 for opaque.
    static ImageAlpha* SetAlpha(engine::Image* target, float endValue, float time);
    static TextAlpha* SetAlpha(engine::Text* target, float endValue, float time);
    // Fades through the group's alpha, so the colours of the elements under it keep their own
    // values.
    static CanvasGroupAlpha* SetAlpha(engine::CanvasGroup* target, float endValue, float time);
    static SpriteColor* SetColor(engine::SpriteRenderer* target, engine::Color endColor,
                                 float time);
    // The end colour's alpha counts too; to keep the present opacity, copy it into the end colour.
    static ImageColor* SetColor(engine::Image* target, engine::Color endColor, float time);
    static TextColor* SetColor(engine::Text* target, engine::Color endColor, float time);
    // Filed under AnimationType::Color like the alpha and colour tweens, which matters when ending
    // tweens by type.
    static ImageFillAmount* FillAmount(engine::Image* target, float endValue, float time);
};

}  // namespace Orvane::UITween
