// How many of each kind of engine thing are alive now: scene objects, components, tweens,
// routines, delayed calls, other scheduled waits and event subscriptions. One add per creation
// and one per release, so the counts stay on in release builds; a test (or `state`) compares
// them between two moments and a leak shows by its kind's name.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

enum class LiveKind : std::uint8_t {
    Objects,        // GameObjects
    Components,     // every component, transforms and tweens included
    Tweens,         // tween components (counted by the tween library)
    Routines,       // coroutine frames, children included
    DelayedCalls,   // pending Invoke / InvokeRepeating calls
    Waits,          // other scheduler entries: routine waits, delayed destructions
    Subscriptions,  // handlers registered on events
};
inline constexpr std::size_t kLiveKindCount = 7;

// Process-wide (events are static, and a process runs one scene at a time). The game runs on
// one thread, so plain integers do.
class LiveCounts {
public:
    using Snapshot = std::array<std::int64_t, kLiveKindCount>;

    static void Add(LiveKind kind, std::int64_t delta = 1) { s_counts[Index(kind)] += delta; }
    static void Remove(LiveKind kind, std::int64_t delta = 1) { s_counts[Index(kind)] -= delta; }
    static std::int64_t Of(LiveKind kind) { return s_counts[Index(kind)]; }
    static Snapshot Now() { return s_counts; }
    // The name `state` and the test messages use ("objects", "delayedCalls", ...).
    static std::string_view Name(LiveKind kind);
    static LiveKind KindAt(std::size_t index) { return static_cast<LiveKind>(index); }
    // "objects 12, components 40, ..." for messages.
    static std::string Describe(const Snapshot& counts);

private:
    static constexpr std::size_t Index(LiveKind kind) { return static_cast<std::size_t>(kind); }
    static inline Snapshot s_counts{};
};

}  // namespace engine
