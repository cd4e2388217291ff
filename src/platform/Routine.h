// Timed sequences as C++20 coroutines, owned and run by a Behaviour:
//
//   Routine Blink() { co_await WaitForSeconds{0.5f}; ...; co_await NextFrame{}; }
//   StartCoroutine(Blink());
//
// A Routine may co_await another Routine: the inner one runs to its end first. Waiting costs no
// heap allocation; the frame of the coroutine itself is allocated once when it is created.
//
// Parent and child hand over through Routine::Resume's loop rather than symmetric transfer, so
// deep chains need no tail calls (browsers without wasm tail calls run them too).
#pragma once

#include "platform/Coroutine.h"
#include "platform/LiveCounts.h"

#include <cstdint>
#include <functional>
#include <utility>

namespace engine {

class Behaviour;
using RoutineId = std::uint32_t;  // 0 is "no routine"

class Routine {
public:
    struct promise_type;
    using Handle = coro::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        void await_suspend(Handle h) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        Behaviour* owner = nullptr;
        RoutineId id = 0;
        Handle child{};                            // the routine this one is awaiting
        coro::coroutine_handle<> continuation{};  // the routine awaiting this one
        std::uint32_t waitSlot = 0;                // pending scheduler entry, 0 = none

        promise_type() { LiveCounts::Add(LiveKind::Routines); }
        ~promise_type() { LiveCounts::Remove(LiveKind::Routines); }
        promise_type(const promise_type&) = delete;
        promise_type& operator=(const promise_type&) = delete;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Routine() = default;
    explicit Routine(Handle h) : m_handle(h) {}
    Routine(Routine&& o) noexcept : m_handle(std::exchange(o.m_handle, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            m_handle = std::exchange(o.m_handle, {});
        }
        return *this;
    }
    ~Routine() { Reset(); }

    Handle Release() { return std::exchange(m_handle, {}); }
    explicit operator bool() const { return static_cast<bool>(m_handle); }

    // Awaiting a routine from another routine runs it as a child of the same owner.
    bool await_ready() const noexcept { return !m_handle || m_handle.done(); }
    void await_suspend(Handle parent);
    void await_resume();

    // Resumes `h`, then whatever it handed over to (a child it started awaiting, or the parent
    // a finished child returns to), until a routine suspends on a wait. Every resume of a
    // routine goes through here.
    static void Resume(coro::coroutine_handle<> h);

    // Destroys a routine and every child it is awaiting, cancelling their pending waits.
    static void DestroyChain(Handle h);

private:
    void Reset() {
        if (m_handle) DestroyChain(std::exchange(m_handle, {}));
    }
    Handle m_handle{};
    Handle m_running{};  // the child while it is being awaited; freed when it resumes us
};

// Waits in scaled game seconds.
struct WaitForSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Waits in real seconds, unaffected by the time scale.
struct WaitForSecondsRealtime {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Resumes in the next frame, after Update.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Resumes at the end of the current frame, after drawing.
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Resumes in the first frame (after Update) in which the condition holds.
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const { return condition(); }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

}  // namespace engine
