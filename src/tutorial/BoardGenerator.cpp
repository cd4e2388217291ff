// The tutorial board and the three prepared boards.
#include "tutorial/BoardGenerator.h"

#include "data/SharedSettings.h"
#include "game/Block.h"
#include "game/BoardLayout.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "tutorial/Block.h"
#include "tutorial/GamePlay.h"
#include "tutorial/GamePlayUI.h"

namespace Orvane::Tutorial {

// Builds the tutorial's grid of cells and fills it with one of three prepared boards.
// GenerateBoard comes first: it finds gamePlay, creates the cells, stores them in
// gamePlay->allRows and then reports the grid ready; until then UpdateBoardForTutorial and
// IsHoleOpen return early. The filled cells and the hole of a step are two separate patterns that
// must fit together, so that filling the hole completes its lines. Change one only with the other,
// and with the pieces the tray deals for that step.
bool BoardGenerator::IsFilledForStep(int step, int r, int c) {
    const bool middle = r >= 4 && r <= 6;
    switch (step) {
        case 1:  // a 2 x 2 hole in rows 4 and 5
            return (r == 4 || r == 5) && c != 4 && c != 5;
        case 2:  // an L of five cells closing columns 4, 5 and 6
            return ((c == 4 || c == 5) && r != 4) || (c == 6 && !middle);
        case 3: {  // a plus closing rows and columns 4, 5 and 6
            const bool middleColumn = c >= 4 && c <= 6;
            return ((c == 4 || c == 6) && r != 5) || (c == 5 && !middle) ||
                   (middle && !middleColumn);
        }
        default:
            return false;
    }
}

// Step 2 shows the fit: column 6 is filled outside rows 4 to 6 and the hole has exactly those
// three cells there, while columns 4 and 5 lack row 4 alone. The hole is thus (4,4), (4,5), (4,6),
// (5,6) and (6,6). An unknown step has no hole.
bool BoardGenerator::IsHoleForStep(int step, int r, int c) {
    switch (step) {
        case 1: return (r == 4 || r == 5) && (c == 4 || c == 5);
        case 2: return (r == 4 && c >= 4 && c <= 6) || (c == 6 && (r == 5 || r == 6));
        case 3: return (r == 5 && c >= 4 && c <= 6) || (c == 5 && (r == 4 || r == 6));
        default: return false;
    }
}

void BoardGenerator::Awake() {
    if (!gamePlaySettings) gamePlaySettings = &SharedSettings::GetGamePlaySettings();
}

void BoardGenerator::GenerateBoard() {
    if (!gamePlay) gamePlay = GamePlay::Instance();
    // Without a UI the sizes already held in the members are used.
    if (GamePlayUI* ui = GamePlayUI::InstanceIfExists()) {
        m_blockSize = ui->currentModeSettings.blockSize;
        m_blockSpace = ui->currentModeSettings.blockSpace;
    }
    const BoardLayout layout{kBoardSize, m_blockSize, m_blockSpace};
    for (engine::Image* frame : {gridBackground, gridDesign, gridBorder}) {
        if (!frame) continue;
        if (auto* rt = frame->rectTransform())
            rt->sizeDelta = {layout.Width() + gridOffset, layout.Width() + gridOffset};
    }
    if (gridDesign) gridDesign->sprite = Orvane::Block::ThemeSprite(std::to_string(kBoardSize));
    // Empties the list of cells only; the cell objects of an earlier board are destroyed by
    // ResetGame, which belongs before a second build.
    gamePlay->allRows.clear();
    const engine::SpriteHandle empty = Orvane::Block::ThemeSprite("Empty");
    for (int r = 0; r < kBoardSize; ++r) {
        std::vector<Block*> row;
        for (int c = 0; c < kBoardSize; ++c) {
            engine::GameObject* go = scene().Instantiate(blockTemplate, blockRoot);
            Block* cell = go ? go->GetComponent<Block>() : nullptr;
            // A missing template ends the build before OnBoardGridReady. Rows are added only when
            // complete, so allRows never holds a partial one.
            if (!cell) {
                engine::Log::Error("tutorial board: no cell template \"{}\"", blockTemplate);
                return;
            }
            const engine::Vector2 at = layout.CellPosition(r, c);
            go->transform()->set_localPosition({at.x, at.y, 0});
            go->transform()->set_localScale({1, 1, 1});
            if (auto* rt = go->rectTransform()) rt->sizeDelta = {m_blockSize, m_blockSize};
            if (cell->thisCollider) cell->thisCollider->size = {m_blockSize, m_blockSize};
            if (cell->background) cell->background->sprite = empty;
            go->name = "block-" + std::to_string(r) + std::to_string(c);
            cell->SetBlockLocation(r, c);
            row.push_back(cell);
        }
        gamePlay->allRows.push_back(std::move(row));
    }
    // Called after the last row is stored, so that the whole grid can be reached from there.
    gamePlay->OnBoardGridReady();
}

// Every placed cell is emptied before the pattern is laid, so blocks left from the previous step
// cannot fill the new hole. A step outside 1 to 3 leaves the board as it is.
void BoardGenerator::UpdateBoardForTutorial(int step) {
    if (step < 1 || step > 3 || !gamePlay || !gamePlaySettings) return;
    const auto& colours = gamePlaySettings->blockSpriteColorTags;
    for (int r = 0; r < gamePlay->BoardSize(); ++r)
        for (int c = 0; c < gamePlay->BoardSize(); ++c)
            if (Block* cell = gamePlay->GetBlock(r, c); cell && cell->IsPlaced()) cell->Empty();
    for (int r = 0; r < gamePlay->BoardSize(); ++r)
        for (int c = 0; c < gamePlay->BoardSize(); ++c) {
            Block* cell = gamePlay->GetBlock(r, c);
            // The check for an empty colour list also guards the random index below, which needs
            // at least one entry.
            if (!cell || !IsFilledForStep(step, r, c) || colours.empty()) continue;
            // Drawn anew for each cell, so colours vary between runs while the pattern stays the
            // same.
            const std::string& tag =
                colours[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(colours.size())))];
            SetBlockStatus(*cell, tag);
        }
    if (GamePlayUI* ui = GamePlayUI::InstanceIfExists())
        if (ui->boardHighlightImage) ui->boardHighlightImage->SetActive(true);
}

// One occupied hole cell is enough for false, and so is a missing gamePlay. Cells that do not
// exist are passed over, and a step without a hole gives true.
bool BoardGenerator::IsHoleOpen(int step) const {
    if (!gamePlay) return false;
    for (int r = 0; r < gamePlay->BoardSize(); ++r)
        for (int c = 0; c < gamePlay->BoardSize(); ++c)
            if (IsHoleForStep(step, r, c))
                if (const Block* cell = gamePlay->GetBlock(r, c); cell && !cell->IsEmpty()) return false;
    return true;
}

// The tag does double duty: it selects the theme sprite and goes to the cell as its colour tag.
void BoardGenerator::SetBlockStatus(Block& block, const std::string& statusData) {
    block.PlaceBlock(Orvane::Block::ThemeSprite(statusData), statusData);
}

void BoardGenerator::ResetGame() {
    if (blockRoot) {
        // Held as a copy, so destroying the children cannot disturb the list being walked.
        const auto children = blockRoot->children();
        for (engine::Transform* child : children) scene().Destroy(child->gameObject());
    }
    if (gamePlay) gamePlay->ResetGame();
}

}  // namespace Orvane::Tutorial
