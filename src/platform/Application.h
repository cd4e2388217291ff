// Application state reported by the backend: going to the background and back, and quit requests.
#pragma once

#include "platform/Event.h"

namespace engine {

// The backend calls SetPaused when the app loses or regains the foreground (a phone app sent to
// the background, a desktop window losing focus or being minimised); game code subscribes to
// OnApplicationPause to record the pause time and similar.
class Application {
public:
    // Raised with true on going to the background and with false on coming back.
    static Event<bool>& OnApplicationPause();
    static bool isPaused();
    // Backend side: raises OnApplicationPause only when the state actually changes.
    static void SetPaused(bool paused);

    // Asks the backend to end its run loop at the end of the frame (desktop "to background").
    static void Quit();
    // True after Quit, or after a termination signal once InstallTerminationHandlers ran.
    static bool quitRequested();
    static void ClearQuitRequest();

    // Raised once when the program stops on purpose (window closed, script or frame count done,
    // a termination request), while the scene still stands: the last chance to store work.
    static Event<>& OnApplicationQuit();
    // Backend side: raises OnApplicationQuit (again only after ClearQuitRequest).
    static void NotifyQuitting();
    // SIGTERM and SIGINT only set a flag that quitRequested reads, so the loop ends its frame and
    // the program stops through NotifyQuitting like any other quit.
    static void InstallTerminationHandlers();
};

}  // namespace engine
