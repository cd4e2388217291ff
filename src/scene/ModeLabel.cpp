// The mode label follows every game start.
#include "scene/ModeLabel.h"

#include "game/GamePlayUI.h"
#include "profile/LocalizationManager.h"

namespace Orvane::Scene {

void ModeLabel::OnEnable() {
    GamePlayUI::OnGameStartedEvent.Add(this, [this](GameMode mode) { Show(mode); });
}

void ModeLabel::OnDisable() { GamePlayUI::OnGameStartedEvent.Remove(this); }

void ModeLabel::Show(GameMode mode) {
    if (!text) return;
    GamePlayUI* ui = GamePlayUI::InstanceIfExists();
    const std::string tag = ui ? ui->GetGameModeText(mode) : ToString(mode) + std::string("Mode");
    std::string shown = mode == GameMode::Level ? tag : ToString(mode);
    if (mode != GameMode::Level)
        if (Localization::LocalizationManager* l =
                Localization::LocalizationManager::InstanceIfExists())
            if (auto localized = l->GetTextWithTag(tag); localized && !localized->empty())
                shown = *localized;
    text->set_text(shown);
}

}  // namespace Orvane::Scene
