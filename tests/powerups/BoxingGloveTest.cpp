// The glove's charge and spend as numbers (levels at 5 / 10 / 15 lines, capped at 15), the bar
// catching up with the count, the pulse of a new level; and the rule that keeps the last lines
// a dragged power-up touched.
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Transform.h"
#include "powerups/BoxingGlove.h"
#include "powerups/PowerUpTargets.h"
#include "support/SceneFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class BoxingGloveCharge : public testing_support::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        engine::GameObject* go = scene->CreateUIObject("btnBoxingGlove", nullptr);
        engine::GameObject* holder = scene->CreateUIObject("Holder", go->transform());
        engine::GameObject* bar = scene->CreateUIObject("Bar", go->transform());
        glove = go->AddComponent<BoxingGlove>();
        // Both references are set before the first frame, because Start runs in it.
        glove->m_gloveHolder = holder->transform();
        glove->m_progressBar = bar->AddComponent<engine::Image>();
        Frame();  // Start: a fresh glove
    }
    BoxingGlove* glove = nullptr;
};

TEST_F(BoxingGloveCharge, LinesSetTheLevelAndUsingItSpendsThatLevelsLines) {
    struct Case {
        const char* name;
        std::vector<int> cleared;  // lines of each drop
        int lines, level;          // after the drops
        int linesAfterUse;         // after one use (-1: not used)
    } cases[] = {
        {"4 lines: not yet", {1, 3}, 4, 0, -1},
        {"the 5th line: level 1", {4, 1}, 5, 1, 0},
        {"level 1 with 7 keeps 2", {7}, 7, 1, 2},
        {"level 2 with 12 keeps 2", {6, 6}, 12, 2, 2},
        {"14 + 3 stops at 15: level 3", {14, 3}, 15, 3, 0},
        {"a flood of lines still stops at 15", {1000000, 2147483647}, 15, 3, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // One glove serves all the cases, so its count and level have to be cleared before each.
        glove->ResetBoxingGlove();
        // The cap applies after every drop. In the flood case the first drop leaves 15, and adding
        // 2147483647 to that would overflow an int, so the sum must not be formed before it is
        // limited.
        for (int n : c.cleared) glove->OnRowCleared(n);
        EXPECT_EQ(glove->m_totalRowCleared, c.lines);
        EXPECT_EQ(glove->m_level, c.level);
        EXPECT_EQ(glove->CanBoxingGloveUse(), c.level > 0);
        if (c.linesAfterUse < 0) continue;
        // A use costs five lines for each level and leaves the rest: 12 lines at level 2 become 12
        // - 10 = 2.
        glove->OnBoxingGloveUsed();
        EXPECT_EQ(glove->m_totalRowCleared, c.linesAfterUse);
        EXPECT_FALSE(glove->m_isActive);
    }
}

TEST_F(BoxingGloveCharge, TheBarCatchesUpAndANewLevelPulsesTheGlove) {
    glove->OnRowCleared(4);
    // Long enough for the bar to reach the new count, and for a pulse, had one started, to be
    // over.
    Seconds(0.6);
    EXPECT_FLOAT_EQ(glove->ShownBar(), 4);
    EXPECT_FLOAT_EQ(glove->m_gloveHolder->localScale().x, 1);  // no new level: no pulse
    glove->OnRowCleared(1);
    Seconds(0.2);
    // The pulse shrinks the glove first; by 0.6 s after the new level it is back at exactly full
    // size.
    EXPECT_LT(glove->m_gloveHolder->localScale().x, 0.8f);
    Seconds(0.4);
    EXPECT_FLOAT_EQ(glove->m_gloveHolder->localScale().x, 1);
    EXPECT_FLOAT_EQ(glove->ShownBar(), 5);
    // A new game empties the bar at once.
    glove->ResetBoxingGlove();
    // No frame is stepped after the reset, so the bar has to drop straight to zero instead of
    // easing down.
    EXPECT_FLOAT_EQ(glove->ShownBar(), 0);
    EXPECT_EQ(glove->m_level, 0);
    EXPECT_FALSE(glove->IsBoxingGloveAlreadyActivated());
}

TEST(PowerUpTargetLines, TheLastTouchedLinesAreKeptOldestDroppedFirst) {
    struct Case {
        const char* name;
        int cap;
        std::vector<int> touches;
        std::vector<int> kept, dropped;
    } cases[] = {
        {"three rows under a cap of two keep the last two", 2, {2, 3, 4}, {3, 4}, {2}},
        {"a line touched again keeps its place", 2, {2, 3, 2}, {2, 3}, {}},
        {"a level-1 glove follows the finger", 1, {5, 6, 7}, {7}, {5, 6}},
        {"a cap of three keeps three", 3, {0, 1, 2, 3}, {1, 2, 3}, {0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> lines, dropped;
        for (int t : c.touches)
            for (int d : PowerUpTargets::Touch(lines, t, c.cap)) dropped.push_back(d);
        EXPECT_EQ(lines, c.kept);
        EXPECT_EQ(dropped, c.dropped);
    }
}

}  // namespace
