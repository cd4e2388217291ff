// Installing the crash handler and telling of earlier reports.
#include "services/CrashReportingManager.h"

#include "platform/CrashHandler.h"
#include "platform/Log.h"
#include "platform/UserDataFolder.h"

#include <filesystem>

namespace Orvane {

// Finds the report folder, looks there for earlier reports, then installs the crash handler and
// feeds it log lines through the log's observer. Awake registers the deliberate crash under the
// name that Start later passes to Invoke. With no data folder, or when Install fails,
// hasInitialized stays false, and OnDestroy then leaves the observer alone.
std::string CrashReportingManager::ReportFolder() {
    const std::string& data = engine::UserDataFolder::Get();
    return data.empty() ? std::string() : (std::filesystem::path(data) / kFolderName).string();
}

void CrashReportingManager::Awake() {
    RegisterMethod("CrashDeliberately", [] { engine::CrashHandler::CrashDeliberately(); });
}

void CrashReportingManager::Start() {
    updatesBeforeException = 0;
    const std::string folder = ReportFolder();
    if (folder.empty()) return;  // a game on memory only: nothing to keep a report in
    const auto earlier = engine::CrashHandler::ListReports(folder);
    if (!earlier.empty())
        engine::Log::Warn("crash report from an earlier run: {} ({} in \"{}\")", earlier.back(),
                          earlier.size(), folder);
    std::string error;
    if (!engine::CrashHandler::Install(folder, error)) {
        engine::Log::Warn("crash reporting off: {}", error);
        return;
    }
    engine::Log::SetLineObserver(&engine::CrashHandler::NoteLogLine);
    hasInitialized = true;
    // Zero is a real delay here; only a negative value, such as the default -1, schedules nothing.
    if (crashDeliberatelyAfter >= 0) Invoke("CrashDeliberately", crashDeliberatelyAfter);
}

void CrashReportingManager::OnDestroy() {
    if (hasInitialized) engine::Log::SetLineObserver(nullptr);
}

}  // namespace Orvane
