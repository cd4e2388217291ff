// A last word when the program dies on a fatal signal: a text report (the signal, a backtrace,
// the last log lines and the last reported events) written into a folder from a handler that
// only uses async-signal-safe calls on buffers prepared beforehand.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine::CrashHandler {

inline constexpr int kKeptLines = 20;

// Installs the handler for SIGSEGV, SIGBUS, SIGFPE, SIGILL and SIGABRT; reports go to `folder`
// (made if missing). False, with `error`, when the folder cannot be made: nothing is installed.
bool Install(const std::string& folder, std::string& error);
bool Installed();

// Kept for the report, the most recent kKeptLines of each (longer lines are cut).
void NoteLogLine(std::string_view line);
void NoteEvent(std::string_view line);

// The report files in `folder`, oldest first (crash-*.txt).
std::vector<std::string> ListReports(const std::string& folder);

// Dies on SIGSEGV, for checking the handler by hand and in tests.
[[noreturn]] void CrashDeliberately();

}  // namespace engine::CrashHandler
