// The browser run loop.
#include "platform/web/WebApp.h"

#include "platform/Application.h"
#include "platform/Audio.h"
#include "platform/Canvas.h"
#include "platform/Device.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Scheduler.h"
#include "platform/web/WebAudio.h"
#include "platform/web/WebDevice.h"

#include <emscripten/emscripten.h>
#include <emscripten/eventloop.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstring>

EM_JS(int, orvane_web_init_gl, (), {
    return OrvaneWeb.initGl(document.getElementById("canvas")) ? 1 : 0;
});
EM_JS(void, orvane_web_layout, (float* out), { OrvaneWeb.layout(out); });
EM_JS(void, orvane_web_guard_history, (), {
    OrvaneWeb.guardHistory(function () { _orvane_web_back(); });
});
EM_JS(void, orvane_web_frame_done,
      (double ms, int drawn, int first, double stepMs, double walkMs, double drawMs, double endMs), {
    OrvaneWeb.frameMs = ms;
    // The frame's parts (the scene's step, the draw walk, the WebGL calls, the end of frame),
    // kept only while a test listens: no array made per frame otherwise.
    if (OrvaneWeb.onFrame) OrvaneWeb.frameParts = [stepMs, walkMs, drawMs, endMs];
    if (drawn) OrvaneWeb.drawnFrames = (OrvaneWeb.drawnFrames || 0) + 1;
    if (first) {
        OrvaneWeb.firstFrameAt = performance.now();
        OrvaneWeb.firstFrameMs = ms;
        OrvaneWeb.mark("first frame");
        const loading = document.getElementById("loading");
        if (loading) loading.hidden = true;
        setTimeout(function() { window.dispatchEvent(new Event("orvane-first-frame")); }, 0);
    }
    // The first frame with every sprite it asked for decoded.
    if (drawn && OrvaneWeb.firstFrameAt && !OrvaneWeb.completeFrameAt && !OrvaneWeb.pendingTextures)
        OrvaneWeb.completeFrameAt = performance.now();
    if (OrvaneWeb.onFrame) OrvaneWeb.onFrame(ms, drawn);
});

namespace engine::web {

namespace {

constexpr double kMaxFrameDelta = 1.0 / 3.0;  // a stall never jumps the game clock further
constexpr int kStillFramesBeforeIdle = 3;

WebApp* g_app = nullptr;  // the html5 callbacks' receiver

enum PointerKind { kDown = 0, kMove = 1, kUp = 2 };

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void*) {
    if (!g_app || e->button != 0) return EM_FALSE;
    const int kind = type == EMSCRIPTEN_EVENT_MOUSEDOWN ? kDown
                     : type == EMSCRIPTEN_EVENT_MOUSEUP ? kUp
                                                        : kMove;
    g_app->QueuePointer(kind, float(e->targetX), float(e->targetY));
    return kind == kDown ? EM_TRUE : EM_FALSE;
}

// One finger: the first one down is followed until it lifts.
long g_finger = -1;

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void*) {
    if (!g_app) return EM_FALSE;
    if (type == EMSCRIPTEN_EVENT_TOUCHSTART && g_finger >= 0) {
        // Every finger on the screen is new: the end of the followed one never arrived (the
        // browser took the gesture); lift it before following the new one.
        bool allNew = true;
        for (int i = 0; i < e->numTouches; ++i) allNew = allNew && e->touches[i].isChanged;
        if (allNew) {
            g_app->QueuePointer(kUp, float(e->touches[0].targetX), float(e->touches[0].targetY));
            g_finger = -1;
        }
    }
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        if (!t.isChanged) continue;
        const float x = float(t.targetX), y = float(t.targetY);
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
            if (g_finger >= 0) continue;
            g_finger = t.identifier;
            g_app->QueuePointer(kDown, x, y);
        } else if (t.identifier == g_finger) {
            if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
                g_app->QueuePointer(kMove, x, y);
            } else {
                g_app->QueuePointer(kUp, x, y);
                g_finger = -1;
            }
        }
    }
    return EM_TRUE;  // no synthesised mouse events, no scrolling or zooming of the page
}

EM_BOOL OnKey(int, const EmscriptenKeyboardEvent* e, void*) {
    if (!g_app || e->repeat) return EM_FALSE;
    KeyCode k = KeyCode::None;
    // The browser's own back (its button, a mouse's back button, "BrowserBack") arrives through
    // the page history instead (OrvaneWeb.guardHistory), so it is not counted twice.
    if (std::strcmp(e->key, "Escape") == 0)
        k = KeyCode::Escape;
    else if (std::strcmp(e->key, " ") == 0)
        k = KeyCode::Space;
    else if (std::strcmp(e->key, "Enter") == 0)
        k = KeyCode::Return;
    else if (std::strcmp(e->key, "Backspace") == 0)
        k = KeyCode::Backspace;
    else if (std::strcmp(e->key, "Pause") == 0)
        k = KeyCode::Pause;
    WebAudio::Unlock();
    if (k == KeyCode::None) return EM_FALSE;
    g_app->QueueKey(static_cast<int>(k));
    return EM_TRUE;
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
    if (g_app) g_app->SetBackground(e->hidden != 0);
    return EM_FALSE;
}

EM_BOOL OnResize(int, const EmscriptenUiEvent*, void*) {
    if (g_app) g_app->LayoutChanged();
    return EM_FALSE;
}

}  // namespace

std::unique_ptr<WebApp> WebApp::Create(const WebAppConfig& config, std::string& error) {
    if (!orvane_web_init_gl()) {
        error = "this browser cannot draw the game (WebGL is off or missing)";
        return nullptr;
    }
    std::unique_ptr<WebApp> app(new WebApp());
    app->m_config = config;
    app->m_audio = std::make_unique<WebAudio>();
    AudioDevice::SetCurrent(app->m_audio.get());
    app->m_device = std::make_unique<WebDevice>();
    Device::SetCurrent(app->m_device.get());
    return app;
}

WebApp::~WebApp() {
    if (g_app == this) g_app = nullptr;
    if (m_audio && &AudioDevice::Current() == m_audio.get()) AudioDevice::SetCurrent(nullptr);
    if (m_device && &Device::Current() == m_device.get()) Device::SetCurrent(nullptr);
}

void WebApp::Start(Scene& scene) {
    m_scene = &scene;
    g_app = this;
    const char* canvas = "#canvas";
    emscripten_set_mousedown_callback(canvas, nullptr, EM_TRUE, OnMouse);
    emscripten_set_mousemove_callback(canvas, nullptr, EM_TRUE, OnMouse);
    emscripten_set_mouseup_callback(canvas, nullptr, EM_TRUE, OnMouse);
    emscripten_set_touchstart_callback(canvas, nullptr, EM_TRUE, OnTouch);
    emscripten_set_touchmove_callback(canvas, nullptr, EM_TRUE, OnTouch);
    emscripten_set_touchend_callback(canvas, nullptr, EM_TRUE, OnTouch);
    emscripten_set_touchcancel_callback(canvas, nullptr, EM_TRUE, OnTouch);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, OnKey);
    emscripten_set_visibilitychange_callback(nullptr, EM_TRUE, OnVisibility);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, OnResize);
    orvane_web_guard_history();
    Layout();
    Wake();
}

void WebApp::Layout() {
    float out[5] = {};
    orvane_web_layout(out);
    m_outputW = std::max(1, static_cast<int>(out[0]));
    m_outputH = std::max(1, static_cast<int>(out[1]));
    m_pixelRatio = out[2] > 0 ? out[2] : 1;
    m_safeTop = out[3];
    m_safeBottom = out[4];
    m_viewport = LetterboxViewport(m_outputW, m_outputH, m_config.minAspect, m_config.maxAspect);
    m_layoutDirty = false;

    ScreenInfo& s = m_scene->screen();
    s.width = m_viewport.w;
    s.height = m_viewport.h;
    // The safe-area insets are page edges; only the part inside the viewport matters.
    const float top = std::clamp(m_safeTop * m_pixelRatio - float(m_viewport.y), 0.0f,
                                 float(m_viewport.h));
    const float bottomEdge = float(m_outputH) - m_safeBottom * m_pixelRatio;
    const float bottom = std::clamp(float(m_viewport.y + m_viewport.h) - bottomEdge, 0.0f,
                                    float(m_viewport.h) - top);
    s.safeArea = {0, top, float(m_viewport.w), float(m_viewport.h) - top - bottom};
    // Scalers follow at once, so input of this very frame maps with the new scale.
    for (CanvasScaler* scaler : m_scene->FindObjectsOfType<CanvasScaler>()) scaler->Apply();
    m_device->SetDisplay({float(s.width), float(s.height)},
                         {s.safeArea.x, float(s.height) - s.safeArea.y - s.safeArea.height,
                          s.safeArea.width, s.safeArea.height});
    m_forceDraw = true;
}

Vector2 WebApp::ScreenToPage(Vector2 screen) const {
    return {(screen.x + float(m_viewport.x)) / m_pixelRatio,
            (screen.y + float(m_viewport.y)) / m_pixelRatio};
}

Vector2 WebApp::PageToScreen(Vector2 page) const {
    return {page.x * m_pixelRatio - float(m_viewport.x), page.y * m_pixelRatio - float(m_viewport.y)};
}

void WebApp::QueuePointer(int kind, float cssX, float cssY) {
    if (!m_scene) return;
    if (kind == kDown) {
        WebAudio::Unlock();  // the browsers' rule: sound starts with a gesture
        m_pointerDown = true;
    } else if (!m_pointerDown) {
        return;  // hovering mouse
    }
    if (kind == kUp) m_pointerDown = false;
    const Vector2 p{cssX * m_pixelRatio - float(m_viewport.x),
                    cssY * m_pixelRatio - float(m_viewport.y)};
    const auto k = kind == kDown ? PointerSample::Kind::Down
                   : kind == kUp ? PointerSample::Kind::Up
                                 : PointerSample::Kind::Move;
    m_scene->input().QueuePointer({k, p});
    m_activity = true;
    Wake();
}

void WebApp::QueueKey(int key) {
    if (!m_scene) return;
    m_scene->input().QueueKeyDown(static_cast<KeyCode>(key));
    m_activity = true;
    Wake();
}

void WebApp::SetBackground(bool hidden) {
    if (hidden == m_background) return;
    m_background = hidden;
    WebAudio::SuspendAll(hidden);
    Application::SetPaused(hidden);
    if (!hidden) {
        m_lastMs = -1;  // the clock resumes without a jump
        m_forceDraw = true;
        Wake();
    }
}

void WebApp::LayoutChanged() {
    m_layoutDirty = true;
    m_activity = true;
    Wake();
}

void WebApp::Wake() {
    if (m_timeout) {
        emscripten_clear_timeout(m_timeout);
        m_timeout = 0;
    }
    if (!m_frameRequested) {
        m_frameRequested = true;
        emscripten_request_animation_frame(&WebApp::OnAnimationFrame, this);
    }
}

int WebApp::OnAnimationFrame(double time, void* self) {
    auto* app = static_cast<WebApp*>(self);
    app->m_frameRequested = false;
    app->Frame(time);
    return EM_FALSE;
}

void WebApp::OnTimeout(void* self) {
    auto* app = static_cast<WebApp*>(self);
    app->m_timeout = 0;
    app->Wake();
}

void WebApp::Schedule(double waitSeconds) {
    if (waitSeconds <= 0) {
        Wake();
        return;
    }
    if (m_timeout) emscripten_clear_timeout(m_timeout);
    m_timeout = emscripten_set_timeout(&WebApp::OnTimeout, waitSeconds * 1000.0, this);
}

void WebApp::Frame(double nowMs) {
    if (m_background || !m_scene) return;  // hidden: nothing runs until the tab shows again
    Scene& scene = *m_scene;
    const int fps = scene.time().targetFrameRate > 0 ? scene.time().targetFrameRate : 60;
    const double period = 1.0 / std::clamp(fps, 1, 1000);
    // Displays refreshing faster than the target rate: skip callbacks until a period is over.
    if (m_lastMs >= 0 && nowMs - m_lastMs < period * 1000.0 - 2.0) {
        Wake();
        return;
    }
    const double start = emscripten_get_now();
    const double delta =
        m_lastMs < 0 ? period : std::min(kMaxFrameDelta, (nowMs - m_lastMs) / 1000.0);
    m_lastMs = nowMs;
    if (m_layoutDirty) Layout();

    scene.BeginFrame(delta);
    ++m_stats.frames;
    const double stepped = emscripten_get_now();
    const std::uint64_t signature = m_renderer.Build(scene, m_viewport, m_outputW, m_outputH);
    const double built = emscripten_get_now();
    const bool changed = signature != m_lastSignature || m_forceDraw;
    const bool first = m_stats.drawn == 0;
    if (changed) {
        m_renderer.Execute();
        ++m_stats.drawn;
        m_lastSignature = signature;
        m_forceDraw = false;
    }
    const double drawn = emscripten_get_now();
    scene.EndFrame();
    m_renderer.EndFrame(scene.time().frameCount);
    const double end = emscripten_get_now();
    m_stats.lastFrameMs = end - start;
    orvane_web_frame_done(m_stats.lastFrameMs, changed ? 1 : 0, changed && first ? 1 : 0,
                          stepped - start, built - stepped, drawn - built, end - drawn);
    // The frame after the first: the first one shows without waiting for this scan.
    if (!m_fontsWarmed && m_stats.drawn > 0 && !first) {
        m_fontsWarmed = true;
        m_renderer.WarmFontSizes(scene);
    }

    const Scheduler& sched = scene.scheduler();
    const bool waiting = sched.HasFrameWaiters();
    m_stillFrames = (changed || m_activity || waiting) ? 0 : m_stillFrames + 1;
    m_activity = false;
    if (m_stillFrames < kStillFramesBeforeIdle) {
        Wake();
        return;
    }
    // Nothing moves: sleep until input, the next scheduled call or the heartbeat.
    double wait = m_config.idleHeartbeat;
    const TimeState& ts = scene.time();
    if (ts.timeScale > 0)
        wait = std::min(wait, (sched.NextDue(Scheduler::Clock::Scaled) - ts.time) / ts.timeScale);
    wait = std::min(wait, sched.NextDue(Scheduler::Clock::Realtime) - ts.realtimeSinceStartup);
    wait = std::max(wait, period);
    ++m_stats.idleWaits;
    Schedule(wait - period);  // the animation frame that follows adds about one period
}

}  // namespace engine::web

// The browser's back button, caught in the page history: the game's back key.
extern "C" EMSCRIPTEN_KEEPALIVE void orvane_web_back() {
    if (engine::web::g_app) engine::web::g_app->QueueKey(static_cast<int>(engine::KeyCode::Escape));
}
