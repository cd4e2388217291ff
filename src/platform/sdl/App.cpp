// The desktop run loop.
#include "platform/sdl/App.h"

#include "platform/Application.h"
#include "platform/Audio.h"
#include "platform/Canvas.h"
#include "platform/Device.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/StartupTrace.h"
#include "platform/sdl/DesktopDevice.h"
#include "platform/sdl/ImageLibrary.h"
#include "platform/sdl/MemoryReport.h"
#include "platform/sdl/QuietVideoStart.h"
#include "platform/sdl/Renderer.h"
#include "platform/sdl/SdlAudio.h"

#include <fmt/core.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <thread>

namespace engine::sdl {

namespace {

// Starts SDL with its window and services, then runs a scene frame by frame until something asks
// it to stop. Each pass of Run drains the event queue into the scene's input, steps the scene and
// builds a draw list, which is drawn only when its signature differs from the last one drawn or a
// redraw is forced. After a few still frames the loop waits on the event queue rather than for the
// next frame. Run relies on the window, renderer and device that a successful Create leaves
// behind.
constexpr double kMaxFrameDelta = 1.0 / 3.0;  // a stall never jumps the game clock further
// Frames in a row without a redraw, input or a routine waiting for a frame; at 60 frames a second,
// three of them last about 50 ms.
constexpr int kStillFramesBeforeIdle = 3;

double SecondsSince(Uint64 start) {
    return static_cast<double>(SDL_GetPerformanceCounter() - start) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

// None stands for a key the engine has no code for; Run drops it without counting it as activity.
KeyCode KeyFromSdl(SDL_Keycode key) {
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return KeyCode::Escape;  // the phone's back key
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_PAUSE:
            return KeyCode::Pause;
        default:
            return KeyCode::None;
    }
}

}  // namespace

// Returning null destroys the half-built app, so the destructor also runs with some members unset.
// The window comes before the renderer and the device, as both are given a handle from it.
std::unique_ptr<App> App::Create(const AppConfig& config, std::string& error) {
    std::unique_ptr<App> app(new App());
    app->m_config = config;
    // With this hint Android delivers the back button as a key event, which KeyFromSdl turns into
    // Escape.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    {
        const QuietVideoStart quiet;
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
            error = std::string("cannot start SDL: ") + SDL_GetError();
            return nullptr;
        }
    }
    // Taken after SDL_Init, so firstFrameMs leaves out the time SDL itself needed to start.
    app->m_createdAt = SDL_GetPerformanceCounter();
    // Not fatal: the failure is logged and start-up goes on.
    if (TTF_Init() != 0) Log::Warn("cannot start the font renderer: {}", TTF_GetError());
    StartupTrace::Mark("SDL video");
    app->m_window = Window::Open(config.window, error);
    if (!app->m_window) return nullptr;
    app->m_renderer = std::make_unique<Renderer>(app->m_window->renderer());
    app->m_renderer->textures().SetRasterCache(config.spriteCacheDir);
    if (config.audio) {
        // The device itself opens after the first frame (Run).
        app->m_audio = std::make_unique<SdlAudio>();
        AudioDevice::SetCurrent(app->m_audio.get());
    }
    app->m_device = std::make_unique<DesktopDevice>();
    app->m_device->SetWindow(app->m_window->handle());
    Device::SetCurrent(app->m_device.get());
    StartupTrace::Mark("device");
    return app;
}

// The backends are withdrawn only while they are still this app's own. The members are then
// released by hand because automatic destruction would come after SDL_Quit, and the renderer goes
// before the window whose SDL renderer it uses.
App::~App() {
    if (m_audio && &AudioDevice::Current() == m_audio.get()) AudioDevice::SetCurrent(nullptr);
    if (m_device && &Device::Current() == m_device.get()) Device::SetCurrent(nullptr);
    m_renderer.reset();
    m_audio.reset();
    m_device.reset();
    m_window.reset();
    TTF_Quit();
    ImageLibrary::Quit();
    SDL_Quit();
}

// The early return makes repeated calls harmless: losing focus and then being minimised pauses
// once, and the first event that brings the app back resumes it.
void App::SetBackground(bool paused) {
    if (paused == m_background) return;
    m_background = paused;
    if (m_audio) paused ? m_audio->PauseAll() : m_audio->ResumeAll();
    Application::SetPaused(paused);
}

int App::Run(Scene& scene) {
    Window& win = *m_window;
    // Has to follow each win.Layout(), so that the scene, its canvas scalers and the device agree
    // on the same size.
    auto applyLayout = [&] {
        win.ApplyTo(scene.screen());
        // Scalers follow at once, so input of this very frame maps with the new scale.
        for (CanvasScaler* scaler : scene.FindObjectsOfType<CanvasScaler>()) scaler->Apply();
        // On a screen 2000 high, a safe area at y 120 that is 1800 high reaches the device with y
        // 80.
        const ScreenInfo& s = scene.screen();
        // The device reports the safe area with a lower-left origin.
        m_device->SetDisplay({float(s.width), float(s.height)},
                             {s.safeArea.x, float(s.height) - s.safeArea.y - s.safeArea.height,
                              s.safeArea.width, s.safeArea.height});
    };
    win.Layout();
    applyLayout();

    Uint64 last = SDL_GetPerformanceCounter();
    double deadline = 0;  // seconds since `start` of the next frame
    const Uint64 start = last;
    std::uint64_t lastSignature = 0;
    // True at first, so the opening frame is drawn whatever its signature is.
    bool forceDraw = true;
    int stillFrames = 0;
    bool pointerDown = false;
    // Meaningful only while fingerDown is set.
    SDL_FingerID finger = 0;
    bool fingerDown = false;
    int exitCode = 0;
    long framesRun = 0;

    for (;;) {
        bool activity = false;
        bool quit = false;
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
                case SDL_QUIT:
                    quit = true;
                    break;
                case SDL_WINDOWEVENT:
                    switch (e.window.event) {
                        case SDL_WINDOWEVENT_SIZE_CHANGED:
                        case SDL_WINDOWEVENT_RESIZED:
                        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
                            win.Layout();
                            applyLayout();
                            forceDraw = activity = true;
                            break;
                        case SDL_WINDOWEVENT_EXPOSED:
                            forceDraw = activity = true;
                            break;
                        case SDL_WINDOWEVENT_FOCUS_LOST:
                            if (m_config.pauseOnFocusLoss) SetBackground(true);
                            break;
                        // Unlike focus loss, this pauses whatever pauseOnFocusLoss says.
                        case SDL_WINDOWEVENT_MINIMIZED:
                            SetBackground(true);
                            break;
                        case SDL_WINDOWEVENT_FOCUS_GAINED:
                        case SDL_WINDOWEVENT_RESTORED:
                            SetBackground(false);
                            forceDraw = activity = true;
                            break;
                        default:
                            break;
                    }
                    break;
                case SDL_MOUSEBUTTONDOWN:
                    // SDL can also report a touch as a mouse event with this id; skipping those
                    // keeps one tap from arriving twice.
                    if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
                        break;
                    pointerDown = activity = true;
                    scene.input().QueuePointer(
                        {PointerSample::Kind::Down,
                         win.WindowToViewport(float(e.button.x), float(e.button.y))});
                    break;
                case SDL_MOUSEMOTION:
                    // Motion without a held button is dropped, so mere hovering doesn't keep the
                    // loop out of idle.
                    if (e.motion.which == SDL_TOUCH_MOUSEID || !pointerDown) break;
                    activity = true;
                    scene.input().QueuePointer(
                        {PointerSample::Kind::Move,
                         win.WindowToViewport(float(e.motion.x), float(e.motion.y))});
                    break;
                case SDL_MOUSEBUTTONUP:
                    // A release counts only after a press that was queued, so the scene gets no Up
                    // without its Down.
                    if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT ||
                        !pointerDown)
                        break;
                    pointerDown = false;
                    activity = true;
                    scene.input().QueuePointer(
                        {PointerSample::Kind::Up,
                         win.WindowToViewport(float(e.button.x), float(e.button.y))});
                    break;
                // One pointer: the first finger down is followed until it lifts.
                case SDL_FINGERDOWN:
                    // A held mouse button also blocks fingers, because the scene follows a single
                    // pointer.
                    if (fingerDown || pointerDown) break;
                    fingerDown = activity = true;
                    finger = e.tfinger.fingerId;
                    scene.input().QueuePointer(
                        {PointerSample::Kind::Down, win.TouchToViewport(e.tfinger.x, e.tfinger.y)});
                    break;
                case SDL_FINGERMOTION:
                    if (!fingerDown || e.tfinger.fingerId != finger) break;
                    activity = true;
                    scene.input().QueuePointer(
                        {PointerSample::Kind::Move, win.TouchToViewport(e.tfinger.x, e.tfinger.y)});
                    break;
                case SDL_FINGERUP:
                    if (!fingerDown || e.tfinger.fingerId != finger) break;
                    fingerDown = false;
                    activity = true;
                    scene.input().QueuePointer(
                        {PointerSample::Kind::Up, win.TouchToViewport(e.tfinger.x, e.tfinger.y)});
                    break;
                case SDL_KEYDOWN:
                    // Holding a key down queues one press, not a stream of them.
                    if (e.key.repeat) break;
                    if (KeyCode k = KeyFromSdl(e.key.keysym.sym); k != KeyCode::None) {
                        scene.input().QueueKeyDown(k);
                        activity = true;
                    }
                    break;
                case SDL_APP_WILLENTERBACKGROUND:
                    SetBackground(true);
                    break;
                case SDL_APP_DIDENTERFOREGROUND:
                    SetBackground(false);
                    break;
                default:
                    break;
            }
        }
        // Tested before the step, so closing the window doesn't run one more scene frame.
        if (quit || Application::quitRequested()) break;

        if (m_background) {
            // In the background nothing runs; the clock resumes without a jump.
            SDL_WaitEventTimeout(nullptr, 500);
            // Moving `last` along keeps the paused time out of the next delta. The wait above is
            // given no event to fill, so whatever woke it stays queued for the poll loop.
            last = SDL_GetPerformanceCounter();
            deadline = SecondsSince(start);
            continue;
        }

        const Uint64 now = SDL_GetPerformanceCounter();
        const double delta =
            std::min(kMaxFrameDelta, static_cast<double>(now - last) /
                                         static_cast<double>(SDL_GetPerformanceFrequency()));
        last = now;
        scene.BeginFrame(delta);
        StartupTrace::Mark("first frame: scene step");
        // Counts this Run alone, while m_stats keeps adding up if Run is called again.
        ++framesRun;
        ++m_stats.frames;

        // framesRun starts at 1 here, so the default limit of -1 never matches and a screenshot
        // needs a frame limit.
        const bool screenshotFrame =
            !m_config.screenshotPath.empty() && framesRun == m_config.frames;
        // Built each frame even when nothing is drawn, since the signature is what reveals a
        // change.
        const std::uint64_t signature =
            m_renderer->Build(scene, win.viewport(), {0, 0, win.outputWidth(), win.outputHeight()});
        const bool changed = signature != lastSignature || forceDraw || screenshotFrame;
        if (!StartupTrace::finished()) {
            const SpriteRasterCache& rasters = m_renderer->textures().rasterCache();
            StartupTrace::Mark(fmt::format(
                "first frame: draw list ({} sprites, {} texts; rasters: {} from the cache, {} "
                "drawn anew)",
                m_renderer->textures().size(), m_renderer->texts().size(), rasters.hits(),
                rasters.misses()));
        }
        if (changed) {
            if (forceDraw || screenshotFrame) m_renderer->InvalidateFrame();
            m_renderer->Execute();
            // Saved before Present, because SDL doesn't promise what the back buffer holds
            // afterwards.
            if (screenshotFrame && !win.SaveScreenshot(m_config.screenshotPath)) exitCode = 1;
            m_renderer->Present();
            ++m_stats.drawn;
            // firstFrameMs starts at -1, so this block runs once per app. Work that can wait is
            // put here, after the first image is on screen: ending the deferred store sync,
            // trimming the sprite cache and opening the sound device.
            if (m_stats.firstFrameMs < 0) {
                m_stats.firstFrameMs = SecondsSince(m_createdAt) * 1000.0;
                Log::Debug("first frame after {:.1f} ms", m_stats.firstFrameMs);
                StartupTrace::Finish("first frame: drawn and presented");
                KeyValueStore::Current().EndDeferredSync();
                m_renderer->textures().rasterCache().Trim();
                if (m_audio) {
                    const double before = StartupTrace::Now();
                    m_audio->Open();
                    Log::Debug("sound opened after the first frame: {:.1f} ms",
                               StartupTrace::Now() - before);
                }
            }
            lastSignature = signature;
            forceDraw = false;
        }
        scene.EndFrame();
        m_renderer->EndFrame(scene.time().frameCount);
        // Tested after the frame, so even a limit of 0 runs one.
        if (m_config.frames >= 0 && framesRun >= m_config.frames) break;
        // The scene may have asked to quit during its step; leaving here skips the wait below.
        if (Application::quitRequested()) break;

        // Pacing: a frame per period of the target rate (vsync, where present, already waited).
        const int fps = scene.time().targetFrameRate > 0 ? scene.time().targetFrameRate : 60;
        // The clamp keeps the period between 1 ms and one second.
        const double period = 1.0 / std::clamp(fps, 1, 1000);
        const Scheduler& sched = scene.scheduler();
        const bool waiting = sched.HasFrameWaiters();
        stillFrames = (changed || activity || waiting) ? 0 : stillFrames + 1;
        double t = SecondsSince(start);
        deadline += period;
        // At 60 frames a second the period is about 16.7 ms. A deadline missed by 10 ms stands, so
        // the following frames make up the delay; one missed by 20 ms is moved to now.
        if (deadline < t - period) deadline = t;  // fell behind: don't try to catch up
        // Counters at each fall into idle and at the end let a log reader time frames from outside.
        if (stillFrames == kStillFramesBeforeIdle) {
            // The test is for equality, so this is logged once per fall into idle and not on each
            // idle pass.
            Log::Debug("idle after {} frames, {} drawn", m_stats.frames, m_stats.drawn);
            if (Log::IsEnabled(Log::Level::Debug)) Log::Debug("{}", ResidentReport(*m_renderer));
        }
        // A run with a frame limit never idles here and keeps its normal pace.
        if (stillFrames >= kStillFramesBeforeIdle && m_config.frames < 0) {
            // Nothing moves: sleep until an event, the next scheduled call or the heartbeat.
            double wait = m_config.idleHeartbeat;
            const TimeState& ts = scene.time();
            // Dividing turns scaled seconds into real ones: a call due in 0.5 scaled seconds at
            // timeScale 4 is 0.125 s away, sooner than the default heartbeat of 0.25. At scale 0
            // the scaled clock stands still, so its calls can't shorten the wait.
            if (ts.timeScale > 0)
                wait = std::min(wait,
                                (sched.NextDue(Scheduler::Clock::Scaled) - ts.time) / ts.timeScale);
            wait =
                std::min(wait, sched.NextDue(Scheduler::Clock::Realtime) - ts.realtimeSinceStartup);
            // An overdue call gives a negative wait; one period is the least, so the loop doesn't
            // spin.
            wait = std::max(wait, period);
            ++m_stats.idleWaits;
            // Rounded up so the wait doesn't end a fraction of a millisecond before the call is
            // due.
            SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(wait * 1000.0)));
            // Only the pacing restarts. `last` keeps its value, so the next delta includes the
            // sleep, and the default heartbeat of 0.25 s fits under the cap of a third of a
            // second.
            deadline = SecondsSince(start);
        } else if (deadline > t) {
            std::this_thread::sleep_for(std::chrono::duration<double>(deadline - t));
        }
    }
    Log::Debug("loop ended after {} frames, {} drawn", m_stats.frames, m_stats.drawn);
    // Leaving the loop while in the background would otherwise keep the application and its audio
    // paused.
    SetBackground(false);
    return exitCode;
}

}  // namespace engine::sdl
