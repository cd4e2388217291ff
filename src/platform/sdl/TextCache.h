// One rasterised texture per Text component, remade only when its text, style or size changes.
#pragma once

#include "platform/Math.h"

#include <cstdint>
#include <memory>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {
class Object;
class Text;
}  // namespace engine

namespace engine::sdl {

class TextRasterizer;

class TextCache {
public:
    struct Raster {
        SDL_Texture* texture = nullptr;  // null: nothing to draw (empty text)
        int width = 0;                   // pixels
        int height = 0;
        std::uint64_t serial = 0;  // changes whenever the texture is remade
    };

    TextCache(SDL_Renderer* renderer, TextRasterizer& rasterizer);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // The raster of a text drawn at `scale` pixels per canvas unit in a rectangle of `rectSize`
    // canvas units.
    const Raster& Get(const Text& text, float scale, Vector2 rectSize, std::uint64_t frame);
    // Frees the textures of texts destroyed, and of the least recently drawn past the budget.
    void Collect(std::uint64_t frame);

    std::size_t size() const { return m_entries.size(); }
    std::uint64_t rasterizations() const { return m_rasterizations; }
    std::size_t bytes() const { return m_bytes; }
    // Pixel bytes of text kept; past it the least recently drawn texts are freed at Collect
    // (never those of the current frame), and made again when drawn again.
    std::size_t budget = 8u << 20;

private:
    struct Entry {
        std::shared_ptr<Object*> token;  // identifies the component (null once it is destroyed)
        std::uint32_t version = 0;
        int pixelSize = 0, wrapWidth = 0, maxHeight = 0;
        std::uint64_t lastUsed = 0;
        Raster raster;
    };

    SDL_Renderer* m_renderer;
    TextRasterizer& m_rasterizer;
    std::unordered_map<const Text*, Entry> m_entries;
    std::uint64_t m_serial = 0;
    std::uint64_t m_rasterizations = 0;
    std::size_t m_bytes = 0;
    static constexpr std::uint64_t kSweepFrames = 30;
    std::uint64_t m_nextSweep = 0;
};

}  // namespace engine::sdl
