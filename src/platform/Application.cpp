// Application pause state and quit request.
#include "platform/Application.h"

namespace engine {

namespace {
bool g_applicationPaused = false;
bool g_applicationQuitRequested = false;
}  // namespace

Event<bool>& Application::OnApplicationPause() {
    static Event<bool> event;
    return event;
}

bool Application::isPaused() { return g_applicationPaused; }

void Application::SetPaused(bool paused) {
    if (paused == g_applicationPaused) return;
    g_applicationPaused = paused;
    OnApplicationPause().Raise(paused);
}

void Application::Quit() { g_applicationQuitRequested = true; }
bool Application::quitRequested() { return g_applicationQuitRequested; }
void Application::ClearQuitRequest() { g_applicationQuitRequested = false; }

}  // namespace engine
