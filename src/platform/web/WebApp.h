// The browser run loop: frames on requestAnimationFrame (capped at the target rate), touch and
// mouse input through emscripten's html5 events, layout of the canvas, and no work while
// nothing changes.
#pragma once

#include "platform/web/WebRenderer.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine {
class Scene;
}

namespace engine::web {

class WebAudio;
class WebDevice;

struct WebAppConfig {
    // Aspect range (width / height) shown without bars, as the desktop window has.
    float maxAspect = 9.0f / 16.0f;
    float minAspect = 9.0f / 22.0f;
    // While nothing changes on screen and nothing is due soon, the loop sleeps and still steps
    // the scene this often (seconds), so clocks shown on screen tick on.
    double idleHeartbeat = 0.25;
};

class WebApp {
public:
    struct Stats {
        std::uint64_t frames = 0;     // scene frames stepped
        std::uint64_t drawn = 0;      // frames sent to WebGL
        std::uint64_t idleWaits = 0;  // sleeps instead of a frame
        double lastFrameMs = 0;       // script time of the last stepped frame
    };

    // Sets up WebGL on the page's canvas ("#canvas") and makes the web audio and device
    // services current. Null with a message when the browser has no WebGL.
    static std::unique_ptr<WebApp> Create(const WebAppConfig& config, std::string& error);
    ~WebApp();
    WebApp(const WebApp&) = delete;
    WebApp& operator=(const WebApp&) = delete;

    // Starts the frame loop for `scene` and returns at once; the browser calls back from then
    // on. The scene and this app must live as long as the page.
    void Start(Scene& scene);

    const Stats& stats() const { return m_stats; }
    WebDevice& device() { return *m_device; }
    // The canvas CSS pixel of a scene screen point (viewport pixels, y down), for the tests.
    Vector2 ScreenToPage(Vector2 screen) const;
    Vector2 PageToScreen(Vector2 page) const;

    // Backend side, from the html5 callbacks.
    void QueuePointer(int kind, float cssX, float cssY);
    void QueueKey(int key);
    void SetBackground(bool hidden);
    void LayoutChanged();

private:
    WebApp() = default;
    void Layout();
    void Frame(double nowMs);
    void Schedule(double waitSeconds);
    void Wake();
    static int OnAnimationFrame(double time, void* self);
    static void OnTimeout(void* self);

    WebAppConfig m_config;
    WebRenderer m_renderer;
    std::unique_ptr<WebAudio> m_audio;
    std::unique_ptr<WebDevice> m_device;
    Scene* m_scene = nullptr;
    Stats m_stats;
    PixelRect m_viewport;
    int m_outputW = 1, m_outputH = 1;
    float m_pixelRatio = 1;
    float m_safeTop = 0, m_safeBottom = 0;  // CSS pixels
    bool m_layoutDirty = true;
    bool m_background = false;
    bool m_frameRequested = false;
    long m_timeout = 0;  // pending idle timeout, 0 = none
    bool m_activity = true;
    bool m_forceDraw = true;
    int m_stillFrames = 0;
    double m_lastMs = -1;
    std::uint64_t m_lastSignature = 0;
    bool m_pointerDown = false;
    bool m_fontsWarmed = false;
};

}  // namespace engine::web
