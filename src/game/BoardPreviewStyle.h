// The look of a drag preview on the board: the cells a piece would land on show as a ghost of
// the piece, and the lines the drop would complete pulse in the piece's colour.
#pragma once

#include "platform/Component.h"
#include "platform/Object.h"

#include <vector>

namespace Orvane {

class Block;
class GamePlay;

class BoardPreviewStyle : public engine::Behaviour {
public:
    GamePlay* gamePlay = nullptr;  // the board; the singleton when unset
    float ghostAlpha = 0.55f;
    float pulseLow = 0.7f;    // alpha range of a completing line
    float pulseSpeed = 9.0f;  // radians per second

    // Styles the cells for the board as it stands; `time` drives the pulse.
    void Refresh(float time);

protected:
    void LateUpdate() override;

private:
    std::vector<engine::Ref<Block>> m_styled;  // cells given a preview alpha last refresh
};

}  // namespace Orvane
