// Building, restoring and tearing down the board.
#include "game/BoardGenerator.h"

#include "data/SharedSettings.h"
#include "game/GamePlay.h"
#include "game/GamePlayUI.h"
#include "game/ProgressData.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"

#include <algorithm>

namespace Orvane {

// Turns a mode and its settings into a grid of cells, fills it from a level or a saved game, and
// clears it again. A BoardRequest fixes mode, geometry and level; GenerateBoard stores its layout,
// takes cells from GetBlockInsideGrid and appends them row by row to GamePlay's allRows, which
// later steps index by row and column. PrepareCells can run beforehand to stock spare cells, which
// GetBlockInsideGrid uses before instantiating new ones. ResetGame destroys the cells under
// blockRoot and empties GamePlay's lists, while the spares, kept under another parent, stay for
// the next board.
BoardRequest BoardRequest::For(GameMode mode, const GameModeSettings& modeSettings,
                               const GamePlaySettings& settings, const Level* level) {
    BoardRequest r;
    r.mode = mode;
    r.level = mode == GameMode::Level ? level : nullptr;
    r.layout.size = BoardSideLength(modeSettings.boardSize);
    if (mode == GameMode::Level) {
        r.layout.blockSize = settings.globalLevelModeBlockSize;
        r.layout.blockSpace = settings.globalLevelModeBlockSpace;
    } else {
        r.layout.blockSize = modeSettings.blockSize;
        r.layout.blockSpace = modeSettings.blockSpace;
    }
    return r;
}

void BoardGenerator::Awake() {
    // Settings assigned before waking are kept; the shared ones only fill a gap.
    if (!gamePlaySettings) gamePlaySettings = &SharedSettings::GetGamePlaySettings();
}

// Uses the gap of the last generated board with the caller's size and count. With 3 cells of 100
// and a gap of 10 the width is 320, so the leftmost centre is -(160 - 50) = -110.
float BoardGenerator::GetStartPointX(float blockSize, int rowSize) const {
    BoardLayout l{rowSize, blockSize, m_layout.blockSpace};
    return l.StartX(rowSize);
}

// Mirrors GetStartPointX with the opposite sign, since row 0 is on top: the same numbers give
// +110.
float BoardGenerator::GetStartPointY(float blockSize, int columnSize) const {
    BoardLayout l{columnSize, blockSize, m_layout.blockSpace};
    return l.StartY(columnSize);
}

Block* BoardGenerator::GetBlockInsideGrid() {
    engine::GameObject* go = nullptr;
    // Spares made from another template are passed over here; PrepareCells is what destroys them.
    if (m_spareTemplate == blockTemplate) {
        while (!go && m_nextSpare < m_spareCells.size()) go = m_spareCells[m_nextSpare++].get();
        // Once every slot has been handed out, list and index restart together, so m_nextSpare
        // never points past the end.
        if (m_nextSpare == m_spareCells.size()) {
            m_spareCells.clear();
            m_nextSpare = 0;
        }
    }
    if (go)
        go->transform()->SetParent(blockRoot, false);  // awakes as an instantiated one would
    else
        go = scene().Instantiate(blockTemplate, blockRoot);
    // GenerateBoard takes a null result as a missing template and stops.
    if (!go) return nullptr;
    go->transform()->set_localScale({1, 1, 1});
    return go->GetComponent<Block>();
}

// Slots before m_nextSpare are already handed out, and a waiting slot whose reference has gone
// empty is not counted.
int BoardGenerator::preparedCells() const {
    int alive = 0;
    for (std::size_t i = m_nextSpare; i < m_spareCells.size(); ++i) alive += m_spareCells[i] ? 1 : 0;
    return alive;
}

void BoardGenerator::PrepareCells(int cells, int perCall) {
    if (!blockRoot || perCall <= 0) return;
    // Waiting cells must all come from the current template, so a changed name discards the stock
    // before new cells are added.
    if (m_spareTemplate != blockTemplate) {
        for (auto& cell : m_spareCells)
            if (cell) scene().Destroy(cell.get());
        m_spareCells.clear();
        m_nextSpare = 0;
        m_spareTemplate = blockTemplate;
    }
    // With 64 wanted, 10 waiting and perCall 8, 54 are missing and this call makes 8; repeated
    // calls close the rest.
    int missing = cells - static_cast<int>(m_spareCells.size() - m_nextSpare);
    if (missing <= 0) return;
    if (!m_spareRoot) {
        // The holder sits beside blockRoot, not under it, because ResetGame destroys every child
        // of blockRoot.
        engine::GameObject* holder = scene().CreateUIObject("SpareCells", blockRoot->parent());
        // Switched off before the first cell is made under it, so no spare is ever active while it
        // waits.
        holder->SetActive(false);
        m_spareRoot = holder->transform();
    }
    for (int i = 0; i < std::min(missing, perCall); ++i) {
        engine::GameObject* go = scene().Instantiate(blockTemplate, m_spareRoot);
        if (!go) return;
        m_spareCells.emplace_back(go);
    }
}

// Takes mode and settings from the live UI and does nothing without it or the settings. The level
// is passed as a pointer into the UI, not as a copy.
void BoardGenerator::GenerateBoard(const ProgressData* progressData) {
    GamePlayUI* ui = GamePlayUI::InstanceIfExists();
    if (!ui || !gamePlaySettings) return;
    GenerateBoard(
        BoardRequest::For(ui->currentGameMode, ui->currentModeSettings, *gamePlaySettings,
                          ui->currentGameMode == GameMode::Level ? &ui->currentLevel : nullptr),
        progressData);
}

// The order matters: cells first, then OnBoardGridReady, the tray, the level hook, and last the
// saved cells and bombs.
void BoardGenerator::GenerateBoard(const BoardRequest& request, const ProgressData* progressData) {
    m_layout = request.layout;
    const int n = m_layout.size;
    const float bs = m_layout.blockSize;
    // The frame is square: 8 cells of 100 with gaps of 10 give 870, plus gridDesignOffset. Its
    // sprite is looked up by the side length as text, here "8".
    if (gridDesign) {
        auto* rt = gridDesign->rectTransform();
        if (rt)
            rt->sizeDelta = {m_layout.Width() + gridDesignOffset,
                             m_layout.Width() + gridDesignOffset};
        gridDesign->sprite = Block::ThemeSprite(std::to_string(n));
    }
    if (!gamePlay) gamePlay = GamePlay::Instance();
    // Rows are appended below, so leftovers would shift every row index.
    gamePlay->allRows.clear();
    gamePlay->allColumns.clear();
    gamePlay->blockers.clear();

    bool sawJewelMachine = false, sawCloseShell = false;
    engine::SpriteHandle emptySprite;
    bool emptySpriteLooked = false;
    const Level* level = request.mode == GameMode::Level ? request.level : nullptr;

    for (int r = 0; r < n; ++r) {
        std::vector<Block*> row;
        row.reserve(static_cast<std::size_t>(n));
        for (int c = 0; c < n; ++c) {
            Block* cell = GetBlockInsideGrid();
            if (!cell) {
                engine::Log::Error("BoardGenerator: no cell template \"{}\"", blockTemplate);
                return;
            }
            // The empty sprite is looked up once, from the first cell's tag, and shared by the
            // whole board.
            if (!emptySpriteLooked) {
                emptySprite = Block::ThemeSprite(cell->defaultSpriteTag);
                emptySpriteLooked = true;
            }
            const engine::Vector2 at = m_layout.CellPosition(r, c);
            auto* go = cell->gameObject();
            go->transform()->set_localPosition({at.x, at.y, 0});
            if (auto* rt = go->rectTransform()) rt->sizeDelta = {bs, bs};
            if (cell->thisCollider) cell->thisCollider->size = {bs, bs};
            if (cell->background) cell->background->sprite = emptySprite;
            go->name = "block-" + std::to_string(r) + std::to_string(c);
            go->SetActive(true);
            cell->SetBlockLocation(r, c);
            row.push_back(cell);
            // Defaults go in before ApplyLevelCell, so the level's content has the last word.
            cell->assignedSpriteTag = cell->defaultSpriteTag;

            // A level record may have fewer or shorter rows than the board; cells beyond it stay
            // empty.
            if (level && r < static_cast<int>(level->rows.size()) &&
                c < static_cast<int>(level->rows[static_cast<std::size_t>(r)].coloum.size())) {
                const BlockSprite& content =
                    level->rows[static_cast<std::size_t>(r)].coloum[static_cast<std::size_t>(c)];
                sawCloseShell = sawCloseShell || content.spriteType == SpriteType::CloseShell;
                sawJewelMachine = sawJewelMachine || content.spriteType == SpriteType::JewelMachine;
                ApplyLevelCell(*cell, content);
            }
        }
        gamePlay->allRows.push_back(std::move(row));
    }

    gamePlay->OnBoardGridReady();
    if (gamePlay->prepareTray) gamePlay->prepareTray(progressData);

    if (level && onLevelBoardBuilt) onLevelBoardBuilt(*level, sawJewelMachine, sawCloseShell);

    if (request.mode != GameMode::Level && progressData) {
        // Bounded by both the save and the board, so a larger save is cut and a smaller one leaves
        // the remaining cells as built.
        for (std::size_t r = 0; r < progressData->gridData.size() && static_cast<int>(r) < n; ++r) {
            const auto entries = SplitSavedRow(progressData->gridData[r]);
            for (std::size_t c = 0; c < entries.size() && static_cast<int>(c) < n; ++c)
                SetBlockStatus(*gamePlay->allRows[r][c], entries[c]);
        }
        // Runs after the saved cells are placed, because the check below accepts a bomb only on a
        // placed block.
        for (const auto& bomb : progressData->allBombInfo) {
            Block* cell = gamePlay->GetBlock(bomb.rowId, bomb.columnId);
            // A bomb stands on a placed block; a record naming anything else is dropped alone.
            if (!cell || !cell->IsPlaced()) {
                engine::Log::Warn("saved game: bomb at row {}, column {} {}; dropped", bomb.rowId,
                                  bomb.columnId, cell ? "names an empty cell" : "is off the board");
                continue;
            }
            cell->PlaceBomb(bomb.remainCounter);
        }
    }
}

void BoardGenerator::ApplyLevelCell(Block& block, const BlockSprite& cell) {
    block.SetUpFromLevelCell(cell);
}

// Only occupied cells are touched; an available one keeps the state GenerateBoard gave it.
void BoardGenerator::SetBlockStatus(Block& block, const std::string& statusData) {
    const SavedCell saved = ParseSavedCell(statusData);
    if (!saved.isAvailable) block.PlaceBlock(saved.spriteTag);
}

void BoardGenerator::ResetGame() {
    if (blockRoot) {
        const auto children = blockRoot->children();
        for (engine::Transform* child : children) scene().Destroy(child->gameObject());
    }
    // There may be no GamePlay at teardown, in which case only the cells, the hook and the win
    // flag are handled.
    if (!gamePlay) gamePlay = GamePlay::InstanceIfExists();
    if (gamePlay) {
        gamePlay->DestroyInstantiatedGameObjects();
        gamePlay->allRows.clear();
        gamePlay->allColumns.clear();
        gamePlay->blockers.clear();
        gamePlay->isBoardReady = false;
        gamePlay->allShapes.clear();
    }
    // Called after the lists are emptied, so handlers must not expect to find the old cells in
    // GamePlay.
    if (onBoardReset) onBoardReset();
    if (GamePlayUI* ui = GamePlayUI::InstanceIfExists()) ui->isGameWon = false;
}

void BoardGenerator::RegisterBlockTemplate(engine::Scene& scene, const std::string& name,
                                           const std::string& emptySpriteTag) {
    // The tag is captured by value because the factory runs later, whenever a cell is
    // instantiated, after this call's arguments are gone.
    scene.RegisterTemplate(name, [emptySpriteTag](engine::Scene& s, engine::Transform* parent) {
        engine::GameObject* root = s.CreateUIObject("Block", parent);
        auto* background = root->AddComponent<engine::Image>();
        auto* collider = root->AddComponent<engine::BoxCollider2D>();
        auto makeLayer = [&](const char* layerName, bool shown) {
            engine::GameObject* go = s.CreateUIObject(layerName, root->transform());
            go->rectTransform()->StretchToParent();
            auto* image = go->AddComponent<engine::Image>();
            // Overlays cover the whole cell, so they are kept from taking pointer hits meant for
            // what lies beneath.
            image->raycastTarget = false;
            image->set_enabled(shown);
            return image;
        };
        auto* block = root->AddComponent<Block>();
        block->background = background;
        block->thisCollider = collider;
        block->conveyorImage = makeLayer("Conveyor", false);
        block->blockImage = makeLayer("BlockImage", false);
        block->blockImageLayer1 = makeLayer("Layer1", false);
        block->blockImageLayer2 = makeLayer("Layer2", false);
        block->highlightLayer = makeLayer("Highlight", false);
        // Both tags start equal; GenerateBoard reads the default one to pick the empty sprite.
        block->defaultSpriteTag = emptySpriteTag;
        block->assignedSpriteTag = emptySpriteTag;
        block->m_simpleBlockBreakEffect = "SimpleBlockBreakEffect";
        return root;
    });
}

}  // namespace Orvane
