// The balloon bomb's countdown and burst.
#include "level/BalloonBomb.h"

#include "game/Block.h"
#include "game/GamePlay.h"
#include "game/GamePlayUI.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "profile/OrvaneFeedbacks.h"
#include "tween/OVTweenExtentions.h"

#include <algorithm>
#include <string>

using Orvane::Block;
using Orvane::GamePlay;
using Orvane::SpriteType;

namespace {

namespace BalloonTw = Orvane::UITween::OVTweenExtentions;

// Compares addresses, so it asks whether this very cell is listed, not one with equal content.
bool Contains(const std::vector<Block*>& list, const Block* b) {
    return std::find(list.begin(), list.end(), b) != list.end();
}

}  // namespace

// The label is optional: without one the number still changes, and the countdown works the same.
void BalloonBomb::SetCounter(int remainCounter) {
    remainingCounter = remainCounter;
    if (txtCounter) txtCounter->set_text(std::to_string(remainCounter));
}

// The handler is registered under `this`, the key OnDisable removes it by, so a disabled bomb
// misses placements and does not count them.
void BalloonBomb::OnEnable() {
    Orvane::GamePlayUI::OnShapePlacedEvent.Add(this, [this] { GamePlayUI_OnShapePlacedEvent(); });
}

void BalloonBomb::OnDisable() { Orvane::GamePlayUI::OnShapePlacedEvent.Remove(this); }

void BalloonBomb::GamePlayUI_OnShapePlacedEvent() {
    // Under ice the bomb waits for the ice to break.
    Block* cell = block.get();
    // A covered bomb's cell has the type Ice, so its count holds. `m_bursting` keeps a placement
    // made during the burst's waits from starting a second Tick, and the null test covers a bomb
    // not yet linked to its cell.
    if (m_bursting || !cell || cell->spriteType != SpriteType::BalloonBomb) return;
    StartCoroutine(Tick());
}

engine::Routine BalloonBomb::Tick() {
    --remainingCounter;
    if (txtCounter) {
        // The bomb can be destroyed while its label shrinks, so the callback goes through a Ref.
        // It reads the counter at that moment, so a later tick's value is shown rather than a
        // stale one.
        engine::Ref<BalloonBomb> self(this);
        BalloonTw::LocalScale(txtCounter->transform(), {0, 0, 1}, kLabelTime)->OnComplete([self] {
            if (BalloonBomb* b = self.get(); b && b->txtCounter) {
                b->SetCounter(b->remainingCounter);
                BalloonTw::LocalScale(b->txtCounter->transform(), {1, 1, 1}, kLabelTime);
            }
        });
    } else {
        SetCounter(remainingCounter);
    }
    if (remainingCounter > 0) co_return;
    m_bursting = true;
    // Every bomb of this placement has counted once the frame is over: neighbours compare their
    // new counters, and each takes its area before any of them bursts.
    co_await engine::NextFrame{};
    // Cells are kept as Refs because about 0.3 seconds pass before they are hit, and one may be
    // gone by then.
    m_destroyByBomb.clear();
    if (Block* me = block.get()) {
        std::vector<Block*> list = AreaAround(*me, false);
        CheckForNeighbourBombs(list);
        m_destroyByBomb.assign(list.begin(), list.end());
    }
    // Lets the label finish shrinking and growing back (0.1 s each), so the 0 is seen before the
    // bomb itself shrinks.
    co_await engine::WaitForSeconds{2 * kLabelTime};
    BalloonTw::LocalScale(transform(), {0, 0, 1}, kShrinkTime);
    co_await engine::WaitForSeconds{kShrinkTime};
    if (auto* feedbacks = Orvane::Feedbacks::OrvaneFeedbacks::InstanceIfExists())
        feedbacks->PrepareBlockBreakEffect();
    DestroyBlocks();
    DestroyBalloonBomb();
}

std::vector<Block*> BalloonBomb::AreaAround(const Block& centre, bool skipMilkShops) {
    std::vector<Block*> out;
    GamePlay* gp = GamePlay::InstanceIfExists();
    if (!gp) return out;
    const int r = centre.RowId, c = centre.ColumnId;
    for (int col = c - 1; col <= c + 1; ++col) {
        for (int row = r - 1; row <= r + 1; ++row) {
            // The bomb's own cell is left out; DestroyBalloonBomb clears it separately.
            if (row == r && col == c) continue;
            Block* b = gp->GetBlock(row, col);
            if (!b || !b->isFilled) continue;
            if (skipMilkShops && b->hasMilkShop) continue;
            out.push_back(b);
        }
    }
    return out;
}

// Edits the area in place. With this bomb at (4,4) and one above at (3,4) that is due too, columns
// 3 to 5 of rows 3 and 4 drop out, leaving row 5 to hit.
void BalloonBomb::CheckForNeighbourBombs(std::vector<Block*>& list) const {
    GamePlay* gp = GamePlay::InstanceIfExists();
    const Block* me = block.get();
    if (!gp || !me) return;
    const int r = me->RowId, c = me->ColumnId;
    auto removeCell = [&](int row, int col) {
        if (Block* b = gp->GetBlock(row, col)) std::erase(list, b);
    };
    struct Offset {
        int dr, dc;
    };
    // Above, below, left, right, then the diagonals.
    static constexpr Offset kNeighbours[] = {{-1, 0}, {1, 0},  {0, -1}, {0, 1},
                                             {-1, -1}, {-1, 1}, {1, -1}, {1, 1}};
    // The order matters, since a later neighbour can undo an earlier one's edit. A diagonal bomb
    // with longer to go, removed by a straight neighbour's shared cells, is put back when its own
    // turn comes.
    for (const Offset& o : kNeighbours) {
        Block* n = gp->GetBlock(r + o.dr, c + o.dc);
        if (!n || n->spriteType != SpriteType::BalloonBomb) continue;
        const BalloonBomb* other = n->thisBalloonBomb.get();
        // A neighbour without its bomb object counts as 0, so it is treated as due now.
        const int otherCounter = other ? other->remainingCounter : 0;
        if (remainingCounter < otherCounter) {
            // The neighbour has longer to go: it bursts with this one, as a hit cell.
            if (!Contains(list, n)) list.push_back(n);
            continue;
        }
        // Both go now (or the neighbour first): the cells both areas share are left standing.
        if (o.dc == 0) {
            for (int col = c - 1; col <= c + 1; ++col) {
                removeCell(r, col);
                removeCell(r + o.dr, col);
            }
        } else if (o.dr == 0) {
            for (int row = r - 1; row <= r + 1; ++row) {
                removeCell(row, c);
                removeCell(row, c + o.dc);
            }
        } else {
            // For a neighbour at (3,3) of a bomb at (4,4) these are (3,4) and (4,3).
            removeCell(r + o.dr, c);
            removeCell(r, c + o.dc);
        }
    }
}

void BalloonBomb::DestroyBlocks() {
    if (!block) return;
    for (auto& ref : m_destroyByBomb) {
        Block* b = ref.get();
        if (!b) continue;
        // Set before the hit because ClearBlock reads it: a coloured gift box then opens without a
        // matching line.
        b->isHittedByBalloonBomb = true;
        if (b->spriteType == SpriteType::MilkBottle) {
            if (GamePlay::collectMilkBottle) GamePlay::collectMilkBottle(*b);
        } else {
            b->ClearBlock();
        }
    }
}

void BalloonBomb::DestroyBalloonBomb() {
    // Clearing the cell tears this bomb down (and out of the registry) with the cell's items.
    Block* me = block.get();
    // The cell may be gone or hold another bomb by now; then this bomb removes itself below and
    // leaves the cell alone.
    if (me && me->thisBalloonBomb.get() == this) {
        me->Clear();
        return;
    }
    if (GamePlay* gp = GamePlay::InstanceIfExists())
        std::erase_if(gp->instantiatedGameObjects,
                      [this](const auto& r) { return r.get() == gameObject(); });
    scene().Destroy(gameObject());
}
