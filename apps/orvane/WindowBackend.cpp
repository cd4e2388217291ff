// Window backend glue: command-line options to the SDL app configuration.
#include "WindowBackend.h"

#include "platform/Scene.h"

#ifdef ORVANE_HAS_SDL
#include "platform/sdl/App.h"
#include "platform/sdl/DemoScene.h"
#include "platform/sdl/SpriteRasterCache.h"
#endif

namespace orvane_app {

#ifdef ORVANE_HAS_SDL
// Opens an SDL app from the command-line options and runs a scene in it, or refuses when the build
// has no SDL. Open is the only way to get a backend, so Run and RunDemo can count on an app being
// there. Without SDL, Open fails with a message and the run methods merely return 2.
struct WindowBackend::Impl {
    std::unique_ptr<engine::sdl::App> app;
};

WindowBackend::WindowBackend() : m_impl(std::make_unique<Impl>()) {}
// Defined here because unique_ptr can delete Impl only where the type is complete.
WindowBackend::~WindowBackend() = default;

std::unique_ptr<WindowBackend> WindowBackend::Open(const Options& options, std::string& error) {
    engine::sdl::AppConfig config;
    config.window.width = options.windowWidth;
    config.window.height = options.windowHeight;
    config.window.safeTop = options.safeTop;
    config.window.safeBottom = options.safeBottom;
    config.frames = options.frames;
    config.screenshotPath = options.screenshot;
    config.spriteCacheDir = engine::sdl::SpriteRasterCache::DefaultFolder();
    // The constructor is private, so make_unique cannot reach it.
    std::unique_ptr<WindowBackend> backend(new WindowBackend());
    backend->m_impl->app = engine::sdl::App::Create(config, error);
    if (!backend->m_impl->app) return nullptr;
    return backend;
}

int WindowBackend::Run(engine::Scene& scene) { return m_impl->app->Run(scene); }

int WindowBackend::RunDemo(engine::Scene& scene) {
    // Lives on this stack frame until the run loop returns.
    engine::sdl::DemoScene demo;
    engine::sdl::BuildDemoScene(scene, demo);
    return m_impl->app->Run(scene);
}
#else
struct WindowBackend::Impl {};

WindowBackend::WindowBackend() = default;
WindowBackend::~WindowBackend() = default;

std::unique_ptr<WindowBackend> WindowBackend::Open(const Options&, std::string& error) {
    error = "this build has no window backend; use --headless";
    return nullptr;
}

int WindowBackend::Run(engine::Scene&) { return 2; }
int WindowBackend::RunDemo(engine::Scene&) { return 2; }
#endif

}  // namespace orvane_app
