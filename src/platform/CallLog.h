// Appending to the call logs of the recording backends without letting them grow for ever.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <utility>
#include <vector>

namespace engine {

// Appends `call` and, once the log holds twice `limit` entries, drops the oldest half, so a long
// headless run keeps at most the last 2 x limit calls (the recording device answers every run
// without a device of its own: one vibration per cleared cell would otherwise pile up for
// ever). `dropped` counts what was let go; a limit of 0 keeps everything.
template <class Call>
void AppendBounded(std::vector<Call>& log, Call call, std::size_t limit, std::uint64_t& dropped) {
    if (limit > 0 && log.capacity() < 2 * limit) log.reserve(2 * limit);  // grown once, not step by step
    if (limit > 0 && log.size() >= 2 * limit) {
        const std::size_t drop = log.size() - limit + 1;
        log.erase(log.begin(), log.begin() + static_cast<std::ptrdiff_t>(drop));
        dropped += drop;
    }
    log.push_back(std::move(call));
}

}  // namespace engine
