// The Timed countdown.
#include "game/TimeModeProgresssBar.h"

#include "game/GamePlayUI.h"
#include "platform/Math.h"
#include "tween/OVTweenExtentions.h"

namespace Orvane {

// Counts remaining time down by one per second through a repeating invoke, which finds UpdateTimer
// by the name registered here. Pause events stop and restart that repeat, and game over or
// disabling stops it. SetTimer only sets the time, so StartTimer must follow to make it run.
TimeModeProgresssBar::TimeModeProgresssBar() {
    RegisterMethod("UpdateTimer", [this] { UpdateTimer(); });
}

void TimeModeProgresssBar::OnEnable() {
    GamePlayUI::OnGamePausedEvent.Add(this, [this](GameMode m, bool p) { OnGamePaused(m, p); });
    GamePlayUI::OnGameOverEvent.Add(this, [this](GameMode) { StopTimer(); });
}

void TimeModeProgresssBar::OnDisable() {
    GamePlayUI::OnGamePausedEvent.Remove(this);
    GamePlayUI::OnGameOverEvent.Remove(this);
    StopTimer();
}

void TimeModeProgresssBar::OnGamePaused(GameMode, bool paused) {
    if (paused)
        PauseTimer();
    else
        StartTimer();
}

void TimeModeProgresssBar::SetTimer(float seconds) {
    maxTimer = initialTime;
    remainingTime = engine::Mathf::Clamp(seconds, 0.0f, maxTimer);
    if (imgTimerBar) imgTimerBar->set_fillAmount(GetFillAmount());
    promptedTimeOver = false;
}

void TimeModeProgresssBar::StartTimer() {
    // The guard keeps a single repeat alive; a second one would drain the time twice as fast.
    // After a pause the next tick comes a full second later.
    if (!IsInvoking("UpdateTimer")) InvokeRepeating("UpdateTimer", 1, 1);
}

void TimeModeProgresssBar::PauseTimer() {
    if (IsInvoking("UpdateTimer")) CancelInvoke("UpdateTimer");
}

void TimeModeProgresssBar::StopTimer() { PauseTimer(); }

void TimeModeProgresssBar::AddTime(float seconds) {
    remainingTime = engine::Mathf::Clamp(remainingTime + seconds, 0.0f, maxTimer);
}

void TimeModeProgresssBar::UpdateTimer() {
    if (remainingTime > 0) remainingTime -= 1;
    if (imgTimerBar)
        UITween::OVTweenExtentions::FillAmount(imgTimerBar, GetFillAmount(), 1)
            ->SetEase(UITween::Ease::Linear);
    // Tested with <= because a fractional time can step past zero: 0.5 becomes -0.5.
    if (remainingTime <= 0) {
        // The repeat ends before the rescue is tried, and AddTime does not restart it, so added
        // time runs only after StartTimer.
        StopTimer();
        GamePlayUI* ui = GamePlayUI::InstanceIfExists();
        if (ui && !ui->IsRescueOrGameOverShown()) {
            promptedTimeOver = true;
            ui->TryRescueGame(GameOverReason::TIME_OVER);
        }
    }
}

}  // namespace Orvane
