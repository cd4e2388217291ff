// The desktop run loop: SDL set-up, events to engine input, frame pacing, idle waiting,
// screenshots.
#pragma once

#include "platform/sdl/Window.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

namespace engine {
class Scene;
}

namespace engine::sdl {

class Renderer;
class SdlAudio;
class DesktopDevice;

struct AppConfig {
    WindowConfig window;
    std::string screenshotPath;  // written after `frames` frames, then the loop ends
    long frames = -1;            // frames to run; -1: until the window closes
    // While nothing changes on screen and nothing is scheduled soon, the loop sleeps on the event
    // queue and still steps the scene this often (seconds), so clocks shown on screen tick on.
    double idleHeartbeat = 0.25;
    bool pauseOnFocusLoss = true;  // focus loss and minimising send the app to the background
    bool audio = true;
    // Folder where rasterised SVG sprites are kept across starts; empty: none (rasterised anew).
    std::string spriteCacheDir;
};

class App {
public:
    struct Stats {
        std::uint64_t frames = 0;     // scene frames stepped
        std::uint64_t drawn = 0;      // frames drawn and presented
        std::uint64_t idleWaits = 0;  // waits on the event queue instead of a frame
        double firstFrameMs = -1;     // from Create to the first present
    };

    // Initialises SDL, opens the window, the mixer and the desktop device services, and makes
    // the audio and device backends current. Null with a message when no window can be opened.
    static std::unique_ptr<App> Create(const AppConfig& config, std::string& error);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // Runs the scene until the window closes, Application::Quit is called or `frames` frames
    // have run. Returns the process exit code (1 when the screenshot could not be written).
    int Run(Scene& scene);

    Window& window() { return *m_window; }
    Renderer& renderer() { return *m_renderer; }
    SdlAudio& audio() { return *m_audio; }
    DesktopDevice& device() { return *m_device; }
    const Stats& stats() const { return m_stats; }
    const AppConfig& config() const { return m_config; }
    // The next Run writes its last frame here (as AppConfig::screenshotPath); empty: no shot.
    void SetScreenshotPath(std::string path) { m_config.screenshotPath = std::move(path); }

private:
    App() = default;
    void SetBackground(bool paused);

    AppConfig m_config;
    std::unique_ptr<Window> m_window;
    std::unique_ptr<Renderer> m_renderer;
    std::unique_ptr<SdlAudio> m_audio;
    std::unique_ptr<DesktopDevice> m_device;
    Stats m_stats;
    std::uint64_t m_createdAt = 0;  // SDL performance counter at Create
    bool m_background = false;
};

}  // namespace engine::sdl
