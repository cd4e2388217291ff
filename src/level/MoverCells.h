// What the belt's and the jewel machine's movers both do to the cells and pictures they carry.
#pragma once

namespace engine {
class Image;
}

namespace Orvane {

class Block;

namespace MoverCells {

// Hides the picture, where there is one.
void Hide(engine::Image* image);
// The board counts the cell among its blockers (once): no piece can take it.
void AddToBlockers(Block& cell);

}  // namespace MoverCells
}  // namespace Orvane
