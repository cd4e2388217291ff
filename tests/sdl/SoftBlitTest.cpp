// The hand-made blit must give SDL's software blit's bytes exactly (alpha byte included): the
// partial redraw and the screenshots compare pixels with frames SDL drew itself.
#include "platform/sdl/SoftBlit.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>

namespace {

// A surface in memory with a software renderer drawing into it. The tests make two with the same
// format and size: SDL draws into one, the hand-made code writes the other's pixels directly.
struct Target {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    explicit Target(Uint32 format, int w, int h) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format);
        renderer = SDL_CreateSoftwareRenderer(surface);
    }
    ~Target() {
        // The renderer draws into the surface, so it has to go first.
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
};

// Source pixels of every kind the blend treats apart: clear, opaque and half-transparent,
// in runs (whole groups of four alike) and mixed.
void FillSource(SDL_Surface& s, std::mt19937& rng) {
    auto* p = static_cast<Uint32*>(s.pixels);
    // Kinds 0, 1 and 2 give the whole picture one sort of alpha: clear, opaque or random. Kind 3
    // picks the sort anew for each pixel, which mixes them within a group of four.
    const int kind = static_cast<int>(rng() % 4);
    for (int i = 0; i < s.w * s.h; ++i) {
        Uint32 v = rng();
        const int k = kind == 3 ? static_cast<int>(rng() % 3) : kind;
        // Clear pixels keep their random colour bits, so a blend that let colour through at alpha
        // 0 would show up.
        if (k == 0) v &= 0x00FFFFFF;
        if (k == 1) v |= 0xFF000000;
        p[i] = v;
    }
}

TEST(SoftBlit, GivesTheBytesOfSdlsOwnBlit) {
    SDL_SetMainReady();
    constexpr int kW = 61, kH = 45, kSrcW = 23, kSrcH = 17;  // odd widths: the tail pixels too
    // The fixed seed repeats the same pictures and positions on each run, so the round named in a
    // failure can be found again.
    std::mt19937 rng(11);
    for (Uint32 format : {SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_ARGB8888}) {
        Target sdl(format, kW, kH), mine(format, kW, kH);
        ASSERT_TRUE(sdl.renderer && mine.surface);
        SDL_Texture* texture = SDL_CreateTexture(sdl.renderer, SDL_PIXELFORMAT_ARGB8888,
                                                 SDL_TEXTUREACCESS_TARGET, kSrcW, kSrcH);
        SDL_Surface* src =
            SDL_CreateRGBSurfaceWithFormat(0, kSrcW, kSrcH, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_TRUE(texture && src);
        for (bool blend : {true, false}) {
            for (int round = 0; round < 120; ++round) {
                FillSource(*src, rng);
                SDL_UpdateTexture(texture, nullptr, src->pixels, src->pitch);
                auto* d = static_cast<Uint32*>(sdl.surface->pixels);
                // The destination starts as random bytes, including the top byte that RGB888 does
                // not use, and both surfaces get the same ones. Any difference afterwards comes
                // from the blits.
                for (int i = 0; i < kW * kH; ++i) d[i] = rng();
                std::memcpy(mine.surface->pixels, sdl.surface->pixels,
                            static_cast<std::size_t>(sdl.surface->pitch) * kH);
                // Partly off the target and cut by a clip rectangle, as commands are.
                const int x = static_cast<int>(rng() % (kW + kSrcW)) - kSrcW;
                const int y = static_cast<int>(rng() % (kH + kSrcH)) - kSrcH;
                // The clip is at least one pixel in size but may reach past the target, for
                // example from 60 with width 61, so the blit must cut to the surface as well.
                const SDL_Rect clip{static_cast<int>(rng() % kW), static_cast<int>(rng() % kH),
                                    static_cast<int>(rng() % kW) + 1,
                                    static_cast<int>(rng() % kH) + 1};
                SDL_SetTextureBlendMode(texture, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
                SDL_RenderSetClipRect(sdl.renderer, &clip);
                const SDL_Rect to{x, y, kSrcW, kSrcH};
                SDL_RenderCopy(sdl.renderer, texture, nullptr, &to);
                // SDL may queue drawing commands; without the flush the comparison could read
                // pixels not yet drawn.
                SDL_RenderFlush(sdl.renderer);
                engine::sdl::SoftBlit(*src, *mine.surface, x, y, clip, blend);
                // The whole surface is compared, not just the picture's area, so a write outside
                // the clip fails too.
                ASSERT_EQ(std::memcmp(mine.surface->pixels, sdl.surface->pixels,
                                      static_cast<std::size_t>(sdl.surface->pitch) * kH),
                          0)
                    << "format " << SDL_GetPixelFormatName(format) << (blend ? " blended" : " copied")
                    << " at " << x << "," << y << " round " << round;
            }
        }
        SDL_FreeSurface(src);
        SDL_DestroyTexture(texture);
    }
}

// A half-transparent plain colour (a popup's dimming) filled by hand, against SDL's blended fill.
TEST(SoftBlit, FillsRowsAsSdlsBlendedFill) {
    SDL_SetMainReady();
    // 29 is 3 * 8 + 4 + 1, so one row passes through each of the three group sizes.
    constexpr int kW = 29, kH = 7;  // 29: eight, four and single pixels per row
    std::mt19937 rng(5);
    for (Uint32 format : {SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_ARGB8888}) {
        Target sdl(format, kW, kH), mine(format, kW, kH);
        ASSERT_TRUE(sdl.renderer && mine.surface);
        const bool alpha = sdl.surface->format->Amask != 0;
        SDL_SetRenderDrawBlendMode(sdl.renderer, SDL_BLENDMODE_BLEND);
        for (int round = 0; round < 200; ++round) {
            auto* d = static_cast<Uint32*>(sdl.surface->pixels);
            for (int i = 0; i < kW * kH; ++i) d[i] = rng();
            std::memcpy(mine.surface->pixels, sdl.surface->pixels,
                        static_cast<std::size_t>(sdl.surface->pitch) * kH);
            // Alpha stays between 0 and 254, so the factor 255 - a passed below is at least 1.
            const unsigned r = rng() % 256, g = rng() % 256, b = rng() % 256, a = rng() % 255;
            SDL_SetRenderDrawColor(sdl.renderer, r, g, b, a);
            SDL_RenderFillRect(sdl.renderer, nullptr);
            SDL_RenderFlush(sdl.renderer);
            // The colour's own share of the blend is worked out once for the whole fill, each
            // channel times alpha over 255, rounded down: 200 at alpha 128 gives 25600 / 255 =
            // 100. The top byte is filled only for a format that has alpha.
            const Uint32 add = (alpha ? a << 24 : 0u) | ((r * a / 255) << 16) |
                               ((g * a / 255) << 8) | (b * a / 255);
            // Rows are found through the pitch, and the mask includes the top byte only when the
            // format stores alpha there.
            for (int y = 0; y < kH; ++y)
                engine::sdl::SoftFillRow(
                    reinterpret_cast<Uint32*>(static_cast<Uint8*>(mine.surface->pixels) +
                                              y * mine.surface->pitch),
                    kW, 255 - a, add, alpha ? 0xFFFFFFFFu : 0x00FFFFFFu);
            ASSERT_EQ(std::memcmp(mine.surface->pixels, sdl.surface->pixels,
                                  static_cast<std::size_t>(sdl.surface->pitch) * kH),
                      0)
                << SDL_GetPixelFormatName(format) << " colour " << r << "," << g << "," << b
                << " alpha " << a;
        }
    }
}

// The hand-made blits read a texture's pixels back: the software renderer's textures made for
// it must hand out their own rows, and any other texture none.
TEST(SoftBlit, ReadsTheTexturesItMadeAndNoOther) {
    SDL_SetMainReady();
    Target target(SDL_PIXELFORMAT_RGB888, 8, 8);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 5, 3, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_TRUE(target.renderer && s);
    auto* p = static_cast<Uint32*>(s->pixels);
    // Steps of 77 make every pixel different, so a shifted or swapped row cannot pass as the right
    // one.
    for (int i = 0; i < s->pitch / 4 * s->h; ++i) p[i] = 0x80000000u + static_cast<Uint32>(i) * 77;
    SDL_Texture* made = engine::sdl::TextureOfSurface(target.renderer, s);
    // Same pixels and same renderer, but made by SDL's own call: SoftPixels has to tell the two
    // textures apart by how they were made.
    SDL_Texture* plain = SDL_CreateTextureFromSurface(target.renderer, s);
    engine::sdl::SoftPicture picture;
    ASSERT_TRUE(engine::sdl::SoftPixels(made, picture));
    ASSERT_EQ(picture.width, 5);
    ASSERT_EQ(picture.height, 3);
    // Compared row by row, 20 bytes each, because the texture's pitch need not equal the
    // surface's.
    for (int y = 0; y < 3; ++y)
        EXPECT_EQ(std::memcmp(static_cast<const Uint8*>(picture.pixels) + y * picture.pitch,
                              static_cast<const Uint8*>(s->pixels) + y * s->pitch, 5 * 4),
                  0)
            << "row " << y;
    EXPECT_FALSE(engine::sdl::SoftPixels(plain, picture));
    EXPECT_FALSE(engine::sdl::SoftPixels(nullptr, picture));
    SDL_DestroyTexture(made);
    SDL_DestroyTexture(plain);
    SDL_FreeSurface(s);
}

}  // namespace
