// Pending delayed calls, coroutine waits and delayed destructions of one scene.
// Entries due in the same frame run in order of due time, then of scheduling; an entry never runs
// in the frame in which it was scheduled, so a zero delay means "next frame".
#pragma once

#include "platform/Coroutine.h"
#include "platform/LiveCounts.h"
#include "platform/Object.h"
#include "platform/Routine.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Behaviour;

class Scheduler {
public:
    enum class Clock : std::uint8_t { Scaled, Realtime };

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    std::uint32_t AddCall(Behaviour* owner, std::string name, std::function<void()> fn, double due,
                          double interval, std::uint64_t frame);
    std::uint32_t AddResume(Clock clock, double due, Routine::Handle h, std::uint64_t frame);
    std::uint32_t AddNextFrame(Routine::Handle h, std::uint64_t frame, std::function<bool()> until = {});
    std::uint32_t AddEndOfFrame(Routine::Handle h);
    std::uint32_t AddDestroy(std::shared_ptr<Object*> target, double due, std::uint64_t frame);
    void Cancel(std::uint32_t slot);

    const std::string& NameOf(std::uint32_t slot) const { return m_slots[slot].name; }
    // Earliest due time of live entries on a clock (infinity when none); lets a headless driver
    // jump over idle frames without missing anything.
    double NextDue(Clock clock) const;
    bool HasFrameWaiters() const { return !m_nextFrame.empty() || !m_endOfFrame.empty(); }
    std::size_t pendingCount() const { return m_live; }

    // Runs everything due at the given clock readings, in order.
    void RunTimers(double scaledNow, double realNow, std::uint64_t frame,
                   const std::function<void(Object*)>& destroy);
    void RunNextFrame(std::uint64_t frame);
    void RunEndOfFrame();

private:
    enum class Kind : std::uint8_t { Free, Call, Resume, NextFrame, EndOfFrame, Destroy };
    struct Slot {
        Kind kind = Kind::Free;
        bool firing = false;
        bool cancelled = false;
        std::uint32_t generation = 0;
        std::uint64_t frame = 0;
        double interval = 0;
        Behaviour* owner = nullptr;
        Routine::Handle routine{};
        std::string name;
        std::function<void()> fn;
        std::function<bool()> until;
        std::shared_ptr<Object*> target;
    };
    struct Entry {
        double due;
        std::uint64_t seq;
        std::uint32_t slot;
        std::uint32_t generation;
    };
    struct Later {
        bool operator()(const Entry& a, const Entry& b) const {
            return a.due != b.due ? a.due > b.due : a.seq > b.seq;
        }
    };

    static LiveKind LiveKindOf(Kind kind) { return kind == Kind::Call ? LiveKind::DelayedCalls : LiveKind::Waits; }
    std::uint32_t Allocate(Kind kind);
    void Free(std::uint32_t slot);
    void Push(std::vector<Entry>& heap, double due, std::uint32_t slot);
    void RunHeap(std::vector<Entry>& heap, double now, std::uint64_t frame,
                 const std::function<void(Object*)>& destroy);
    void Resume(std::uint32_t slot);

    std::deque<Slot> m_slots;  // deque: callbacks may schedule while a slot is referenced
    std::vector<std::uint32_t> m_free;
    std::vector<Entry> m_scaled, m_realtime;
    struct Waiting {
        std::uint32_t slot;
        std::uint32_t generation;
    };
    std::vector<Waiting> m_nextFrame, m_nextFrameRun;
    std::vector<Waiting> m_endOfFrame, m_endOfFrameRun;
    std::uint64_t m_seq = 0;
    std::size_t m_live = 0;
};

}  // namespace engine
