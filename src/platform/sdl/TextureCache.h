// Sprite textures loaded from PNG or SVG by content path, with grayscale variants and a
// placeholder.
#pragma once

#include <cstddef>
#include <string>
#include <vector>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace engine {
class Sprite;
}

namespace engine::sdl {

class TextureCache {
public:
    // A smaller copy of a texture: each level halves the one before with a box filter, so a
    // sprite drawn at a fraction of its size samples one that is at most twice as large.
    struct MipLevel {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
    };
    struct Entry {
        SDL_Texture* texture = nullptr;
        std::vector<MipLevel> mips;   // level 1 (half size) and down, while larger than 8 pixels
        SDL_Texture* gray = nullptr;  // made on first grayscale use
        int width = 0;                // texture pixels
        int height = 0;
        bool placeholder = false;  // the file was missing or broken
        std::string file;          // full path, for the grayscale variant
    };

    explicit TextureCache(SDL_Renderer* renderer);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The texture of a sprite, loaded on first use (one texture per sprite path). A missing or
    // broken file gives the placeholder and one warning, never a failure.
    Entry& Get(const Sprite& sprite);
    // The grayscale variant of an entry (the entry's own texture if it cannot be made).
    SDL_Texture* Grayscale(Entry& entry);

    // Shared textures: a 1x1 white pixel (plain rectangles), a soft round dot (particles) and
    // the magenta checkerboard of missing sprites.
    SDL_Texture* white() const { return m_white; }
    SDL_Texture* dot() const { return m_dot; }
    const Entry& placeholder() const { return m_placeholder; }

    std::size_t size() const { return m_entries.size(); }
    void Clear();

private:
    Entry Load(const Sprite& sprite);
    SDL_Surface* ReadSurface(const std::string& file, int width, int height, std::string& error);

    SDL_Renderer* m_renderer;
    std::unordered_map<std::string, Entry> m_entries;
    SDL_Texture* m_white = nullptr;
    SDL_Texture* m_dot = nullptr;
    Entry m_placeholder;
};

// Turns an ARGB8888 surface grey in place (luma weights), keeping alpha.
void MakeGrayscale(SDL_Surface* argb);

}  // namespace engine::sdl
