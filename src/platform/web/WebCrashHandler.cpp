// The crash handler of the browser build: a page has no fatal signals to catch. A wasm trap or
// an abort stops the program and the page says so (its onAbort), so there is nothing to install.
#include "platform/CrashHandler.h"

#include <cstdlib>

namespace engine::CrashHandler {

bool Install(const std::string&, std::string& error) {
    error = "the browser build has no fatal-signal handler (the page reports a stopped game)";
    return false;
}

bool Installed() { return false; }
void NoteLogLine(std::string_view) {}
void NoteEvent(std::string_view) {}
std::vector<std::string> ListReports(const std::string&) { return {}; }

void CrashDeliberately() { std::abort(); }

}  // namespace engine::CrashHandler
