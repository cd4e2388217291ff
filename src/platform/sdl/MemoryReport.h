// The resident size of the process by part, for the log at -v: where the megabytes are.
#pragma once

#include <string>

namespace engine::sdl {

class Renderer;

// One line: resident total; heap and other private memory, the program, shared libraries,
// shared memory with the X server; and the renderer's own pixel caches (sprite textures, texts,
// scaled copies), which live in the heap. Linux reads /proc/self/smaps; elsewhere only the
// renderer's parts are known.
std::string ResidentReport(Renderer& renderer);

}  // namespace engine::sdl
