// SDL_image through SDL_LoadObject: its functions are looked up once, at the first decode.
#include "platform/sdl/ImageLibrary.h"

#include "platform/sdl/LoadedLibrary.h"

#include <SDL.h>
#include <SDL_image.h>

namespace engine::sdl::ImageLibrary {

namespace {

// Calls SDL_image through a table of function pointers instead of linking to it. Each pointer
// takes its type from SDL_image's own header, so the compiler still checks the arguments. Image
// calls pass through Ready(), which runs Load() and lets the call go on only once the table is
// filled.
struct Functions {
    decltype(&IMG_Init) Init = nullptr;
    decltype(&IMG_Quit) Quit = nullptr;
    decltype(&IMG_LoadTyped_RW) LoadTyped_RW = nullptr;
    decltype(&IMG_LoadSizedSVG_RW) LoadSizedSVG_RW = nullptr;
    decltype(&IMG_Load) Load = nullptr;
    decltype(&IMG_SavePNG) SavePNG = nullptr;
};

// Assigned whole after the last lookup succeeds, so a partly filled table is never seen here.
Functions g_img;
bool g_loaded = false;

bool Ready() {
    if (Load().empty()) return true;
    // Set again on each call, since other SDL calls may have replaced the error since the first
    // attempt.
    SDL_SetError("SDL_image is not available: %s", Load().c_str());
    return false;
}

}  // namespace

// A failure is kept like a success: later calls return the same text and do not try again.
const std::string& Load() {
    // Once per process: the library stays loaded to the end.
    static const std::string error = [] {
        void* library = SDL_LoadObject("libSDL2_image-2.0.so.0");
        if (!library) return std::string(SDL_GetError());
        Functions f;
        // The chain stops at the first missing function, so SDL's error is about that one.
        const bool ok = LoadFunction(library, "IMG_Init", f.Init) &&
                        LoadFunction(library, "IMG_Quit", f.Quit) &&
                        LoadFunction(library, "IMG_LoadTyped_RW", f.LoadTyped_RW) &&
                        LoadFunction(library, "IMG_LoadSizedSVG_RW", f.LoadSizedSVG_RW) &&
                        LoadFunction(library, "IMG_Load", f.Load) &&
                        LoadFunction(library, "IMG_SavePNG", f.SavePNG);
        if (!ok) return std::string(SDL_GetError());
        g_img = f;
        g_img.Init(IMG_INIT_PNG);
        g_loaded = true;
        return std::string();
    }();
    return error;
}

SDL_Surface* LoadTypedRW(SDL_RWops* source, const char* type) {
    // The 0 tells SDL_image not to close the source.
    return Ready() ? g_img.LoadTyped_RW(source, 0, type) : nullptr;
}

SDL_Surface* LoadSizedSvgRW(SDL_RWops* source, int width, int height) {
    return Ready() ? g_img.LoadSizedSVG_RW(source, width, height) : nullptr;
}

SDL_Surface* LoadFile(const std::string& path) {
    return Ready() ? g_img.Load(path.c_str()) : nullptr;
}

bool SavePng(SDL_Surface* surface, const std::string& path) {
    return Ready() && g_img.SavePNG(surface, path.c_str()) == 0;
}

void Quit() {
    // Tests the flag, not Ready(), which would load the library just to shut it down.
    if (g_loaded) g_img.Quit();
}

}  // namespace engine::sdl::ImageLibrary
