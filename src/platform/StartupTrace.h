// Start-up trace: each step from process start to the first frame logs its own cost at debug
// level ("start-up: window 12.3 ms (at 45.6 ms)"), so a slow start shows where it went.
#pragma once

#include <string_view>

namespace engine::StartupTrace {

// Milliseconds since the process started (since the program's static initialisation where the
// system does not say when the process started).
double Now();
// Ends a step: logs its time since the previous mark and the time since the process started.
// Marks after `Finish` are ignored, so code shared with later use costs nothing then.
void Mark(std::string_view step);
// Ends the trace with a last mark (the first frame).
void Finish(std::string_view step);
bool finished();

}  // namespace engine::StartupTrace
