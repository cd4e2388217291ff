// Layout of the level guide overlay.
#include "scene/GuideScreenView.h"

#include "level/GuideScreen.h"
#include "level/GuidScreenForMoves.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "scene/SceneWidgets.h"
#include "screens/UIController.h"
#include "screens/UIExtentions.h"

namespace Orvane::Scene {

namespace {
// Builds two pop-ups that share one panel size and place, and connects them to the screen
// controller. Each gets a component, a Continue button that calls it, and a close callback that
// deactivates the pop-up's root. The level guide also installs two hooks, so the controller can
// ask whether a level needs a guide and open it without knowing the component. The moves guide
// hands over only its root. Both roots are returned inactive.
constexpr float kPanelWidth = 940;
constexpr float kPanelHeight = 560;
constexpr float kPanelY = -640;  // below the board (its top where it always was), over the tray
constexpr float kPictureSide = 150;
// Three lines of the message at full size, with a clear gap above the button; longer
// translations shrink to fit instead of running into it.
constexpr float kMessageHeight = 180;
// Offsets run from the panel's centre. The message box spans 95 down to -85: the picture ends at
// 280 - 110 - 75 = 95, and the button's top is at -280 + 95 + 65 = -120, which leaves a gap of 35.
// Change one of these and recheck the others.
constexpr float kMessageY = 5;
}  // namespace

engine::GameObject* BuildGuideScreen(engine::Scene& scene, engine::Transform* parent, UIController& ui) {
    Widgets::Popup p = Widgets::ModalPopup(scene, UIController::kGuideScreen, parent, {kPanelWidth, kPanelHeight});
    p.panel->GetComponent<engine::RectTransform>()->anchoredPosition = {0, kPanelY};
    // The lifted pictures lie over the dimming and under the panel.
    engine::GameObject* lift = scene.CreateUIObject("GuideLift", p.root->transform());
    lift->rectTransform()->StretchToParent();
    // A new child goes last among its siblings and would cover the panel, so it is moved to the
    // front of the order.
    lift->transform()->SetAsFirstSibling();
    auto* screen = p.root->AddComponent<GuideScreen>();
    screen->liftHolder = lift->transform();
    screen->guideSprite = Widgets::ThemedImage(scene, "imgGuide", p.panel, {0, kPanelHeight / 2 - 110},
                                               {kPictureSide, kPictureSide}, "");
    screen->guideSprite->preserveAspect = true;
    screen->guideMessage = Widgets::ThemedText(scene, "txtGuideMessage", p.panel, {0, kMessageY},
                                               {kPanelWidth - 100, kMessageHeight}, "",
                                               {46, "PopUpText", engine::TextAnchor::MiddleCenter, false});
    screen->guideMessage->set_horizontalOverflow(engine::HorizontalWrapMode::Wrap);
    screen->guideMessage->set_resizeTextForBestFit(true);
    auto* ok = Widgets::LabelButton(scene, "btnGuideContinue", p.panel, {0, -kPanelHeight / 2 + 95},
                                    {460, 130}, "ButtonPrimary", "Continue", "txtContinue");
    ok->onClick.Add(screen, [screen] { screen->OnCancel(); });
    engine::GameObject* root = p.root;
    // The callbacks copy the root pointer because `p` is a local that ends with this function.
    screen->close = [root] { UIExtentions::Deactivate(root); };
    ui.guideScreen = root;
    ui.showGuide = [root](int level) {
        // The level is marked as the guide opens, not when Continue is pressed.
        GuideScreen::MarkShown(level);
        UIExtentions::Activate(root, true);
    };
    ui.guideNeeded = [](int level) { return GuideScreen::ShouldShowFor(level); };
    // Hidden only once everything is wired; the moves guide hides its root before its component is
    // added.
    root->SetActive(false);
    return root;
}

engine::GameObject* BuildMovesGuideScreen(engine::Scene& scene, engine::Transform* parent, UIController& ui) {
    Widgets::Popup p = Widgets::ModalPopup(scene, "GuidScreenForMoves", parent, {kPanelWidth, kPanelHeight});
    p.panel->GetComponent<engine::RectTransform>()->anchoredPosition = {0, kPanelY};
    // Built hidden: showing it is what locks the game.
    p.root->SetActive(false);
    auto* screen = p.root->AddComponent<GuidScreenForMoves>();
    Widgets::ThemedImage(scene, "imgMovesGuide", p.panel, {0, kPanelHeight / 2 - 100}, {130, 130}, "Timer")
        ->preserveAspect = true;
    screen->movesText = Widgets::ThemedText(scene, "txtMovesGuide", p.panel, {0, 20}, {kPanelWidth - 100, 150}, "",
                                            {48, "PopUpText", engine::TextAnchor::MiddleCenter, false});
    screen->movesText->set_horizontalOverflow(engine::HorizontalWrapMode::Wrap);
    auto* ok = Widgets::LabelButton(scene, "btnMovesGuideContinue", p.panel, {0, -kPanelHeight / 2 + 95},
                                    {460, 130}, "ButtonPrimary", "Continue", "txtContinue");
    screen->cancelButton = ok;
    // Despite its name this field holds the whole button object, not just its label, so toggling
    // it shows or hides the button.
    screen->continueText = ok->gameObject();
    ok->onClick.Add(screen, [screen] { screen->OnCancleButtonPressed(); });
    engine::GameObject* root = p.root;
    screen->close = [root] { UIExtentions::Deactivate(root); };
    ui.movesGuideScreen = root;
    root->SetActive(false);
    return root;
}

}  // namespace Orvane::Scene
