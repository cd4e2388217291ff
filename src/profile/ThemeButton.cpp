// The theme list entry: its look, switching to its theme and unlocking it.
#include "profile/ThemeButton.h"

#include "economy/CurrencyManager.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Graphic.h"
#include "platform/Image.h"
#include "platform/KeyValueStore.h"
#include "platform/Text.h"
#include "profile/ThemeManager.h"
#include "profile/UIFeedback.h"

namespace Orvane {

namespace {

void ShowThemeEntryPart(const engine::Ref<engine::Button>& button, bool shown) {
    if (button) button->gameObject()->SetActive(shown);
}

void ShowThemeEntryPart(const engine::Ref<engine::Image>& image, bool shown) {
    if (image) image->gameObject()->SetActive(shown);
}

// The entry is drawn in its own theme's colours, whichever theme is current.
void PaintFromEntryTheme(engine::Graphic* target, const UITheme& theme, std::string_view tag) {
    if (!target) return;
    if (const ColorThemeTag* c = theme.FindColor(tag)) target->color = c->tagColor;
}

engine::Graphic* ThemeEntryButtonGraphic(const engine::Ref<engine::Button>& button) {
    if (!button) return nullptr;
    if (engine::Graphic* g = button->targetGraphic.get()) return g;
    return button->GetComponent<engine::Graphic>();
}

void SetThemeSampleAlpha(const engine::Ref<engine::Image>& sample, float alpha) {
    if (sample) sample->color.a = alpha;
}

}  // namespace

void ThemeButton::Awake() {
    RegisterMethod("UpdateUIAfterUnlock", [this] { UpdateUIAfterUnlock(); });
}

void ThemeButton::OnEnable() {
    ThemeManager::OnThemeChangedEvent.Add(
        this, [this](const std::string& name) { OnThemeChanged(name); });
    if (!currentSelectedTheme.themeName.empty() &&
        engine::PlayerPrefs::GetInt(
            ThemeManager::ThemeUnlockStatusKey(currentSelectedTheme.themeName)) == 1)
        UpdateUIAfterUnlock();
}

void ThemeButton::OnDisable() { ThemeManager::OnThemeChangedEvent.Remove(this); }

void ThemeButton::SetTheme(const ThemeConfig& config, bool unlockStatus, bool isActive) {
    currentSelectedTheme = config;
    isUnlockedTheme = unlockStatus;
    isActiveTheme = isActive;

    if (config.uiTheme) {
        const UITheme& theme = *config.uiTheme;
        PaintFromEntryTheme(imgBg.get(), theme, "GPBG");
        PaintFromEntryTheme(txtThemeName.get(), theme, "PopUpText");
        PaintFromEntryTheme(ThemeEntryButtonGraphic(btnSelect), theme, "PopUpButton");
        PaintFromEntryTheme(ThemeEntryButtonGraphic(btnUnlock), theme, "UnlockThemeButton");
        PaintFromEntryTheme(ThemeEntryButtonGraphic(btnActive), theme, "PopUpTitle");
    }
    if (txtThemeName) txtThemeName->set_text(config.themeName);
    if (imgBlockSample) imgBlockSample->sprite = config.DemoSprite();
    if (txtUnlockPrice) txtUnlockPrice->set_text(std::to_string(config.unlockCost));
    ShowThemeEntryPart(imgBorder, isActive);

    if (unlockStatus) {
        SetThemeSampleAlpha(imgBlockSample, 1);
        ShowThemeEntryPart(btnUnlock, false);
        ShowThemeEntryPart(btnActive, isActive);
        ShowThemeEntryPart(btnSelect, !isActive);
    } else {
        SetThemeSampleAlpha(imgBlockSample, 0.1f);
        ShowThemeEntryPart(btnActive, false);
        ShowThemeEntryPart(btnSelect, false);
        ShowThemeEntryPart(btnUnlock, true);
    }
}

void ThemeButton::OnThemeButtonPressed() {
    // The 0.25 s input gate and touch lock belong to the screen controller's InputManager, which
    // lands with the screens; until then a press goes straight through.
    if (UIFeedback* feedback = UIFeedback::Instance()) feedback->PlayButtonPressEffect();
    const std::string key = ThemeManager::ThemeUnlockStatusKey(currentSelectedTheme.themeName);
    if (engine::PlayerPrefs::GetInt(key) == 1) {
        if (ThemeManager* manager = ThemeManager::Instance())
            manager->SetTheme(currentSelectedTheme);
        return;
    }
    UnlockTheme();
}

bool ThemeButton::UnlockTheme() {
    CurrencyManager* currency = CurrencyManager::Instance();
    if (!currency) return false;
    const std::string key = ThemeManager::ThemeUnlockStatusKey(currentSelectedTheme.themeName);
    // The coins and the unlock are stored together: a crash never takes one without the other.
    const bool paid = currency->Purchase(currentSelectedTheme.unlockCost,
                                         [&] { engine::PlayerPrefs::SetInt(key, 1); });
    if (!paid) return false;
    if (gemsIcon) CurrencyManager::OnCoinsDeductedAtEvent.Raise(gemsIcon->position(), 0.1f);
    isUnlockedTheme = true;
    // The entry changes once the coins have flown; a second press applies the theme.
    Invoke("UpdateUIAfterUnlock", kUnlockRevealDelay);
    return true;
}

void ThemeButton::UpdateUIAfterUnlock() {
    ShowThemeEntryPart(btnUnlock, false);
    // The active entry keeps its active button instead of offering to select itself again.
    ShowThemeEntryPart(btnSelect, !isActiveTheme);
    SetThemeSampleAlpha(imgBlockSample, 1);
}

void ThemeButton::OnThemeChanged(const std::string& themeName) {
    if (!isUnlockedTheme) return;
    if (themeName == currentSelectedTheme.themeName) {
        if (isActiveTheme) return;
        isActiveTheme = true;
        ShowThemeEntryPart(imgBorder, true);
        ShowThemeEntryPart(btnActive, true);
        ShowThemeEntryPart(btnSelect, false);
    } else if (isActiveTheme) {
        isActiveTheme = false;
        ShowThemeEntryPart(imgBorder, false);
        ShowThemeEntryPart(btnActive, false);
        ShowThemeEntryPart(btnSelect, true);
    }
}

}  // namespace Orvane
