// Layout of the goal screen.
#include "scene/GoalScreenView.h"

#include "game/BoardGenerator.h"
#include "game/GamePlay.h"
#include "level/GoalScreen.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "scene/SceneWidgets.h"
#include "scene/ScreenParts.h"
#include "screens/UIController.h"
#include "screens/UIExtentions.h"

namespace Orvane::Scene {

namespace {
// Builds the goal popup, from which a level can be started, and registers the template for a
// single goal. The GoalScreen component gets its texts, its holder and three callbacks here, so
// closing, loading and board preparation reach the controller and the board through those. In the
// other direction, the controller receives the popup's root and a setGoals function. The popup is
// returned inactive.
constexpr float kGoalPanelWidth = 880;
constexpr float kGoalPanelHeight = 900;
constexpr float kGoalItemSide = 140;
constexpr int kCellsMadePerFrame = 8;
}  // namespace

// The callbacks keep raw pointers to `ui` and to the new screen, so both must live for as long as
// either can call the other.
engine::GameObject* BuildGoalScreen(engine::Scene& scene, engine::Transform* parent, UIController& ui) {
    // One goal: its picture and the count under it.
    scene.RegisterTemplate("GoalScreenItem", [](engine::Scene& s, engine::Transform* p) {
        engine::Image* image = Widgets::ThemedImage(s, "GoalScreenItem", p, {0, 0},
                                                    {kGoalItemSide, kGoalItemSide}, "");
        // Pictures that are not square keep their proportions inside the 140 by 140 box.
        image->preserveAspect = true;
        // With centred pivots the count sits 105 below the picture's centre; being 70 high, it
        // starts at -70, exactly at the picture's lower edge.
        Widgets::ThemedText(s, "txtTarget", image->transform(), {0, -kGoalItemSide * 0.75f},
                            {kGoalItemSide * 1.4f, 70}, "0",
                            {56, "PopUpText", engine::TextAnchor::MiddleCenter, true});
        return image->gameObject();
    });
    Widgets::Popup p =
        Widgets::ModalPopup(scene, UIController::kGoalScreen, parent, {kGoalPanelWidth, kGoalPanelHeight});
    ScreenAnimation::AddTo(p.root, p.panel);
    auto* screen = p.root->AddComponent<GoalScreen>();
    screen->levelText = Widgets::ThemedText(scene, "txtLevel", p.panel, {0, kGoalPanelHeight / 2 - 100},
                                            {kGoalPanelWidth - 200, 110}, "Level",
                                            {76, "PopUpTitle", engine::TextAnchor::MiddleCenter, true});
    Widgets::ThemedText(scene, "txtGoals", p.panel, {0, 170}, {kGoalPanelWidth - 120, 70}, "Goals",
                        {48, "PopUpText", engine::TextAnchor::MiddleCenter, false}, "txtGoals");
    screen->goalHolder = Widgets::Node(scene, "GoalHolder", p.panel, {0, 20}, {kGoalPanelWidth - 80, 200})
                             ->transform();
    auto* play = Widgets::LabelButton(scene, "btnGoalPlay", p.panel, {0, -kGoalPanelHeight / 2 + 130},
                                      {520, 150}, "ButtonPrimary", "Play", "txtPlay");
    // Centre at (370, 380) on a panel reaching 440 and 450: a 100-unit button leaves 20 units to
    // the right and top edges.
    auto* close = Widgets::IconButton(scene, "btnGoalClose", p.panel,
                                      {kGoalPanelWidth / 2 - 70, kGoalPanelHeight / 2 - 70}, 100, "Close");
    play->onClick.Add(screen, [screen] { screen->OnPlay(); });
    close->onClick.Add(screen, [screen] { screen->OnCancel(); });
    // The lambda outlives this function and the local `p`, so it copies the plain pointer.
    engine::GameObject* root = p.root;
    screen->close = [root] { UIExtentions::Deactivate(root); };
    UIController* controller = &ui;
    screen->loadLevel = [controller](int level) {
        controller->LoadGamePlayFromLevelSelection(GameMode::Level, level);
    };
    // A board's cells, 8 a frame (about 0.05 ms), are made while the player reads the goals.
    screen->prepareBoard = [](int cells) {
        // Looked up on each call, not captured, so the popup can be built before any game exists;
        // without a game or board nothing is prepared.
        if (GamePlay* game = GamePlay::InstanceIfExists(); game && game->boardGenerator)
            game->boardGenerator->PrepareCells(cells, kCellsMadePerFrame);
    };
    ui.goalScreen = root;
    ui.setGoals = [screen](int level) { screen->SetGoals(level); };
    // Switched off last, once the callbacks are in place, so the popup stays hidden until it is
    // opened.
    root->SetActive(false);
    return root;
}

}  // namespace Orvane::Scene
