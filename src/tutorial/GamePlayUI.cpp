// The tutorial's steps and its hand-over to Classic.
#include "tutorial/GamePlayUI.h"

#include "data/SharedSettings.h"
#include "economy/CurrencyManager.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/KeyValueStore.h"
#include "platform/Text.h"
#include "profile/InputManager.h"
#include "profile/LocalizationManager.h"
#include "profile/LocalizedText.h"
#include "profile/UIFeedback.h"
#include "screens/ScreenKeys.h"
#include "screens/UIController.h"
#include "screens/UIExtentions.h"
#include "services/AnalyticsManager.h"
#include "services/SocialEventsManager.h"
#include "tutorial/BlockShapesController.h"
#include "tutorial/BoardGenerator.h"
#include "tutorial/GamePlay.h"
#include "tween/OVTweenExtentions.h"

#include <string>

namespace Orvane::Tutorial {

namespace {

namespace Tw = UITween::OVTweenExtentions;

constexpr float kHandSlideTime = 1.0f;
constexpr float kHandRestTime = 0.5f;

}  // namespace

void GamePlayUI::Awake() {
    if (!gamePlaySettings) gamePlaySettings = &SharedSettings::GetGamePlaySettings();
    // OnShapePlaced invokes this by name after a delay. The conditions are tested again because
    // the step may have advanced, or the hole may have been laid open, in the meantime.
    RegisterMethod("RelayStepBoard", [this] {
        if (boardGenerator && !Finished() && !boardGenerator->IsHoleOpen(tutorialStep))
            boardGenerator->UpdateBoardForTutorial(tutorialStep);
    });
}

void GamePlayUI::Start() { StartTutorial(GameMode::Tutorial); }

// The first call wins: m_started turns later ones, including the one from Start, into no-ops. It
// is set before the check for the board objects, so a call without them also uses up the start.
void GamePlayUI::StartTutorial(GameMode gameMode) {
    if (m_started) return;
    m_started = true;
    currentGameMode = gameMode;
    // This is a copy, so forcing the board size below leaves the shared settings unchanged.
    currentModeSettings = gamePlaySettings->tutorialModeSettings;
    currentModeSettings.boardSize = BoardSize::BoardSize_10X10;  // always 10 x 10
    if (!gamePlay || !boardGenerator) return;
    // The cells have to exist before a step's board can be laid on them.
    boardGenerator->GenerateBoard();
    boardGenerator->UpdateBoardForTutorial(1);
    if (blockShapesController) blockShapesController->PrepareShapeContainer(tutorialStep);
    PlaceFrame(1, {0, 0});
    ShowStepHint();
}

// Centres the frame on row 3, column 4, counted from 0, then shifts it by extra, whose positive y
// moves it down. With cells of 90, a space of 4 and no offsets, the pitch is 94 and half is 423,
// so the frame lands at (-47, 141).
void GamePlayUI::PlaceFrame(float scale, engine::Vector2 extra) {
    if (!boardHighlightImage || !boardGenerator) return;
    const float bs = boardGenerator->blockSize();
    const float p = bs + boardGenerator->blockSpace();
    const float half = (10 * bs + 9 * boardGenerator->blockSpace()) / 2 - bs / 2;
    const float s = scale * bs / kFrameArtCell;
    boardHighlightImage->transform()->set_localScale({s, s, s});
    boardHighlightImage->transform()->set_localPosition(
        {-half + 4 * (p + boardHighlightOffset.x) + extra.x,
         half - 3 * (p + boardHighlightOffset.y) - extra.y, 0});
}

void GamePlayUI::ShowStepHint() {
    if (!txtStepHint || Finished()) return;
    // The hint follows the language, also when it is chosen after the tutorial starts.
    const std::string tag = "txtTutorial" + std::to_string(tutorialStep);
    // Changing the tag lets the component find the right text after a language change; the text is
    // also set directly below so that it shows at once. A missing or empty translation leaves the
    // previous text standing.
    if (auto* localized = txtStepHint->gameObject()->GetComponent<Localization::LocalizedText>())
        localized->txtTag = tag;
    if (auto* manager = Localization::LocalizationManager::InstanceIfExists())
        if (auto text = manager->GetTextWithTag(tag); text && !text->empty()) txtStepHint->set_text(*text);
}

// The step is raised first because everything below works with the new one. After the third step
// it becomes 4, Finished() turns true, and the closing part runs.
void GamePlayUI::TutorialStepCompleted() {
    ++tutorialStep;
    HideDragTip();
    if (boardGenerator) boardGenerator->UpdateBoardForTutorial(tutorialStep);
    if (blockShapesController) blockShapesController->PrepareShapeContainer(tutorialStep);
    // Half a pitch right and down moves the centre from a cell to the corner shared by four cells:
    // (-47, 141) becomes (0, 94) with a pitch of 94. Step 3 keeps this placement and scale.
    if (tutorialStep == 2 && boardGenerator) {
        const float p = boardGenerator->blockSize() + boardGenerator->blockSpace();
        PlaceFrame(1.5f, {p / 2, p / 2});
    }
    ShowStepHint();
    if (!Finished()) return;
    if (boardHighlightImage) boardHighlightImage->SetActive(false);
    if (CurrencyManager* currency = CurrencyManager::InstanceIfExists())
        currency->SavePackValues(0, kPowerUpsGranted, kPowerUpsGranted, kPowerUpsGranted);
    if (UIController* ui = UIController::InstanceIfExists()) ui->LoadClassicFromTutorial();
    if (auto* analytics = ::AnalyticsManager::InstanceIfExists()) analytics->TutorialEndedEvent();
    if (auto* social = SocialEventsManager::InstanceIfExists()) social->CompletedTutorial();
    // Reached only once all steps are done, so leaving the tutorial midway does not set the flag
    // here.
    engine::PlayerPrefs::SetInt(ScreenKeys::kTutorialShown, 1);
}

void GamePlayUI::ContinueGamePlay() {
    if (!InputManager::PassButtonGate()) return;
    if (UIFeedback* fb = UIFeedback::InstanceIfExists()) fb->PlayButtonPressEffect();
    UIController* ui = UIController::InstanceIfExists();
    if (!ui) return;
    UIExtentions::Deactivate(ui->gameScreen_Tutorial);
    UIExtentions::Activate(ui->selectModeScreen, true);
}

// isChecked still being true means that no completion is waiting to be reported, so cells missing
// from the hole were taken by a drop beside it. Code that starts a clear has to set it to false
// before calling this.
void GamePlayUI::OnShapePlaced() {
    OnShapePlacedEvent.Raise();
    // A drop beside the hole that took some of its cells without clearing a line leaves a hole
    // the step's piece no longer fits: the step's board is laid again.
    if (gamePlay && gamePlay->isChecked && boardGenerator && !Finished() &&
        !boardGenerator->IsHoleOpen(tutorialStep))
        Invoke("RelayStepBoard", kRelayDelay);
}

BoardSize GamePlayUI::GetBoardSize() const { return currentModeSettings.boardSize; }

// Returns the centre of the first cell when the line is centred on 0. Ten cells of 90 with a space
// of 4 span 936, so the result is -(468 - 45) = -423.
float GamePlayUI::GetStartPointX(float blockSize, int rowSize) const {
    const float space = boardGenerator ? boardGenerator->blockSpace() : 0;
    const float w = static_cast<float>(rowSize) * blockSize + static_cast<float>(rowSize - 1) * space;
    return -(w / 2 - blockSize / 2);
}

// The sign is flipped because rows run downwards: the first one starts at the top, at +423 for the
// same board.
float GamePlayUI::GetStartPointY(float blockSize, int columnSize) const {
    return -GetStartPointX(blockSize, columnSize);
}

void GamePlayUI::ShowDragTip() {
    if (!shapeDragHandImage || Finished()) return;
    // Ends a tip that is already running, so that two loops never move the hand at once.
    HideDragTip();
    shapeDragHandImage->SetActive(true);
    m_dragTip = StartCoroutine(DragTipLoop());
}

void GamePlayUI::HideDragTip() {
    if (m_dragTip) StopCoroutine(m_dragTip);
    m_dragTip = 0;
    if (shapeDragHandImage) {
        // Stopping the loop does not stop a slide that it has already started, because the tween
        // runs on its own, so it is killed separately.
        Tw::Kill(shapeDragHandImage, UITween::AnimationType::Position);
        shapeDragHandImage->SetActive(false);
    }
}

// Both ends are read again in each pass, so the hand follows a layout change. World positions are
// used because the slot, the frame and the hand need not share a parent.
engine::Routine GamePlayUI::DragTipLoop() {
    engine::Transform* hand = shapeDragHandImage->transform();
    for (;;) {
        engine::Transform* from =
            blockShapesController ? blockShapesController->GetMiddleContainerTransform() : nullptr;
        if (!from || !boardHighlightImage) co_return;
        hand->set_position(from->position());
        Tw::Position(hand, boardHighlightImage->transform()->position(), kHandSlideTime)
            ->SetEase(UITween::Ease::EaseOut);
        // The wait of 1.5 seconds outlasts the slide of 1 second, so the hand rests on the hole
        // before it jumps back to the slot.
        co_await engine::WaitForSeconds{kHandSlideTime + kHandRestTime};
    }
}

}  // namespace Orvane::Tutorial
