// The once-only report of saves that fail.
#include "platform/SaveHealth.h"

#include "platform/Log.h"

namespace engine {

namespace {
// Holds one process-wide failing flag and reason, so the first failed save is announced loudly and
// repeats stay quiet until Reset clears both.
struct SaveHealthState {
    bool failing = false;
    std::string reason;
};
SaveHealthState& State() {
    static SaveHealthState state;
    return state;
}
}  // namespace

Event<const std::string&> SaveHealth::OnProgressNotSavedEvent;

void SaveHealth::ReportFailure(std::string_view reason) {
    SaveHealthState& s = State();
    if (s.failing) {
        Log::Debug("save failed again: {}", reason);
        return;
    }
    // Set before the event is raised, so a handler that reports another failure takes the debug
    // branch.
    s.failing = true;
    s.reason = std::string(reason);
    Log::Error("progress is not being saved: {}", reason);
    OnProgressNotSavedEvent.Raise(s.reason);
}

bool SaveHealth::failing() { return State().failing; }

const std::string& SaveHealth::reason() { return State().reason; }

void SaveHealth::Reset() { State() = {}; }

}  // namespace engine
