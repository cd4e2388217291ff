// The game's window: the SDL run loop when the build has it, set up from the command line.
#pragma once

#include "Options.h"

#include <memory>
#include <string>

namespace engine {
class Scene;
}

namespace orvane_app {

class WindowBackend {
public:
    // Opens the window, sound and device services (made current for the scene about to be
    // built). Null with a message when there is no display or the build has no window backend.
    static std::unique_ptr<WindowBackend> Open(const Options& options, std::string& error);
    ~WindowBackend();

    // Runs the scene until the window closes (or --frames / --screenshot end it); exit code.
    int Run(engine::Scene& scene);
    // Builds the engine demo into an empty scene and runs it.
    int RunDemo(engine::Scene& scene);

private:
    WindowBackend();
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace orvane_app
