// Ghost and pulse of the drag preview.
#include "game/BoardPreviewStyle.h"

#include "game/Block.h"
#include "game/GamePlay.h"
#include "platform/Image.h"
#include "platform/Scene.h"

#include <algorithm>
#include <cmath>

namespace Orvane {

namespace {

bool PreviewListHas(const std::vector<int>& list, int id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

}  // namespace

void BoardPreviewStyle::LateUpdate() { Refresh(scene().time().time); }

void BoardPreviewStyle::Refresh(float time) {
    GamePlay* gp = gamePlay ? gamePlay : GamePlay::InstanceIfExists();
    std::vector<engine::Ref<Block>> styled;
    if (gp) {
        const float wave = 0.5f + 0.5f * std::sin(time * pulseSpeed);
        const float pulse = pulseLow + (1 - pulseLow) * wave;
        for (const auto& row : gp->allRows) {
            for (Block* cell : row) {
                if (!cell || !cell->blockImage || !cell->blockImage->enabled()) continue;
                const bool inLine = PreviewListHas(gp->highlightingRows, cell->RowId) ||
                                    PreviewListHas(gp->highlightingColumns, cell->ColumnId);
                float alpha = -1;
                if (inLine)
                    alpha = pulse;
                else if (cell->IsPreviewed())
                    alpha = ghostAlpha;
                if (alpha < 0) continue;
                cell->blockImage->color = cell->blockImage->color.WithAlpha(alpha);
                styled.emplace_back(cell);
            }
        }
    }
    // Cells that left the preview get their full colour back (a placed cell already has it; a
    // cell that is clearing is faded by its own animation from the next frame on).
    for (auto& ref : m_styled) {
        Block* cell = ref.get();
        if (!cell || !cell->blockImage) continue;
        if (std::find(styled.begin(), styled.end(), ref) != styled.end()) continue;
        if (cell->IsPlaced()) cell->blockImage->color = cell->blockImage->color.WithAlpha(1);
    }
    m_styled = std::move(styled);
}

}  // namespace Orvane
