// FloatRoteteBy: a second image alpha tween (the same steps as ImageAlpha), attached by hand; no
// factory creates it.
#pragma once

#include "tween/ImageAlpha.h"

namespace Orvane::UITween {

class FloatRoteteBy final : public ImageAlphaTweener<FloatRoteteBy> {};

}  // namespace Orvane::UITween
