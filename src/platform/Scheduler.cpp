// Delayed calls and coroutine waits: two time-ordered heaps plus per-frame lists.
#include "platform/Scheduler.h"

#include "platform/Component.h"
#include "platform/Log.h"

#include <algorithm>
#include <limits>

namespace engine {

Scheduler::Scheduler() {
    // Because index 0 is never handed out, it can stand for "no slot", as in the waitSlot of a
    // routine and the early return in Cancel.
    m_slots.emplace_back();  // slot 0 means "none"
    m_scaled.reserve(256);
    m_realtime.reserve(64);
}

// Slots still in use at teardown are taken out of the live counters here; freed ones, and slot 0,
// were already settled or never counted.
Scheduler::~Scheduler() {
    for (const Slot& s : m_slots)
        if (s.kind != Kind::Free) LiveCounts::Remove(LiveKindOf(s.kind));
}

std::uint32_t Scheduler::Allocate(Kind kind) {
    std::uint32_t index;
    if (!m_free.empty()) {
        // The most recently freed slot is reused first, so an old index can soon name a different
        // entry. The generation, which Free raises and this method leaves alone, tells the two
        // apart.
        index = m_free.back();
        m_free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(m_slots.size());
        m_slots.emplace_back();
    }
    Slot& s = m_slots[index];
    s.kind = kind;
    s.cancelled = false;
    s.firing = false;
    ++m_live;
    LiveCounts::Add(LiveKindOf(kind));
    return index;
}

void Scheduler::Free(std::uint32_t index) {
    Slot& s = m_slots[index];
    if (s.kind != Kind::Free) LiveCounts::Remove(LiveKindOf(s.kind));
    s.kind = Kind::Free;
    // From here on, heap and list entries that carry the old generation no longer match and get
    // skipped, so Free need not search for them.
    s.generation++;
    s.owner = nullptr;
    s.routine = {};
    s.name.clear();
    // Dropping the callbacks and the target now releases what they hold, instead of keeping it
    // until the slot is reused.
    s.fn = nullptr;
    s.until = nullptr;
    s.target.reset();
    --m_live;
    m_free.push_back(index);
}

void Scheduler::Push(std::vector<Entry>& heap, double due, std::uint32_t slot) {
    // The rising sequence number breaks ties: of two entries due at 2.0 with numbers 7 and 8,
    // Later ranks 8 as later, so 7 reaches the front first. Later also turns the standard max-heap
    // into one with the earliest entry in front.
    heap.push_back({due, m_seq++, slot, m_slots[slot].generation});
    std::push_heap(heap.begin(), heap.end(), Later{});
}

// A negative interval makes the call fire once; zero or more makes it repeat. The frame is stored
// so that RunHeap can hold the call back until a later frame.
std::uint32_t Scheduler::AddCall(Behaviour* owner, std::string name, std::function<void()> fn,
                                 double due, double interval, std::uint64_t frame) {
    const std::uint32_t i = Allocate(Kind::Call);
    Slot& s = m_slots[i];
    s.owner = owner;
    s.name = std::move(name);
    s.fn = std::move(fn);
    s.interval = interval;
    s.frame = frame;
    Push(m_scaled, due, i);
    return i;
}

std::uint32_t Scheduler::AddResume(Clock clock, double due, Routine::Handle h, std::uint64_t frame) {
    const std::uint32_t i = Allocate(Kind::Resume);
    m_slots[i].routine = h;
    m_slots[i].frame = frame;
    Push(clock == Clock::Scaled ? m_scaled : m_realtime, due, i);
    return i;
}

std::uint32_t Scheduler::AddNextFrame(Routine::Handle h, std::uint64_t frame,
                                      std::function<bool()> until) {
    const std::uint32_t i = Allocate(Kind::NextFrame);
    m_slots[i].routine = h;
    m_slots[i].frame = frame;
    m_slots[i].until = std::move(until);
    m_nextFrame.push_back({i, m_slots[i].generation});
    return i;
}

std::uint32_t Scheduler::AddEndOfFrame(Routine::Handle h) {
    const std::uint32_t i = Allocate(Kind::EndOfFrame);
    m_slots[i].routine = h;
    m_endOfFrame.push_back({i, m_slots[i].generation});
    return i;
}

std::uint32_t Scheduler::AddDestroy(std::shared_ptr<Object*> target, double due, std::uint64_t frame) {
    const std::uint32_t i = Allocate(Kind::Destroy);
    m_slots[i].target = std::move(target);
    m_slots[i].frame = frame;
    Push(m_scaled, due, i);
    return i;
}

// Only the index is checked, not a generation, so a holder must forget its index once the entry is
// done. Resume and RunHeap help with this by clearing waitSlot and calling ForgetTimer.
void Scheduler::Cancel(std::uint32_t index) {
    if (index == 0 || index >= m_slots.size()) return;
    Slot& s = m_slots[index];
    if (s.kind == Kind::Free) return;
    if (s.firing) {
        s.cancelled = true;  // freed once the running callback returns
        return;
    }
    Free(index);  // heap and list entries go stale through the generation count
}

void Scheduler::Resume(std::uint32_t index) {
    Slot& s = m_slots[index];
    // The handle is copied because Free clears the slot. Freeing before resuming lets the routine
    // wait again at once, perhaps in this same slot, and the cleared waitSlot is then free to take
    // the new index.
    Routine::Handle h = s.routine;
    Free(index);
    h.promise().waitSlot = 0;
    Behaviour* owner = h.promise().owner;
    if (owner)
        owner->ResumeRoutine(h, h.promise().id);
    else
        Routine::Resume(h);
}

void Scheduler::RunHeap(std::vector<Entry>& heap, double now, std::uint64_t frame,
                        const std::function<void(Object*)>& destroy) {
    while (!heap.empty()) {
        // A copy, because a callback may push into this heap and move its storage.
        const Entry top = heap.front();
        Slot& s = m_slots[top.slot];
        // Cancelled entries are thrown away when they surface, before their due time is looked at,
        // so a stale front never holds up the entries behind it.
        if (s.kind == Kind::Free || s.generation != top.generation) {
            std::pop_heap(heap.begin(), heap.end(), Later{});
            heap.pop_back();
            continue;
        }
        if (top.due > now || s.frame >= frame) break;
        std::pop_heap(heap.begin(), heap.end(), Later{});
        heap.pop_back();

        switch (s.kind) {
            case Kind::Resume:
                Resume(top.slot);
                break;
            case Kind::Destroy: {
                // The shared cell is read before Free releases it. A null cell means there is
                // nothing left to destroy.
                Object* target = s.target ? *s.target : nullptr;
                Free(top.slot);
                if (target) destroy(target);
                break;
            }
            case Kind::Call: {
                const bool repeating = s.interval >= 0;
                // While this is set, Cancel only marks the slot, so the function object being
                // executed is not destroyed under itself.
                s.firing = true;
                s.fn();  // may schedule (deque keeps `s` valid) or cancel (deferred below)
                Slot& after = m_slots[top.slot];
                after.firing = false;
                if (after.cancelled || !repeating) {
                    // The owner drops the index before Free makes it available to another entry.
                    if (after.owner) after.owner->ForgetTimer(top.slot);
                    Free(top.slot);
                } else {
                    // A zero rate fires once per frame; otherwise skipped repeats fire now, in order.
                    if (after.interval <= 0) after.frame = frame;
                    // Push stamps the slot's generation; after the sift, the back of the heap
                    // may be another entry, so nothing is written there.
                    Push(heap, top.due + after.interval, top.slot);
                }
                break;
            }
            default:
                break;
        }
    }
}

double Scheduler::NextDue(Clock clock) const {
    const auto& heap = clock == Clock::Scaled ? m_scaled : m_realtime;
    double best = std::numeric_limits<double>::infinity();
    // Stale entries may sit anywhere in the heap: scan (only used between idle frames).
    for (const Entry& e : heap) {
        const Slot& s = m_slots[e.slot];
        if (s.kind != Kind::Free && s.generation == e.generation && e.due < best) best = e.due;
    }
    return best;
}

void Scheduler::RunTimers(double scaledNow, double realNow, std::uint64_t frame,
                          const std::function<void(Object*)>& destroy) {
    // Timers on the scaled clock run before those on the real clock, so due order holds within
    // each clock, not across the two.
    RunHeap(m_scaled, scaledNow, frame, destroy);
    RunHeap(m_realtime, realNow, frame, destroy);
}

void Scheduler::RunNextFrame(std::uint64_t frame) {
    m_nextFrameRun.clear();
    // After the swap, waits added by resumed routines land in the fresh list, so the list being
    // walked does not change and a routine that waits again is not resumed twice in this pass.
    std::swap(m_nextFrameRun, m_nextFrame);
    for (const Waiting& w : m_nextFrameRun) {
        Slot& s = m_slots[w.slot];
        if (s.kind != Kind::NextFrame || s.generation != w.generation) continue;
        // The frame test comes first, so a condition is not evaluated in the frame in which its
        // wait was added.
        if (s.frame >= frame || (s.until && !s.until())) {
            m_nextFrame.push_back(w);  // not yet: keep waiting, order preserved
            continue;
        }
        Resume(w.slot);
    }
}

void Scheduler::RunEndOfFrame() {
    m_endOfFrameRun.clear();
    // Same swap as in RunNextFrame: a routine that again waits for the end of the frame is kept
    // for the next call instead of looping here.
    std::swap(m_endOfFrameRun, m_endOfFrame);
    for (const Waiting& w : m_endOfFrameRun) {
        const Slot& s = m_slots[w.slot];
        if (s.kind != Kind::EndOfFrame || s.generation != w.generation) continue;
        Resume(w.slot);
    }
}

}  // namespace engine
