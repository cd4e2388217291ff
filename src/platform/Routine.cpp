// Coroutine plumbing: child routines, waits registered with the owner's scheduler.
#include "platform/Routine.h"

#include "platform/Component.h"
#include "platform/Log.h"
#include "platform/Scene.h"

#include <exception>
#include <utility>

namespace engine {

namespace {
// The routine to run next, set by a suspending routine for the loop in Resume to pick up.
coro::coroutine_handle<> g_handOver{};

Scene* SceneOf(Routine::Handle h) {
    Behaviour* owner = h.promise().owner;
    return owner ? &owner->scene() : Scene::Current();
}
}  // namespace

void Routine::Resume(coro::coroutine_handle<> h) {
    // A routine started from inside another's body runs its own loop to the end first, so the
    // hand-over slot is always empty when a routine is resumed here.
    while (h) {
        g_handOver = {};
        h.resume();
        h = std::exchange(g_handOver, {});
    }
}

void Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    g_handOver = h.promise().continuation;
}

void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error("a timed sequence failed: {}", e.what());
    } catch (...) {
        Log::Error("a timed sequence failed");
    }
}

void Routine::await_suspend(Handle parent) {
    Handle child = std::exchange(m_handle, {});
    m_running = child;
    child.promise().owner = parent.promise().owner;
    child.promise().id = parent.promise().id;
    child.promise().continuation = parent;
    parent.promise().child = child;
    g_handOver = child;  // start the child right away
}

void Routine::await_resume() {
    // Resumed by the finished child: free its frame.
    if (!m_running) return;
    auto parent = Handle::from_address(m_running.promise().continuation.address());
    parent.promise().child = {};
    std::exchange(m_running, {}).destroy();
}

void Routine::DestroyChain(Handle h) {
    if (!h) return;
    if (h.promise().child) DestroyChain(std::exchange(h.promise().child, {}));
    if (h.promise().waitSlot) {
        if (Scene* s = SceneOf(h)) s->scheduler().Cancel(h.promise().waitSlot);
        h.promise().waitSlot = 0;
    }
    h.destroy();
}

void WaitForSeconds::await_suspend(Routine::Handle h) const {
    Scene* s = SceneOf(h);
    const double delay = seconds > 0 ? seconds : 0;
    h.promise().waitSlot = s->scheduler().AddResume(Scheduler::Clock::Scaled, s->time().time + delay,
                                                    h, s->time().frameCount);
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
    Scene* s = SceneOf(h);
    const double delay = seconds > 0 ? seconds : 0;
    h.promise().waitSlot = s->scheduler().AddResume(
        Scheduler::Clock::Realtime, s->time().realtimeSinceStartup + delay, h, s->time().frameCount);
}

void NextFrame::await_suspend(Routine::Handle h) const {
    Scene* s = SceneOf(h);
    h.promise().waitSlot = s->scheduler().AddNextFrame(h, s->time().frameCount);
}

void EndOfFrame::await_suspend(Routine::Handle h) const {
    Scene* s = SceneOf(h);
    h.promise().waitSlot = s->scheduler().AddEndOfFrame(h);
}

void WaitUntil::await_suspend(Routine::Handle h) const {
    Scene* s = SceneOf(h);
    h.promise().waitSlot = s->scheduler().AddNextFrame(h, s->time().frameCount, condition);
}

}  // namespace engine
