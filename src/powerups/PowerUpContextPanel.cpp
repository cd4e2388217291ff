// The hint strip's picture and sentence, both looked up by the power-up's tag.
#include "powerups/PowerUpContextPanel.h"

#include "platform/Image.h"
#include "platform/Text.h"
#include "profile/LocalizationManager.h"
#include "profile/ThemeManager.h"

void PowerUpContextPanel::SetPanelContext(PowerUp powerUp) {
    const std::string tag = PowerUpName(powerUp);
    if (panelInfoImage)
        if (auto* theme = Orvane::ThemeManager::InstanceIfExists())
            panelInfoImage->sprite = theme->GetBlockSpriteWithTag(tag);
    if (panelText) {
        auto* lang = Orvane::Localization::LocalizationManager::InstanceIfExists();
        auto text = lang ? lang->GetTextWithTag(tag) : std::nullopt;
        panelText->set_text(text ? *text : tag);
    }
}
