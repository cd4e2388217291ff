// Opens and closes every shell of a level after each placed piece: a closed shell opens, an open
// one closes. Only an open shell can be collected.
#pragma once

#include "platform/Object.h"
#include "platform/Routine.h"
#include "platform/Singleton.h"

#include <vector>

namespace Orvane {
class Block;
struct Level;
}  // namespace Orvane

class PearlAndShellController : public engine::Singleton<PearlAndShellController> {
public:
    static constexpr float kChangeWait = 0.3f;

    std::vector<engine::Ref<Orvane::Block>> shells;
    bool isConveyorEnabled = false;
    bool active = false;  // the level has shells

    void StartLevel(const Orvane::Level& level);
    void StopLevel();
    // Every cell now holding an open or closed shell, row by row.
    void StoreAllShells();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void GamePlayUI_OnShapePlacedEvent();
    engine::Routine ChangeSprites();
};
