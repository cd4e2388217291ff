// The countdown of the Timed mode: whole-second ticks, top-ups capped at the start time, and the
// TIME_OVER failure when it runs out.
#pragma once

#include "data/Enums.h"
#include "platform/Component.h"
#include "platform/Image.h"

namespace Orvane {

class TimeModeProgresssBar : public engine::Behaviour {
public:
    float maxTimer = 60;
    float remainingTime = 60;
    engine::Image* imgTimerBar = nullptr;  // fill = remainingTime / maxTimer
    bool promptedTimeOver = false;
    float initialTime = 60;  // the settings' start time, also the cap; set by the session

    TimeModeProgresssBar();

    void SetTimer(float seconds);
    void StartTimer();
    void PauseTimer();
    void StopTimer();
    void ResumeTimer() { StartTimer(); }
    void AddTime(float seconds);
    int GetRemainingTimer() const { return static_cast<int>(remainingTime); }
    float GetFillAmount() const { return maxTimer > 0 ? remainingTime / maxTimer : 0; }

    // One second passed (the repeating delayed call "UpdateTimer").
    void UpdateTimer();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnGamePaused(GameMode mode, bool paused);
};

}  // namespace Orvane
