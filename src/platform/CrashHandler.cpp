// The fatal-signal handler and its prepared buffers.
#include "platform/CrashHandler.h"

#include <algorithm>
#include <csignal>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

#if __has_include(<execinfo.h>)
#include <execinfo.h>
#define ORVANE_HAS_BACKTRACE 1
#endif

namespace engine::CrashHandler {
namespace {

// Writes a text report when the process dies of a fatal signal. During normal running, log lines
// and events are copied into two fixed rings, and Install prepares the folder path, the alternate
// stack and the signal handlers. The handler then formats its report from these static buffers and
// stack arrays with plain write calls, because the heap may be unusable at that point. Install
// must succeed before a crash can leave a report, while notes may be added earlier.
constexpr std::size_t kLineBytes = 240;

struct Ring {
    char lines[kKeptLines][kLineBytes] = {};
    int next = 0;
    int count = 0;
    void Add(std::string_view line) {
        // Longer lines are cut to 239 bytes, leaving room for the terminator that Put relies on.
        const std::size_t n = std::min(line.size(), kLineBytes - 1);
        std::memcpy(lines[next], line.data(), n);
        lines[next][n] = '\0';
        // Once the ring is full, next points at the oldest line, which the next Add overwrites.
        next = (next + 1) % kKeptLines;
        count = std::min(count + 1, kKeptLines);
    }
};

Ring g_log;
Ring g_events;
char g_folder[1024] = {};
bool g_installed = false;
char g_altStack[64 * 1024];

// Loops because write may accept only part of the text. An error ends this piece quietly, as the
// handler has nowhere to report it.
void Put(int fd, const char* text) {
    std::size_t left = std::strlen(text);
    while (left > 0) {
        const ssize_t written = ::write(fd, text, left);
        if (written <= 0) return;
        text += written;
        left -= static_cast<std::size_t>(written);
    }
}

// Decimal text of a non-negative number into `out` (at least 24 bytes).
void Decimal(long long value, char* out) {
    char digits[24];
    int n = 0;
    if (value < 0) value = 0;
    // Digits come out lowest first, 507 as 7, 0, 5, and are reversed below. The do loop makes zero
    // print as "0".
    do {
        digits[n++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value > 0 && n < 23);
    for (int i = 0; i < n; ++i) out[i] = digits[n - 1 - i];
    out[n] = '\0';
}

const char* SignalName(int signal) {
    switch (signal) {
        case SIGSEGV: return "SIGSEGV";
        case SIGBUS: return "SIGBUS";
        case SIGFPE: return "SIGFPE";
        case SIGILL: return "SIGILL";
        case SIGABRT: return "SIGABRT";
        default: return "signal";
    }
}

void PutRing(int fd, const Ring& ring) {
    // Finds the oldest line. With 3 lines in a ring not yet full, next and count are both 3, so it
    // starts at 0; in a full ring it starts at next. Adding kKeptLines keeps the left side of the
    // modulo from going negative.
    const int first = (ring.next - ring.count + kKeptLines) % kKeptLines;
    for (int i = 0; i < ring.count; ++i) {
        Put(fd, "  ");
        Put(fd, ring.lines[(first + i) % kKeptLines]);
        Put(fd, "\n");
    }
    if (ring.count == 0) Put(fd, "  (none)\n");
}

void OnFatalSignal(int signal) {
    // The extra 64 bytes hold the file name: 7 for "/crash-", up to 19 for each number, 1 for the
    // dash, 4 for ".txt" and the terminator.
    char path[sizeof g_folder + 64];
    char number[24];
    std::strcpy(path, g_folder);
    std::strcat(path, "/crash-");
    Decimal(static_cast<long long>(::time(nullptr)), number);
    std::strcat(path, number);
    std::strcat(path, "-");
    // The process id keeps apart reports from processes that crash in the same second.
    Decimal(static_cast<long long>(::getpid()), number);
    std::strcat(path, number);
    std::strcat(path, ".txt");
    const int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // If the file cannot be opened the report is skipped, but the process still dies of the signal
    // below.
    if (fd >= 0) {
        Put(fd, "Orvane Blocks crash report\nsignal: ");
        Decimal(signal, number);
        Put(fd, number);
        Put(fd, " (");
        Put(fd, SignalName(signal));
        Put(fd, ")\ntime: ");
        Decimal(static_cast<long long>(::time(nullptr)), number);
        Put(fd, number);
        Put(fd, " (seconds since 1970, UTC)\nbacktrace:\n");
#ifdef ORVANE_HAS_BACKTRACE
        void* frames[64];
        const int depth = ::backtrace(frames, 64);
        ::backtrace_symbols_fd(frames, depth, fd);
#else
        Put(fd, "  (not available on this platform)\n");
#endif
        Put(fd, "last log lines:\n");
        PutRing(fd, g_log);
        Put(fd, "last events:\n");
        PutRing(fd, g_events);
        ::close(fd);
    }
    // Die of the same signal, so the exit status and any core dump stay truthful.
    std::signal(signal, SIG_DFL);
    ::raise(signal);
}

}  // namespace

bool Install(const std::string& folder, std::string& error) {
    // Checked here because the handler copies the path without any length test.
    if (folder.size() >= sizeof g_folder - 1) {
        error = "crash report folder path too long";
        return false;
    }
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // Creating directories can succeed without proving that the path is a directory, so that is
    // checked separately.
    if (ec || !std::filesystem::is_directory(folder, ec)) {
        error = "cannot make the crash report folder \"" + folder + "\": " + ec.message();
        return false;
    }
    // Stored before the handlers are installed, so the handler never runs with an empty folder.
    std::strcpy(g_folder, folder.c_str());
#ifdef ORVANE_HAS_BACKTRACE
    // The first backtrace call loads the unwinder; doing it here keeps malloc out of the handler.
    void* warmUp[2];
    ::backtrace(warmUp, 2);
#endif
    // A stack overflow leaves no stack to run the handler on: give it one of its own.
    stack_t stack{};
    stack.ss_sp = g_altStack;
    stack.ss_size = sizeof g_altStack;
    ::sigaltstack(&stack, nullptr);
    struct sigaction action {};
    action.sa_handler = OnFatalSignal;
    // SA_ONSTACK selects the alternate stack. SA_RESETHAND restores the default action on entry,
    // so a second fault of the same kind inside the handler ends the process instead of looping.
    action.sa_flags = SA_ONSTACK | SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) ::sigaction(signal, &action, nullptr);
    g_installed = true;
    return true;
}

bool Installed() { return g_installed; }

void NoteLogLine(std::string_view line) { g_log.Add(line); }
void NoteEvent(std::string_view line) { g_events.Add(line); }

std::vector<std::string> ListReports(const std::string& folder) {
    std::vector<std::string> reports;
    std::error_code ec;
    // The error code overload does not throw on filesystem errors: a missing folder gives an empty
    // list, and an error midway ends the listing with what was found so far.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind("crash-", 0) == 0 && it->path().extension() == ".txt")
            reports.push_back(it->path().string());
    }
    // Directory order is unspecified. Names begin with the time in seconds, so sorting puts older
    // reports first as long as the times have the same number of digits.
    std::sort(reports.begin(), reports.end());
    return reports;
}

// The undefined-behaviour sanitizer would stop at the null store itself (before the signal
// handler runs), so the sanitizer build gets the same fault as a plain one.
__attribute__((no_sanitize("undefined"))) void CrashDeliberately() {
    // Volatile keeps the compiler from dropping the store as having no effect.
    volatile int* nowhere = nullptr;
    *nowhere = 1;
    // Reached only if the store did not fault; SIGABRT has the same handler once Install has run.
    std::abort();
}

}  // namespace engine::CrashHandler
