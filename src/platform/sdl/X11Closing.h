// Losing the X connection (the window manager destroyed the window, xkill, the server went away)
// ends the process inside Xlib, which would exit 1 with the last second of play unsaved.
#pragma once

namespace engine::sdl {

// On the x11 video driver: turns a lost connection into a normal quit (pending saves written,
// exit status 0). Elsewhere a no-op.
void HandleLostX11Connection();

}  // namespace engine::sdl
