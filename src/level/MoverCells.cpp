// What the belt's and the jewel machine's movers both do to the cells and pictures they carry.
#include "level/MoverCells.h"

#include "game/Block.h"
#include "game/GamePlay.h"
#include "platform/Image.h"

#include <algorithm>

namespace Orvane::MoverCells {

void Hide(engine::Image* image) {
    if (image) image->set_enabled(false);
}

void AddToBlockers(Block& cell) {
    GamePlay* gp = GamePlay::InstanceIfExists();
    if (gp && std::find(gp->blockers.begin(), gp->blockers.end(), &cell) == gp->blockers.end())
        gp->blockers.push_back(&cell);
}

}  // namespace Orvane::MoverCells
