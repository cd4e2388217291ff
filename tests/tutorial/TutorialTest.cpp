// The tutorial's prepared boards, its frame and its tray: each step leaves exactly its hole open,
// filling the hole completes exactly the step's lines, the frame sits on the hole, and the
// resting piece has the game's resting size.
#include "data/SharedSettings.h"
#include "platform/GameObject.h"
#include "platform/KeyValueStore.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "scene/GameScene.h"
#include "screens/UIController.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "support/SceneFixture.h"
#include "tutorial/Block.h"
#include "tutorial/BlockShape.h"
#include "tutorial/BlockShapesController.h"
#include "tutorial/BoardGenerator.h"
#include "tutorial/GamePlay.h"
#include "tutorial/GamePlayUI.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <utility>
#include <vector>

namespace {

using Orvane::Tutorial::BoardGenerator;
using Cell = std::pair<int, int>;
constexpr int kN = BoardGenerator::kBoardSize;

struct StepCase {
    int step;
    std::set<Cell> hole;     // the cells a step's piece must fill
    std::vector<int> rows;   // lines the filled hole completes
    std::vector<int> columns;
};

bool Full(int step, const std::set<Cell>& extra, bool row, int line) {
    for (int i = 0; i < kN; ++i) {
        const Cell cell = row ? Cell{line, i} : Cell{i, line};
        if (!BoardGenerator::IsFilledForStep(step, cell.first, cell.second) && !extra.count(cell))
            return false;
    }
    return true;
}

TEST(TutorialBoards, EachStepLeavesItsHoleAndTheHoleCompletesItsLines) {
    const std::vector<StepCase> cases = {
        {1, {{4, 4}, {4, 5}, {5, 4}, {5, 5}}, {4, 5}, {}},
        {2, {{4, 4}, {4, 5}, {4, 6}, {5, 6}, {6, 6}}, {}, {4, 5, 6}},
        {3, {{4, 5}, {5, 4}, {5, 5}, {5, 6}, {6, 5}}, {4, 5, 6}, {4, 5, 6}},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.step);
        // The hole is open and is what the board calls the step's hole; no line is complete
        // before it is filled.
        for (const Cell& cell : c.hole)
            EXPECT_FALSE(BoardGenerator::IsFilledForStep(c.step, cell.first, cell.second));
        for (int r = 0; r < kN; ++r)
            for (int col = 0; col < kN; ++col)
                EXPECT_EQ(BoardGenerator::IsHoleForStep(c.step, r, col), c.hole.count({r, col}) == 1)
                    << r << "," << col;
        for (int line = 0; line < kN; ++line) {
            EXPECT_FALSE(Full(c.step, {}, true, line)) << "row " << line;
            EXPECT_FALSE(Full(c.step, {}, false, line)) << "column " << line;
            const bool row = std::count(c.rows.begin(), c.rows.end(), line) > 0;
            const bool column = std::count(c.columns.begin(), c.columns.end(), line) > 0;
            EXPECT_EQ(Full(c.step, c.hole, true, line), row) << "row " << line;
            EXPECT_EQ(Full(c.step, c.hole, false, line), column) << "column " << line;
        }
        // Every empty cell a completed line crosses belongs to the hole: the piece is all it takes.
        for (int r = 0; r < kN; ++r) {
            for (int col = 0; col < kN; ++col) {
                const bool crossed = std::count(c.rows.begin(), c.rows.end(), r) ||
                                     std::count(c.columns.begin(), c.columns.end(), col);
                if (crossed && !BoardGenerator::IsFilledForStep(c.step, r, col)) {
                    EXPECT_TRUE(c.hole.count({r, col})) << r << "," << col;
                }
            }
        }
    }
    for (int step : {0, 4, -1})
        for (int r = 0; r < kN; ++r)
            for (int col = 0; col < kN; ++col) EXPECT_FALSE(BoardGenerator::IsFilledForStep(step, r, col));
}

// The built scene of a first start: the tutorial's screen and its frame.
class TutorialScreenTest : public testing_support::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        engine::KeyValueStore::SetCurrent(&store);
        engine::Random::SetSeed(3);
        const char* content = std::getenv("ORVANE_CONTENT");
        engine::Resources::SetContentRoot(content ? content : "content");
        Orvane::SharedSettings::Reset();
        ASSERT_TRUE(Orvane::SharedSettings::LoadAll().empty());
        refs = Orvane::Scene::BuildGameScene(*scene);
        Frame();
    }
    void TearDown() override {
        scene.reset();
        engine::KeyValueStore::SetCurrent(nullptr);
        Orvane::SharedSettings::Reset();
        engine::Random::SeedFromClock();
    }
    engine::MemoryStore store;
    Orvane::Scene::GameSceneRefs refs;
};

TEST_F(TutorialScreenTest, TheFrameSitsOnEachHoleAndTheLastStepHandsOverToClassic) {
    auto* tutorial = Orvane::Tutorial::GamePlayUI::InstanceIfExists();
    ASSERT_NE(tutorial, nullptr);
    ASSERT_TRUE(tutorial->gameObject()->activeInHierarchy());
    EXPECT_EQ(refs.ui->screenStack.front(), Orvane::UIController::kGameplayTutorial);
    // Cells of 90 with gaps of 4, centred: the 2 x 2 hole's centre is the board's, the 3 x 3
    // boxes of steps 2 and 3 lie half a pitch right and down.
    const float p = 94;
    struct Expect {
        engine::Vector3 position;
        float scale;
    };
    const std::vector<Expect> frames = {{{0, 0, 0}, 1.0f}, {{p / 2, -p / 2, 0}, 1.5f},
                                        {{p / 2, -p / 2, 0}, 1.5f}};
    for (std::size_t i = 0; i < frames.size(); ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(tutorial->tutorialStep, static_cast<int>(i) + 1);
        const engine::Transform* frame = tutorial->boardHighlightImage->transform();
        EXPECT_TRUE(tutorial->boardHighlightImage->activeSelf());
        EXPECT_NEAR(frame->localPosition().x, frames[i].position.x, 0.01f);
        EXPECT_NEAR(frame->localPosition().y, frames[i].position.y, 0.01f);
        EXPECT_NEAR(frame->localScale().x, frames[i].scale, 1e-4f);
        tutorial->TutorialStepCompleted();
        Frame();
    }
    EXPECT_TRUE(tutorial->Finished());
    EXPECT_EQ(store.GetInt("tutorialShown", 0), 1);
    EXPECT_EQ(store.GetInt("currentRotatePowerUp", 0), 4);
    EXPECT_EQ(store.GetInt("currentBombPowerUp", 0), 4);
    EXPECT_EQ(store.GetInt("currentSingleBlockPowerUp", 0), 4);
    EXPECT_EQ(store.GetInt("CurrentLevel", 0), 1);
    Seconds(0.5);
    EXPECT_FALSE(refs.ui->IsInStack(Orvane::UIController::kGameplayTutorial));
    EXPECT_TRUE(refs.ui->IsInStack(Orvane::UIController::kGamePlay));
}

// Each step's piece rests in the middle slot at the game's resting size: not the old half of a
// board cell, not above three quarters of it, inside its slot; a piece dropped off the board goes
// back to that same size.
TEST_F(TutorialScreenTest, EachStepsPieceRestsAtTheGamesSizeInsideItsSlot) {
    auto* tutorial = Orvane::Tutorial::GamePlayUI::InstanceIfExists();
    ASSERT_NE(tutorial, nullptr);
    Orvane::Tutorial::BlockShapesController* tray = tutorial->blockShapesController;
    ASSERT_NE(tray, nullptr);
    const float cell = tutorial->gamePlay->GetBlock(0, 0)->rectTransform()->worldRect().width;
    for (int step = 1; step <= 3; ++step) {
        SCOPED_TRACE(step);
        Seconds(1.0);  // the piece has slid in
        Orvane::Tutorial::BlockShape* piece = tray->ShapeInSlot(1);
        ASSERT_NE(piece, nullptr);
        const engine::Rect slot = tray->allShapeContainers[1].blockParent->gameObject()->rectTransform()->worldRect();
        const auto measure = [&] {
            float block = 0;
            for (engine::Image* b : piece->activeBlocks) {
                const engine::Rect r = b->rectTransform()->worldRect();
                EXPECT_GE(r.x, slot.x);
                EXPECT_GE(r.y, slot.y);
                EXPECT_LE(r.x + r.width, slot.x + slot.width);
                EXPECT_LE(r.y + r.height, slot.y + slot.height);
                block = r.width;
            }
            return block / cell;
        };
        const float share = measure();
        EXPECT_GT(share, 0.55f);
        EXPECT_LE(share, 0.75f + 1e-3f);
        piece->transform()->set_localScale({1, 1, 1});  // as lifted
        piece->ResetShape();
        Seconds(0.5);
        EXPECT_NEAR(measure(), share, 1e-3f);
        tutorial->TutorialStepCompleted();
        Frame();
    }
}

}  // namespace
