// The game driver's side of the first-start tutorial: its tray takes drags while its screen is
// shown, and the state reports its step, board and tray.
#include "automation/GameDriver.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "tutorial/Block.h"
#include "tutorial/BlockShape.h"
#include "tutorial/BlockShapesController.h"
#include "tutorial/GamePlay.h"
#include "tutorial/GamePlayUI.h"

#include <cmath>
#include <string>

namespace Orvane::Automation {

// Gives callers a single null test for three cases: no tutorial exists, its object is not active
// in the hierarchy, or it has finished. A finished tutorial counts as absent even while its object
// is still active.
Tutorial::GamePlayUI* GameDriver::ActiveTutorial() const {
    Tutorial::GamePlayUI* tutorial = Tutorial::GamePlayUI::InstanceIfExists();
    if (!tutorial || !tutorial->gameObject()->activeInHierarchy() || tutorial->Finished())
        return nullptr;
    return tutorial;
}

// Runs frames while it waits for the piece, so game time can pass even when the result is false.
// True means the gesture was handed to AimAndHold, which leaves the finger down.
bool GameDriver::HoldTutorialPiece(Tutorial::GamePlayUI& tutorial, int slot, int row, int col) {
    Tutorial::BlockShapesController* tray = tutorial.blockShapesController;
    Tutorial::GamePlay* gp = tutorial.gamePlay;
    if (!tray || !gp || gp->BoardSize() == 0) return false;
    // The screen's first frame lays out its board and deals.
    for (int i = 0; i < 3 && !tray->ShapeInSlot(slot); ++i) Step();
    Tutorial::BlockShape* piece = tray->ShapeInSlot(slot);
    // A slot can hold a piece whose blocks are not laid out yet. The steps below read its first
    // block, so it gets up to three more frames to appear.
    for (int i = 0; i < 3 && piece && piece->activeBlocks.empty(); ++i) Step();
    if (!piece || piece->activeBlocks.empty()) return false;
    // A frame can end with the piece gone, so from here on its existence is tested through this
    // reference after each Step.
    engine::Ref<Tutorial::BlockShape> alive(piece);
    auto firstBlockWorld = [alive]() -> engine::Vector2 {
        return alive->activeBlocks.front()->transform()->position();
    };
    // A dealt piece slides into its slot: press it once it is at rest.
    for (int i = 0; i < 120 && alive; ++i) {
        const engine::Vector2 before = firstBlockWorld();
        Step();
        // At rest means the first block moved less than 0.01 units in one frame. The existence
        // test must come first, because firstBlockWorld dereferences the piece. After 120 frames
        // the press goes ahead even if the piece still moves.
        if (!alive || (firstBlockWorld() - before).magnitude() < 0.01f) break;
    }
    if (!alive) return false;
    auto at = [gp](int r, int c) -> engine::Vector2 { return gp->GetBlock(r, c)->transform()->position(); };
    const int n = gp->BoardSize();
    const engine::Vector2 target = GridPoint(n, row, col, at);
    // Measures how far the pointer position for cell (0, 0) lies from that cell, and shifts the
    // target by the same amount. With the cell at x = 100, its pointer position at 130 and the
    // target at 300, the aim is 300 - (100 - 130) = 330.
    const engine::Vector2 aim =
        target - (GridPoint(n, 0, 0, at) - alive->PointerPositionFor(*gp->GetBlock(0, 0)));
    AimAndHold([alive] { return static_cast<bool>(alive); }, firstBlockWorld, target, aim);
    return true;
}

nlohmann::json GameDriver::TutorialState() const {
    using nlohmann::json;
    const Tutorial::GamePlayUI* tutorial = ActiveTutorial();
    if (!tutorial) return nullptr;
    json board = json::array();
    if (const Tutorial::GamePlay* gp = tutorial->gamePlay)
        for (const auto& row : gp->allRows) {
            std::string line;
            for (const Tutorial::Block* b : row) {
                const bool placed = b && b->IsPlaced();
                // An empty cell, or a null one, prints '.'. A placed block prints the second
                // character of a two-character tag that starts with 'b', so "b3" gives '3', and
                // any other tag gives '#'. Each cell adds one character, which keeps string index
                // and column equal.
                const std::string& tag = placed ? b->assignedSpriteTag : std::string();
                line += !placed ? '.'
                        : tag.size() == 2 && tag[0] == 'b' ? tag[1]
                                                           : '#';
            }
            board.push_back(line);
        }
    json tray = json::array();
    if (tutorial->blockShapesController)
        for (const auto& info : tutorial->blockShapesController->GetCurrentShapesInfo()) {
            // An empty entry is written as null instead of being dropped, so the entries after it
            // keep their index.
            if (!info) {
                tray.push_back(nullptr);
                continue;
            }
            // Rounding comes before the remainder, so 359.6 becomes 360 and then 0. The remainder
            // keeps the sign in C++, hence the correction: -90 is reported as 270.
            int degrees = static_cast<int>(std::lround(info->rotation)) % 360;
            if (degrees < 0) degrees += 360;
            tray.push_back({{"type", info->name}, {"colour", info->spriteTag}, {"rotation", degrees}});
        }
    return {{"step", tutorial->tutorialStep},
            {"board", board},
            {"tray", tray},
            {"hand", tutorial->shapeDragHandImage && tutorial->shapeDragHandImage->activeSelf()},
            {"frame", tutorial->boardHighlightImage && tutorial->boardHighlightImage->activeSelf()}};
}

}  // namespace Orvane::Automation
