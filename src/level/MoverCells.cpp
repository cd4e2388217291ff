// What the belt's and the jewel machine's movers both do to the pictures they carry.
#include "level/MoverCells.h"

#include "platform/Image.h"

namespace Orvane::MoverCells {

void Hide(engine::Image* image) {
    if (image) image->set_enabled(false);
}

}  // namespace Orvane::MoverCells
