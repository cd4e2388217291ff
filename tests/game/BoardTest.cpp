// Board layout for every size, cell names and coordinates, and the cell state machine.
#include "game/Block.h"
#include "game/BoardGenerator.h"
#include "level/LevelTemplates.h"
#include "game/BoardLayout.h"
#include "game/GamePlay.h"
#include "platform/RectTransform.h"
#include "support/SceneFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace Orvane;

// Checks the grid first as bare arithmetic, then on the cells BoardGenerator creates, and last the
// states a cell passes through. The Board fixture wires a GamePlay and a BoardGenerator to each
// other by hand. GenerateBoard then fills GamePlay's rows and columns, and the tests reach the
// cells through these. A test therefore has to generate a board before it asks for a block, and to
// reset the old board before it generates another.
TEST(BoardLayout, WorkedExampleOfAFiveByFiveBoard) {
    const BoardLayout l{5, 100, 10};
    // Gaps lie only between cells, so the width is 5 x 100 + 4 x 10 = 540. The first centre is
    // half a cell inside the edge, at -(270 - 50) = -220, and four steps of 110 lead to 220.
    EXPECT_FLOAT_EQ(l.Width(), 540);
    EXPECT_FLOAT_EQ(l.StartX(5), -220);
    EXPECT_FLOAT_EQ(l.StartY(5), 220);
    EXPECT_EQ(l.CellPosition(0, 0), engine::Vector2(-220, 220));
    EXPECT_EQ(l.CellPosition(4, 4), engine::Vector2(220, -220));
    EXPECT_EQ(l.CellPosition(0, 4), engine::Vector2(220, 220));  // row 0 is the top row
}

class Board : public testing_support::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        BoardGenerator::RegisterBlockTemplate(*scene);
        LevelTemplates::Register(*scene, 76);
        // The scope lasts until SetUp returns, so all the links below are set while the scene is
        // still being built.
        engine::Scene::BuildScope build(*scene);
        auto* root = scene->CreateUIObject("GamePlay");
        gamePlay = root->AddComponent<GamePlay>();
        board = root->AddComponent<BoardGenerator>();
        board->gamePlaySettings = &settings;
        board->gamePlay = gamePlay;
        board->blockRoot = scene->CreateUIObject("Board", root->transform())->transform();
        auto* frame = scene->CreateUIObject("GridDesign", root->transform());
        board->gridDesign = frame->AddComponent<engine::Image>();
        // This margin comes back in the size test, where the frame must measure the board width
        // plus 30.
        board->gridDesignOffset = 30;
        gamePlay->boardGenerator = board;
    }
    GamePlaySettings settings;
    GamePlay* gamePlay = nullptr;
    BoardGenerator* board = nullptr;
};

TEST_F(Board, EverySizeFromFiveToTwelveIsCentredWithTheRightPitch) {
    const float bs = 76, sp = 4;
    for (int n = 5; n <= 12; ++n) {
        SCOPED_TRACE(n);
        // The reset and the frame after it let the previous size's cells go, so that the child
        // count below sees the new board alone.
        board->ResetGame();
        Frame();
        BoardRequest request;
        request.mode = GameMode::Classic;
        request.layout = {n, bs, sp};
        board->GenerateBoard(request, nullptr);
        const float w = static_cast<float>(n) * bs + static_cast<float>(n - 1) * sp;
        EXPECT_EQ(board->blockRoot->children().size(), static_cast<std::size_t>(n * n));
        ASSERT_EQ(gamePlay->allRows.size(), static_cast<std::size_t>(n));
        ASSERT_EQ(gamePlay->allColumns.size(), static_cast<std::size_t>(n));
        EXPECT_EQ(board->gridDesign->rectTransform()->sizeDelta, engine::Vector2(w + 30, w + 30));
        engine::Vector2 sum;
        for (int r = 0; r < n; ++r) {
            for (int c = 0; c < n; ++c) {
                Block* cell = gamePlay->allRows[r][c];
                // Rows and columns are two views of the same cells, so both must hold the same
                // pointer and not a copy.
                ASSERT_EQ(gamePlay->allColumns[c][r], cell);
                EXPECT_EQ(cell->RowId, r);
                EXPECT_EQ(cell->ColumnId, c);
                EXPECT_EQ(cell->gameObject()->name,
                          "block-" + std::to_string(r) + std::to_string(c));
                const engine::Vector2 p = cell->transform()->localPosition();
                // For n = 5 the width is 5 x 76 + 4 x 4 = 396, so column 0 lies at -(198 - 38) =
                // -160 and column 4 at -160 + 4 x 80 = 160. The y axis points up, which is why
                // rows count downwards from the positive side.
                EXPECT_NEAR(p.x, -(w / 2 - bs / 2) + static_cast<float>(c) * (bs + sp), 1e-3);
                EXPECT_NEAR(p.y, (w / 2 - bs / 2) - static_cast<float>(r) * (bs + sp), 1e-3);
                EXPECT_EQ(cell->thisCollider->size, engine::Vector2(bs, bs));
                EXPECT_TRUE(cell->IsEmpty());
                EXPECT_EQ(cell->assignedSpriteTag, cell->defaultSpriteTag);
                sum += p;
            }
        }
        // Centred on the board root, and the outer cells touch the frame's inner edge.
        EXPECT_NEAR(sum.x, 0, 1e-2);
        EXPECT_NEAR(sum.y, 0, 1e-2);
        const auto corner = gamePlay->allRows[n - 1][n - 1]->transform()->localPosition();
        EXPECT_NEAR(corner.x + bs / 2, w / 2, 1e-3);
        EXPECT_NEAR(corner.y - bs / 2, -w / 2, 1e-3);
    }
}

TEST_F(Board, LevelCellsApplyColoursAndGiftBoxDefaults) {
    Level level;
    level.Mode.GameModeSettings.boardSize = BoardSize::BoardSize_5X5;
    level.rows.resize(5);
    // The level's grid has to match the 5 in the layout, and must have this size before single
    // cells are assigned.
    for (auto& row : level.rows) row.coloum.resize(5);
    level.rows[0].coloum[0] = {SpriteType::Red, SpriteType::Empty, false, 0, 0};
    level.rows[0].coloum[1] = {SpriteType::RedGiftBox, SpriteType::Red, false, 0, 0};
    level.rows[0].coloum[2] = {SpriteType::YellowGiftBox, SpriteType::Yellow, false, 0, 0};
    // The first type is Empty, so the secondary type, the flag and the numbers behind it must not
    // reach the cell.
    level.rows[0].coloum[3] = {SpriteType::Empty, SpriteType::Red, true, 3, 7};  // ignored
    BoardRequest request;
    request.mode = GameMode::Level;
    request.layout = {5, 50, 2};
    // The request only points at the level, which must therefore outlive the GenerateBoard call.
    request.level = &level;
    board->GenerateBoard(request, nullptr);
    EXPECT_TRUE(gamePlay->GetBlock(0, 0)->IsPlaced());
    EXPECT_EQ(gamePlay->GetBlock(0, 0)->assignedSpriteTag, "Red");
    // The red gift box passes its second type on as the cell's default, while the yellow one
    // leaves the default Empty.
    EXPECT_EQ(gamePlay->GetBlock(0, 1)->defaultSpritetype, SpriteType::Red);
    EXPECT_EQ(gamePlay->GetBlock(0, 2)->defaultSpritetype, SpriteType::Empty);
    const Block* ignored = gamePlay->GetBlock(0, 3);
    EXPECT_TRUE(ignored->IsEmpty());
    EXPECT_EQ(ignored->secondarySpriteType, SpriteType::Empty);
    EXPECT_FALSE(ignored->hasStages);
}

TEST_F(Board, CellStatesPreviewPlaceResetAndClear) {
    BoardRequest request;
    request.layout = {5, 50, 2};
    board->GenerateBoard(request, nullptr);
    Block* previewed = gamePlay->GetBlock(2, 2);
    Block* placed = gamePlay->GetBlock(2, 3);

    // Both cells begin as previews, and only one is then placed, so the same Reset call can be
    // compared on each.
    previewed->Highlight(nullptr);
    placed->Highlight(nullptr);
    EXPECT_TRUE(previewed->IsPreviewed());
    placed->PlaceBlock(nullptr, "b2");
    EXPECT_TRUE(placed->IsPlaced());
    // A placed cell switches its collider off, and Clear has to switch it on again.
    EXPECT_FALSE(placed->thisCollider->enabled());

    previewed->Reset();
    placed->Reset();
    EXPECT_TRUE(previewed->IsEmpty());
    EXPECT_TRUE(placed->IsPlaced());  // a placement survives the end of the preview
    EXPECT_EQ(placed->assignedSpriteTag, "b2");

    placed->spriteType = SpriteType::Blue;
    placed->Clear();
    EXPECT_TRUE(placed->IsEmpty());
    EXPECT_TRUE(placed->thisCollider->enabled());
    EXPECT_EQ(placed->assignedSpriteTag, placed->defaultSpriteTag);
    EXPECT_EQ(placed->spriteType, SpriteType::Empty);

    // This overload takes a type alone and uses the type's name as the sprite tag.
    placed->PlaceBlock(SpriteType::Magnet);
    EXPECT_TRUE(placed->IsPlaced());
    EXPECT_EQ(placed->assignedSpriteTag, "Magnet");
    // ResetBlock frees even a placed cell, unlike Reset above, which ends only a preview.
    placed->ResetBlock();
    EXPECT_TRUE(placed->IsEmpty());
}

TEST_F(Board, ClearIsInstantAndItsAnimationSparesABlockPlacedMeanwhile) {
    BoardRequest request;
    request.layout = {5, 50, 2};
    board->GenerateBoard(request, nullptr);
    // A real sprite is needed here, because with null the checks on the image could not tell a
    // kept picture from a removed one.
    auto sprite = engine::Sprite::Create(engine::Sprite{});
    Block* kept = gamePlay->GetBlock(1, 1);
    // The second cell is the control: it is cleared in the same way but not filled again, so it
    // shows what the finished animation leaves behind.
    Block* cleared = gamePlay->GetBlock(1, 2);
    for (Block* b : {kept, cleared}) b->PlaceBlock(sprite, "b3");
    kept->Clear();
    cleared->Clear();
    EXPECT_TRUE(kept->IsEmpty());  // the outcome does not wait for the animation
    Frames(6);
    // The new block arrives six frames after the clear, and the following second gives the
    // animation time to finish. If its end touched this cell, the image would be switched off and
    // the sprite lost, as on the control cell.
    kept->PlaceBlock(sprite, "b5");
    Seconds(1);
    EXPECT_TRUE(kept->IsPlaced());
    EXPECT_TRUE(kept->blockImage->enabled());
    EXPECT_EQ(kept->blockImage->sprite, sprite);
    EXPECT_EQ(kept->blockImage->transform()->localScale(), engine::Vector3(1, 1, 1));
    EXPECT_FALSE(cleared->blockImage->enabled());
    EXPECT_EQ(cleared->blockImage->sprite, nullptr);
    EXPECT_FLOAT_EQ(cleared->background->color.a, 1);
}

TEST_F(Board, SpecialContentOnABubble) {
    BoardRequest request;
    request.layout = {5, 50, 2};
    board->GenerateBoard(request, nullptr);
    struct Case {
        // On an empty cell the carried type simply becomes the cell's type. On a bubble it depends
        // on the content: a kite hides as the secondary type, a magnet merges into
        // MagnetWithBubble, and a star takes over while the bubble becomes secondary.
        SpriteType cellBefore;
        SpriteType carried;
        SpriteType expectedType;
        SpriteType expectedSecondary;
    } cases[] = {
        {SpriteType::Empty, SpriteType::Magnet, SpriteType::Magnet, SpriteType::Empty},
        {SpriteType::Bubble, SpriteType::Kite, SpriteType::Bubble, SpriteType::Kite},
        {SpriteType::Bubble, SpriteType::Magnet, SpriteType::MagnetWithBubble, SpriteType::Bubble},
        {SpriteType::Bubble, SpriteType::Star, SpriteType::Star, SpriteType::Bubble},
    };
    int column = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(ToString(c.cellBefore) + " + " + ToString(c.carried));
        // Each case gets a column of its own, so nothing has to be cleared in between; the four
        // cases fit the five columns.
        Block* cell = gamePlay->GetBlock(0, column++);
        cell->spriteType = c.cellBefore;
        cell->PlaceBlock(nullptr, "b1", c.carried);
        EXPECT_EQ(cell->spriteType, c.expectedType);
        EXPECT_EQ(cell->secondarySpriteType, c.expectedSecondary);
        EXPECT_TRUE(cell->IsPlaced());
    }
}

}  // namespace
