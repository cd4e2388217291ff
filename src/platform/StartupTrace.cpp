// Start-up trace on the monotonic clock, anchored at the process start where Linux reports it.
#include "platform/StartupTrace.h"

#include "platform/Log.h"

#include <chrono>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <time.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#endif

namespace engine::StartupTrace {
namespace {

using Clock = std::chrono::steady_clock;

// Milliseconds between the process start and the static initialisation: the dynamic loader's
// share. Linux counts the start in clock ticks since boot (10 ms steps), so this is coarse.
double LoaderMs() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    std::ifstream in("/proc/self/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto close = stat.rfind(')');  // the command name may hold spaces
    if (close == std::string::npos) return 0;
    std::istringstream fields(stat.substr(close + 2));
    std::string field;
    // Field 22 of the whole line is the start time; the state (field 3) comes first here.
    for (int i = 3; i <= 22 && fields >> field; ++i) {
    }
    const long hz = sysconf(_SC_CLK_TCK);
    timespec now{};
    if (hz <= 0 || clock_gettime(CLOCK_BOOTTIME, &now) != 0) return 0;
    const double startMs = std::stod(field) * 1000.0 / static_cast<double>(hz);
    const double nowMs = static_cast<double>(now.tv_sec) * 1000.0 + now.tv_nsec / 1e6;
    const double ms = nowMs - startMs;
    return ms > 0 && ms < 10000 ? ms : 0;
#else
    return 0;
#endif
}

struct State {
    Clock::time_point anchor = Clock::now();
    double loaderMs = LoaderMs();
    double lastMs = 0;  // the first step includes the loader
    bool finished = false;
};

State& Get() {
    static State state;
    return state;
}

// Starts the clock during static initialisation, before main.
[[maybe_unused]] const bool g_started = (Get(), true);

}  // namespace

double Now() {
    const State& s = Get();
    return s.loaderMs +
           std::chrono::duration<double, std::milli>(Clock::now() - s.anchor).count();
}

void Mark(std::string_view step) {
    State& s = Get();
    if (s.finished) return;
    const double now = Now();
    Log::Debug("start-up: {} {:.1f} ms (at {:.1f} ms)", step, now - s.lastMs, now);
    s.lastMs = now;
}

void Finish(std::string_view step) {
    Mark(step);
    Get().finished = true;
}

bool finished() { return Get().finished; }

}  // namespace engine::StartupTrace
