// The Timed seconds and the low-time warning.
#include "scene/TimerDisplay.h"

#include "game/GamePlayUI.h"
#include "game/TimeModeProgresssBar.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "platform/Transform.h"
#include "profile/ThemeManager.h"
#include "tween/OVTweenExtentions.h"

#include <string>

namespace Orvane::Scene {

namespace {

namespace Tw = UITween::OVTweenExtentions;

// Polls the countdown every frame and acts only when the whole seconds differ from those last
// shown. It then rewrites the text and decides whether the warning is on, and SetWarning turns a
// change of that state into sprite, colour and scale tweens. Pause, game over and disabling switch
// the warning off from outside the polling. Colours come from the theme by tag, with a fallback
// when there is no theme or no such tag.
engine::Color ThemeColour(const char* tag, engine::Color fallback) {
    const ThemeManager* theme = ThemeManager::InstanceIfExists();
    if (!theme) return fallback;
    return theme->TryGetThemeColorWithTag(tag).value_or(fallback);
}

}  // namespace

void TimerDisplay::OnEnable() {
    // No real countdown value is expected to equal -1, so the next Update writes the text and
    // judges the warning afresh.
    m_shownSeconds = -1;
    // No pulse over a pause popup or the end of the game; it comes back with the next tick.
    GamePlayUI::OnGamePausedEvent.Add(this, [this](GameMode, bool paused) {
        if (paused) SetWarning(false);
        // Reset on resuming as well as on pausing: otherwise a warning switched off by the pause
        // would stay off until the number changed.
        m_shownSeconds = -1;
    });
    GamePlayUI::OnGameOverEvent.Add(this, [this](GameMode) { SetWarning(false); });
}

void TimerDisplay::OnDisable() {
    GamePlayUI::OnGamePausedEvent.Remove(this);
    GamePlayUI::OnGameOverEvent.Remove(this);
    // Also ends the endless pulse and puts the scale back, so the bar isn't left enlarged.
    SetWarning(false);
}

void TimerDisplay::Update() {
    if (!bar) return;
    const int seconds = bar->GetRemainingTimer();
    if (seconds == m_shownSeconds) return;
    m_shownSeconds = seconds;
    if (txtSeconds) txtSeconds->set_text(std::to_string(seconds));
    const bool running = bar->IsInvoking("UpdateTimer");
    // The warning covers 10 down to 1: 11 is too early, and at 0 it ends. A countdown whose
    // "UpdateTimer" isn't scheduled shows its seconds without warning.
    SetWarning(running && seconds > 0 && seconds <= kWarningSeconds);
}

void TimerDisplay::SetWarning(bool on) {
    // Update calls this for each new second. Without this check the pulse and the colour tweens
    // would start over at 9, 8, 7 and so on.
    if (on == m_warning) return;
    m_warning = on;
    if (fill) {
        // The fill sprite carries its own colours: warning swaps to the theme's red fill shown
        // untinted, and back to the normal fill under the bar's theme colour.
        Tw::Kill(fill, UITween::AnimationType::Color);
        const ThemeManager* theme = ThemeManager::InstanceIfExists();
        engine::SpriteHandle sprite =
            theme ? theme->GetBlockSpriteWithTag(on ? "ProgressBarFillWarning" : "ProgressBarFill")
                  : nullptr;
        // If the theme has no such sprite, the fill keeps its present one and the warning shows
        // through the tint alone.
        if (sprite) fill->sprite = sprite;
        const engine::Color normal = ThemeColour("TimerBar", fill->color);
        const engine::Color warning =
            sprite ? engine::Color::white() : ThemeColour("TimerBarWarning", {0.95f, 0.3f, 0.3f, 1});
        Tw::SetColor(fill, on ? warning : normal, kColourTime);
    }
    if (txtSeconds) {
        Tw::Kill(txtSeconds, UITween::AnimationType::Color);
        const engine::Color normal = ThemeColour("TextSecondary", txtSeconds->color);
        const engine::Color warning = ThemeColour("TimerBarWarning", {0.95f, 0.3f, 0.3f, 1});
        Tw::SetColor(txtSeconds, on ? warning : normal, kColourTime);
    }
    if (pulseTarget) {
        // The endless loop has to be stopped before the scale is reset, or it would go on writing
        // over it.
        Tw::Kill(pulseTarget, UITween::AnimationType::LocalScale);
        pulseTarget->set_localScale({1, 1, 1});
        // The loop count -1 repeats without end. Each way takes 0.5 s, so a full pulse from 1 to
        // 1.08 and back lasts one second.
        if (on)
            Tw::LocalScale(pulseTarget, {kPulseScale, kPulseScale, 1}, kPulseTime)
                ->SetEase(UITween::Ease::EaseOut)
                ->SetLoop(-1, UITween::LoopType::PingPong);
    }
}

}  // namespace Orvane::Scene
