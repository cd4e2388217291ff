// The goal screen's content and buttons.
#include "level/GoalScreen.h"

#include "data/Enums.h"
#include "data/Level.h"
#include "data/SharedSettings.h"
#include "game/Block.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "profile/InputManager.h"
#include "profile/LocalizationManager.h"
#include "profile/UIFeedback.h"

#include <string>

using Orvane::SpriteType;

// The cell count is cleared first and set again only once the level's record is found, so every
// early return leaves Update with nothing to prepare. goalLevel keeps the number even then, and
// OnPlay hands it to loadLevel.
void GoalScreen::SetGoals(int levelNumber) {
    goalLevel = levelNumber;
    boardCells = 0;
    if (levelText) {
        auto* loc = Orvane::Localization::LocalizationManager::InstanceIfExists();
        const auto label = loc ? loc->GetTextWithTag("txtLevel") : std::nullopt;
        levelText->set_text(label.value_or("Level ") + std::to_string(levelNumber));
    }
    if (!goalHolder) return;
    // The old items go before the range checks, so a number without a record shows an empty row
    // rather than the previous level's goals.
    for (engine::Transform* child : goalHolder->children()) scene().Destroy(child->gameObject());
    const auto& map = Orvane::SharedSettings::GetGamePlaySettings().levelToLoadInfo;
    if (levelNumber < 1 || levelNumber > static_cast<int>(map.size())) return;
    const Orvane::LevelSO& levels =
        levelSettings ? *levelSettings : Orvane::SharedSettings::GetLevelSettings();
    // The map holds 1-based positions in Levels: if level 3 has entry 7, map[2] is read and gives
    // Levels[6]. An entry of 0 becomes -1 and is turned away below.
    const int index = map[static_cast<std::size_t>(levelNumber - 1)] - 1;
    if (index < 0 || index >= static_cast<int>(levels.Levels.size())) return;
    const Orvane::Level& level = levels.Levels[static_cast<std::size_t>(index)];
    const int side = Orvane::BoardSideLength(level.Mode.GameModeSettings.boardSize);
    boardCells = side * side;
    const auto& goals = level.Goal;
    const float n = static_cast<float>(goals.size());
    for (std::size_t i = 0; i < goals.size(); ++i) {
        engine::GameObject* item = scene().Instantiate(goalPrefab, goalHolder);
        if (!item) continue;
        // Centres the row on the holder: three goals sit at -180, 0 and 180, two at -90 and 90.
        item->transform()->set_localPosition({(static_cast<float>(i) - (n - 1) / 2) * kGoalSpacing, 0, 0});
        // Only the picture is swapped; the goal's own record keeps MusicalNode.
        const SpriteType shown =
            goals[i].spriteType == SpriteType::MusicalNode ? SpriteType::MusicalNodeGoal : goals[i].spriteType;
        if (auto* image = item->GetComponent<engine::Image>())
            image->sprite = Orvane::Block::ThemeSprite(Orvane::EnumName(shown));
        const auto texts = item->GetComponentsInChildren<engine::Text>();
        if (!texts.empty()) texts.front()->set_text(std::to_string(goals[i].target));
        item->SetActive(true);
    }
}

void GoalScreen::Update() {
    if (prepareBoard && boardCells > 0) prepareBoard(boardCells);
}

void GoalScreen::OnPlay() {
    // A press the gate refuses changes nothing, so Update goes on preparing cells.
    if (!Orvane::InputManager::PassButtonGate()) return;
    boardCells = 0;  // the level takes the cells made so far; none more while the screen closes
    if (auto* feedback = Orvane::UIFeedback::InstanceIfExists()) feedback->PlayButtonPressEffect();
    // goalLevel is read after close has run, so close must leave this object alive and its number
    // unchanged.
    if (close) close();
    if (loadLevel) loadLevel(goalLevel);
}

void GoalScreen::OnCancel() {
    if (!Orvane::InputManager::PassButtonGate()) return;
    boardCells = 0;  // the cells made wait for the next board
    if (auto* feedback = Orvane::UIFeedback::InstanceIfExists()) feedback->PlayButtonPressEffect();
    if (close) close();
}
