// Play sessions: the first start, every return after two minutes or more in the background, the
// sessions of the calendar day and the times since the first start and the last visit.
#pragma once

#include "platform/Component.h"
#include "platform/Event.h"

#include <cstdint>
#include <string>

namespace Orvane {

struct SessionInfo {
    int currentSessionCount = 0;
    int currentSessionOfDay = 0;
    std::int64_t durationSinceLastAccessed = 0;      // ticks
    std::int64_t durationSinceFirstTimeAccessed = 0;  // ticks
};

class SessionManager : public engine::Behaviour {
public:
    bool isFreshLauched = true;
    double backgroundThreshHoldTimeSpan = 120;  // seconds
    SessionInfo currentSessionInfo;

    static inline engine::Event<const SessionInfo&> OnSessionUpdatedEvent;

    static constexpr const char* kFirstOpenDateKey = "firstOpenDate";
    static constexpr const char* kLastPauseTimeKey = "lastPauseTime";
    static constexpr const char* kLastAccessedDateKey = "lastAccessedDate";
    static constexpr const char* kSessionCountKey = "currentSessionCount";
    static constexpr const char* kSessionOfDayPrefix = "currentSessionOfDay_";
    static constexpr float kSessionCheckDelay = 0.5f;

    const SessionInfo& getCurrentSessionInfo() const { return currentSessionInfo; }
    void CheckForSessionStatus();
    // "currentSessionOfDay_" + year + "_" + day of year of the local date.
    static std::string SessionOfDayKey(std::int64_t ticks);

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnApplicationPause(bool paused);
};

}  // namespace Orvane
