// Application pause state and quit request.
#include "platform/Application.h"

#include <csignal>

namespace engine {

namespace {
// Holds process-wide pause and quit flags, which the backend sets or polls, and raises the
// matching events when they change.
bool g_applicationPaused = false;
bool g_applicationQuitRequested = false;
bool g_applicationQuitNotified = false;
// `volatile std::sig_atomic_t` is the type a signal handler may write portably; the handler does
// nothing else.
volatile std::sig_atomic_t g_terminationRequested = 0;

extern "C" void OnTerminationSignal(int) { g_terminationRequested = 1; }
}  // namespace

Event<bool>& Application::OnApplicationPause() {
    static Event<bool> event;
    return event;
}

bool Application::isPaused() { return g_applicationPaused; }

void Application::SetPaused(bool paused) {
    // Repeated reports of the same state raise nothing, so subscribers see strict changes.
    if (paused == g_applicationPaused) return;
    g_applicationPaused = paused;
    OnApplicationPause().Raise(paused);
}

void Application::Quit() { g_applicationQuitRequested = true; }
bool Application::quitRequested() {
    return g_applicationQuitRequested || g_terminationRequested != 0;
}
void Application::ClearQuitRequest() {
    g_applicationQuitRequested = false;
    g_terminationRequested = 0;
    g_applicationQuitNotified = false;
}

Event<>& Application::OnApplicationQuit() {
    static Event<> event;
    return event;
}

void Application::NotifyQuitting() {
    if (g_applicationQuitNotified) return;
    // Set before raising, so a subscriber that calls back into NotifyQuitting does not raise the
    // event again.
    g_applicationQuitNotified = true;
    OnApplicationQuit().Raise();
}

void Application::InstallTerminationHandlers() {
    std::signal(SIGTERM, OnTerminationSignal);
    std::signal(SIGINT, OnTerminationSignal);
}

}  // namespace engine
