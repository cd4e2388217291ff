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
    static bool quitRequested();
    static void ClearQuitRequest();
};

}  // namespace engine
