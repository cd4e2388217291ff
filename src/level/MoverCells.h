// What the belt's and the jewel machine's movers both do to the pictures they carry.
#pragma once

namespace engine {
class Image;
}

namespace Orvane::MoverCells {

// Hides the picture, where there is one.
void Hide(engine::Image* image);

}  // namespace Orvane::MoverCells
