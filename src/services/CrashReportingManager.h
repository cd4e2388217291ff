// Crash reporting, local: a fatal signal leaves a report in "crashes/" of the player's data
// folder (see engine::CrashHandler); the next start logs that one exists.
#pragma once

#include "platform/Singleton.h"

#include <string>

namespace Orvane {

class CrashReportingManager : public engine::Singleton<CrashReportingManager> {
public:
    static constexpr const char* kFolderName = "crashes";

    int updatesBeforeException = 0;
    bool hasInitialized = false;
    // Seconds after start to crash on purpose (the hidden debug flag); negative: never.
    static inline float crashDeliberatelyAfter = -1;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static std::string ReportFolder();
};

}  // namespace Orvane
