// A level button's look and press.
#include "screens/LevelSelectionBtn.h"

#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "profile/ImageSpriteTag.h"
#include "profile/InputManager.h"
#include "profile/TextColorTag.h"
#include "profile/UIFeedback.h"
#include "economy/HealthController.h"
#include "screens/UIController.h"

namespace Orvane {

// Gives a level button its number, theme tags and lock, and handles its press. SetupButton
// compares the request with what it last applied and returns early when nothing differs. The
// sprite part of that memory is written by ChangeButtonSprite, so a sprite changed on its own
// makes the next SetupButton with another sprite apply again.
void LevelSelectionBtn::SetupButton(int level, const std::string& sprite, bool isLocked,
                                    const std::string& textMaterial) {
    if (m_setUp && level == levelNumber && isLocked == m_locked && sprite == m_sprite &&
        textMaterial == m_textMaterial)
        return;
    m_setUp = true;
    m_textMaterial = textMaterial;
    levelNumber = level;
    m_locked = isLocked;
    if (levelText) {
        levelText->set_text(std::to_string(level));
        if (auto* colour = levelText->gameObject()->GetComponent<TextColorTag>()) {
            colour->colorTag = textMaterial;
            colour->Apply();
        }
    }
    gameObject()->name = "Level " + std::to_string(level);
    ChangeButtonSprite(sprite);
    if (lockSprite) lockSprite->SetActive(isLocked);
}

void LevelSelectionBtn::ChangeButtonSprite(const std::string& sprite) {
    m_sprite = sprite;
    // The sprite tag is looked for on the image's object, or on the button's own object when
    // thisImage is unset.
    engine::GameObject* host = thisImage ? thisImage->gameObject() : gameObject();
    if (auto* tag = host->GetComponent<ImageSpriteTag>()) {
        tag->spriteTag = sprite;
        tag->Apply();
    }
}

engine::Button* LevelSelectionBtn::ButtonComponent() {
    // A found button is kept for later calls; the result can still be null, so callers check it.
    if (!button) button = GetComponent<engine::Button>();
    return button;
}

void LevelSelectionBtn::OnLevelBtnPressed() {
    // The lock is not tested here: LevelSelectionScreen::RefreshScreen makes locked buttons
    // non-interactable.
    if (!InputManager::PassButtonGate()) return;
    UIController* ui = UIController::Instance();
    if (!ui) return;
    // With no lives the press leads to the lives panel instead of the goals. Without a
    // HealthController the press goes through.
    if (HealthController::Instance() && HealthController::Instance()->GetCurrentHealth() <= 0) {
        ui->OpenLivesPanel();
        return;
    }
    if (UIFeedback* feedback = UIFeedback::Instance()) feedback->PlayButtonPressEffect();
    ui->LoadGoalScreenFromLevelSelection(levelNumber);
}

}  // namespace Orvane
