// Layout and wiring of the tutorial screen.
#include "scene/TutorialScreen.h"

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "scene/LineClearEffect.h"
#include "scene/SceneWidgets.h"
#include "screens/UIController.h"
#include "tutorial/Block.h"
#include "tutorial/BlockShapesController.h"
#include "tutorial/BoardGenerator.h"
#include "tutorial/GamePlay.h"
#include "tutorial/GamePlayUI.h"

#include <cstdint>

namespace Orvane::Scene {

namespace {

using Widgets::Node;
using Widgets::TextStyle;
using Widgets::ThemedImage;
using Widgets::ThemedText;

// Assembles the tutorial screen as one hidden object tree and connects its parts by pointer. The
// board carries the game logic and the generator, which know each other; the tray holds three
// slots and the piece for each step; a separate UI object gets all of them together with the
// highlight frame, the hand and the hint text. Parts are made before they are linked, and the root
// is hidden last. While the screen is enabled, a small behaviour also routes cleared cells to the
// particle effect.
constexpr float kBoardSide = 960;
constexpr float kBoardY = 40;
constexpr float kTrayY = -700;
// Slots are 340 wide, so a spacing of 360 leaves 20 units between neighbours.
constexpr float kSlotSpacing = 360;
constexpr engine::Vector2 kSlotSize{340, 320};
// Cells of 90 with gaps of 4: the frame's offset centres it on each hole (an eighth and a half
// of a cell pitch, by the frame formula's 4 and 3 pitches).
constexpr float kPitch = 94;
constexpr engine::Color kFrameColour{1.0f, 0.82f, 0.25f, 1};

// While the tutorial shows, its clearing cells burst into the block-break particles here.
class TutorialClearEffect : public engine::Behaviour {
protected:
    // The hook is one static function shared by the tutorial's cells, so a later assignment
    // replaces it and only one such behaviour can listen at a time.
    void OnEnable() override {
        Tutorial::Block::onClearEffects = [this](Tutorial::Block& cell) {
            // The number made from row and column differs from cell to cell, and is the same for a
            // given cell each time: row 2, column 3 gives 1 + 262 + 51 = 314.
            LineClearEffect::PlayBurst(
                scene(), transform(), cell.transform()->position(), cell.assignedSpriteTag,
                static_cast<std::uint32_t>(1 + cell._rowId * 131 + cell._columnId * 17), 8);
        };
    }
    // The hook holds a pointer to this object, so it must be emptied before the object goes away.
    void OnDisable() override { Tutorial::Block::onClearEffects = nullptr; }
};

}  // namespace

engine::GameObject* BuildTutorialScreen(engine::Scene& scene, engine::Transform* parent) {
    Tutorial::Block::RegisterTemplate(scene);
    engine::GameObject* root = scene.CreateUIObject(UIController::kGameplayTutorial, parent);
    root->rectTransform()->StretchToParent();
    auto* background = ThemedImage(scene, "Background", root->transform(), {0, 0}, {0, 0}, "Background");
    background->rectTransform()->StretchToParent();
    background->raycastTarget = true;  // the screens under it take no touches

    ThemedText(scene, "txtTutorialTitle", root->transform(), {0, 800}, {900, 110}, "Tutorial",
               {76, "PopUpTitle", engine::TextAnchor::MiddleCenter, true}, "TutorialMode");
    auto* hint = ThemedText(scene, "txtTutorialHint", root->transform(), {0, 640}, {960, 130},
                            "Drag the piece onto the board.",
                            {50, "Text", engine::TextAnchor::MiddleCenter, false}, "txtTutorial1");
    hint->set_horizontalOverflow(engine::HorizontalWrapMode::Wrap);

    // Later siblings draw over earlier ones, so the order of creation below matters: grid picture,
    // cells, highlight frame, then particles.
    auto* board = Node(scene, "TutorialBoard", root->transform(), {0, kBoardY}, {kBoardSide, kBoardSide});
    auto* design = Node(scene, "GridDesign", board->transform(), {0, 0}, {kBoardSide, kBoardSide});
    auto* designImage = design->AddComponent<engine::Image>();
    designImage->type = engine::Image::Type::Sliced;
    designImage->raycastTarget = false;
    // The cells get a parent of their own, which keeps whatever the generator puts there beneath
    // the frame and the particles.
    auto* cells = Node(scene, "BlockRoot", board->transform(), {0, 0}, {kBoardSide, kBoardSide});
    auto* frame = ThemedImage(scene, "BoardHighlight", board->transform(), {0, 0}, {210, 210},
                              "CellHighlight", {}, true);
    frame->color = kFrameColour;
    frame->raycastTarget = false;
    // The frame starts hidden; the tutorial UI gets it below as boardHighlightImage.
    frame->gameObject()->SetActive(false);

    // Clearing blocks break into particles of their colour, over the cells.
    Node(scene, "BoardEffects", board->transform(), {0, 0}, {kBoardSide, kBoardSide})
        ->AddComponent<TutorialClearEffect>();

    // Both components are added before either is linked, since each needs a pointer to the other.
    auto* gamePlay = board->AddComponent<Tutorial::GamePlay>();
    auto* generator = board->AddComponent<Tutorial::BoardGenerator>();
    generator->blockRoot = cells->transform();
    generator->gridDesign = designImage;
    generator->gridOffset = 36;
    generator->gamePlay = gamePlay;
    gamePlay->boardGenerator = generator;

    auto* trayObject = Node(scene, "TutorialTray", root->transform(), {0, kTrayY}, {1040, 340});
    auto* tray = trayObject->AddComponent<Tutorial::BlockShapesController>();
    for (int i = 0; i < 3; ++i) {
        // The slots run from left to right: i = 0, 1, 2 gives x = -360, 0, 360.
        auto* slot = Node(scene, "ShapeContainer-" + std::to_string(i), trayObject->transform(),
                          {static_cast<float>(i - 1) * kSlotSpacing, 0}, kSlotSize);
        // A slot starts with its place and no piece. The order of this list matches the three
        // entries of the step lists below, where the middle one is filled.
        tray->allShapeContainers.push_back({slot->transform(), nullptr});
    }
    tray->restSize.height = kSlotSize.y;  // resting pieces stay inside their slot
    // One piece a step, in the middle slot, laid the way its hole lies.
    tray->tutorialBlockShapes_1 = {{}, {"Square_4_Block", 0, "b6"}, {}};
    tray->tutorialBlockShapes_2 = {{}, {"L_5_Block", 180, "b4"}, {}};
    tray->tutorialBlockShapes_3 = {{}, {"Plus", 0, "b2"}, {}};
    gamePlay->blockShapeController = tray;

    // Made after the board and the tray, so the hand is drawn over both.
    auto* hand = ThemedImage(scene, "DragHand", root->transform(), {0, 0}, {150, 150}, "Hand");
    hand->raycastTarget = false;
    // Positions set on the hand now apply to the point 45 units from its left edge and 135 from
    // its bottom edge.
    hand->rectTransform()->pivot = {0.3f, 0.9f};  // the fingertip leads
    hand->gameObject()->SetActive(false);

    // As a child of the root, this object is active only while the screen is shown.
    auto* ui = scene.CreateGameObject("TutorialGamePlayUI", root->transform())
                   ->AddComponent<Tutorial::GamePlayUI>();
    ui->gamePlay = gamePlay;
    ui->boardGenerator = generator;
    ui->blockShapesController = tray;
    ui->boardHighlightImage = frame->gameObject();
    // With a pitch of 94 this is 11.75 across and 47 up.
    ui->boardHighlightOffset = {kPitch / 8, kPitch / 2};
    ui->shapeDragHandImage = hand->gameObject();
    ui->txtStepHint = hint;

    // Hidden only after everything is linked, so the parts find their pointers set when the screen
    // is shown.
    root->SetActive(false);
    return root;
}

}  // namespace Orvane::Scene
