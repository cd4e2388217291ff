// The game scene playing a level made for the test: a board of plain cells with the contents a
// case places, and the goals it counts.
#pragma once

#include "game/Block.h"
#include "game/GamePlay.h"
#include "game/GamePlayUI.h"
#include "level/BoardLetters.h"
#include "level/Target.h"
#include "level/TargetController.h"
#include "scene/GameSceneFixture.h"
#include "screens/UIController.h"
#include "screens/UIExtentions.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace level_test {

using Orvane::BlockSprite;
using Orvane::LevelGoal;
using Orvane::SpriteType;

class LevelScene : public scene_test::GameSceneFixture<7> {
protected:
    static constexpr int kSide = 7;

    // A 7 x 7 level (moves to spare) with `cells` placed and `goals` to collect.
    Orvane::Level MakeLevel(const std::vector<std::pair<std::pair<int, int>, BlockSprite>>& cells,
                            const std::vector<LevelGoal>& goals) {
        Orvane::Level level = Orvane::SharedSettings::GetLevelSettings().Levels.front();
        level.Mode.GameModeSettings.boardSize = Orvane::BoardSize::BoardSize_7X7;
        level.Mode.GameModeSettings.maxMoves = 40;
        level.rows.assign(kSide, Orvane::Row{std::vector<BlockSprite>(kSide)});
        for (const auto& [at, cell] : cells)
            level.rows[static_cast<std::size_t>(at.first)].coloum[static_cast<std::size_t>(at.second)] =
                cell;
        level.Goal = goals;
        return level;
    }

    void Play(const Orvane::Level& level) {
        levels.Levels = {level};
        Orvane::GamePlayUI* ui = refs.gamePlayUI;
        ui->levelSO = &levels;
        ui->level = 1;
        ui->levelToLoad = 1;
        ui->currentGameMode = Orvane::GameMode::Level;
        // On the game screen, as the level map's transition leaves it.
        Orvane::UIExtentions::Deactivate(refs.ui->homeScreen);
        Orvane::UIExtentions::Activate(refs.gamePlayScreen, true);
        ui->RestartGame();
        Frame();
    }

    Orvane::Block* Cell(int r, int c) const { return refs.gamePlay->GetBlock(r, c); }
    std::string Letters(int r, int c) const { return Orvane::BoardLetters::ForCell(*Cell(r, c)); }
    std::string Row(int r) const {
        std::string out;
        for (int c = 0; c < kSide; ++c) out += Letters(r, c);
        return out;
    }

    // Remaining count of each goal, by the goal's authored type.
    std::map<SpriteType, int> Goals() const {
        std::map<SpriteType, int> out;
        for (const auto& t : refs.targetController->AllTargets())
            if (t) out[t->goalType] = t->target;
        return out;
    }

    static BlockSprite Content(SpriteType type, SpriteType secondary = SpriteType::Empty,
                               int stage = 0, int counter = 0) {
        return BlockSprite{type, secondary, stage > 0, stage, counter};
    }

    Orvane::LevelSO levels;
};

}  // namespace level_test
