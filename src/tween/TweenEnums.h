// The tween library's enumerations: easing rules, loop types, animated properties, image kinds.
#pragma once

namespace Orvane::UITween {

enum class Ease { Linear = 0, EaseIn = 1, EaseOut = 2, Custom = 3 };

enum class LoopType { PingPong = 0, Loop = 1 };

// Declared with the library for authored data; nothing reads it.
enum class ImageType { Image = 0, SpriteRenderer = 1 };

// Which property a tween writes. Values 21 to 31 are never created by a factory; the ones a typed
// tweener does not know write nothing.
enum class AnimationType {
    AnchorX = 0,
    AnchorY = 1,
    AnchorZ = 2,
    AnchoredPosition = 3,
    AnchoredPosition3D = 4,
    PositionX = 5,
    PositionY = 6,
    PositionZ = 7,
    Position = 8,
    LocalPositionX = 9,
    LocalPositionY = 10,
    LocalPositionZ = 11,
    LocalPosition = 12,
    LocalRotationTo = 13,
    LocalRotationToX = 14,
    LocalRotationToY = 15,
    LocalRotationToZ = 16,
    LocalScaleX = 17,
    LocalScaleY = 18,
    LocalScaleZ = 19,
    LocalScale = 20,
    RotateByX = 21,
    RotateByY = 22,
    RotateByZ = 23,
    RotateToX = 24,
    RotateToY = 25,
    RotateToZ = 26,
    RotateBy = 27,
    RotateTo = 28,
    Alpha = 29,
    Color = 30,
    FillAmount = 31,
};

}  // namespace Orvane::UITween
