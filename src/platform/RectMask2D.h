// RectMask2D: clips the drawing and the pointer raycasts of its subtree to its own rectangle.
#pragma once

#include "platform/Component.h"

namespace engine {

// Only while enabled. Clipping uses the world-space bounds of the mask's rectangle (masks are
// expected to be unrotated, as scroll viewports are).
class RectMask2D : public Behaviour {};

}  // namespace engine
