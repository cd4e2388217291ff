// Hand-made unscaled blits and blended fills with SDL's sums, eight pixels at a time where AVX2
// is there, else four with SSE2.
#include "platform/sdl/SoftBlit.h"

#include "platform/sdl/SoftwareRenderer.h"

#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
// Blends, copies and fills rows of 32-bit pixels with integer sums, in groups of eight or four
// where the processor allows it. SoftBlit clips a picture to the target and passes each visible
// row to BlendRow or CopyRow, while SoftFillRow takes a single row that its caller has already
// clipped. For blends and fills the AVX2 helper goes first and returns how many pixels it
// finished, the SSE2 loop carries on from there, and a scalar loop does the rest. TextureOfSurface
// and SoftPixels belong together: the first makes streaming ARGB8888 textures under the software
// renderer, and the second accepts just that kind and returns their pixel memory.
#define ORVANE_SOFTBLIT_AVX2 1
#endif

namespace engine::sdl {

namespace {

// SDL's blend of one pixel: each colour byte is s * a / 256 + d * (255 - a) / 256, both
// truncated, and the alpha byte 255 * a / 256 + d * (255 - a) / 256; a fully opaque source is
// copied and a fully clear one skipped.
Uint32 BlendPixel(Uint32 s, Uint32 d) {
    const Uint32 a = s >> 24;
    // Both ends need their own exit because the sums would not reproduce them: d * 255 >> 8 is d -
    // 1 for every nonzero d, so a clear source would darken the target by one, and an opaque
    // source would lose one the same way.
    if (a == 0) return d;
    if (a == 255) return s;
    Uint32 o = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const Uint32 own = shift == 24 ? 255 : (s >> shift) & 0xFF;
        // Red 0x80FF0000 over opaque blue 0xFF0000FF gives 0xFD7F007E: red 255 * 128 >> 8 = 127,
        // blue 255 * 127 >> 8 = 126, alpha 127 + 126 = 253. The two terms add up to at most 254,
        // so no byte carries into its neighbour.
        o |= ((own * a >> 8) + (((d >> shift) & 0xFF) * (255 - a) >> 8)) << shift;
    }
    return o;
}

#if defined(ORVANE_SOFTBLIT_AVX2)
// Eight pixels at a time where the processor has AVX2 (the same sums as below; unpacking and
// packing stay within each half, so the pixels keep their places).
__attribute__((target("avx2"))) int BlendRowAvx2(const Uint32* src, Uint32* dst, int n) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i full = _mm256_set1_epi32(255);
    const __m256i lanes = _mm256_set1_epi16(0xFF);
    const __m256i alphaLanes =
        _mm256_set_epi16(0xFF, 0, 0, 0, 0xFF, 0, 0, 0, 0xFF, 0, 0, 0, 0xFF, 0, 0, 0);
    int x = 0;
    // Only whole groups of eight are done; the returned count is where the caller has to continue.
    for (; x + 8 <= n; x += 8) {
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + x));
        const __m256i a = _mm256_srli_epi32(s, 24);
        const __m256i opaque = _mm256_cmpeq_epi32(a, full);
        const __m256i clear = _mm256_cmpeq_epi32(a, zero);
        // With all eight pixels clear the target already holds the result, so it is neither read
        // nor written.
        if (_mm256_movemask_epi8(clear) == -1) continue;
        if (_mm256_movemask_epi8(opaque) == -1) {
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + x), s);
            continue;
        }
        const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + x));
        // Alpha 0x80 becomes 0x00800080 here, and unpacking that against itself fills all four
        // 16-bit lanes of the pixel with its alpha.
        const __m256i a2 = _mm256_or_si256(a, _mm256_slli_epi32(a, 16));
        const __m256i aLo = _mm256_unpacklo_epi32(a2, a2), aHi = _mm256_unpackhi_epi32(a2, a2);
        // For a value of 0 to 255, XOR with 0xFF is the same as 255 minus it: 0x80 becomes 0x7F,
        // which is 127.
        const __m256i iLo = _mm256_xor_si256(aLo, lanes), iHi = _mm256_xor_si256(aHi, lanes);
        const __m256i lo = _mm256_add_epi16(
            _mm256_srli_epi16(
                _mm256_mullo_epi16(_mm256_or_si256(_mm256_unpacklo_epi8(s, zero), alphaLanes), aLo), 8),
            _mm256_srli_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(d, zero), iLo), 8));
        const __m256i hi = _mm256_add_epi16(
            _mm256_srli_epi16(
                _mm256_mullo_epi16(_mm256_or_si256(_mm256_unpackhi_epi8(s, zero), alphaLanes), aHi), 8),
            _mm256_srli_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(d, zero), iHi), 8));
        __m256i out = _mm256_packus_epi16(lo, hi);
        // In a mixed group the opaque pixels are taken from the source and the clear ones from the
        // target, since the sums would leave both one too low, as in BlendPixel.
        out = _mm256_or_si256(_mm256_andnot_si256(_mm256_or_si256(opaque, clear), out),
                              _mm256_or_si256(_mm256_and_si256(opaque, s), _mm256_and_si256(clear, d)));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + x), out);
    }
    return x;
}

// Asked once, during static initialisation. The AVX2 helpers are compiled for that instruction set
// whatever the rest of the build targets, so they may be called only behind this check; elsewhere
// they could stop the program with an illegal instruction.
const bool kHasAvx2 = __builtin_cpu_supports("avx2");
#endif

// Each stage starts at the x the one before it reached: a row of 15 pixels is 8 by AVX2, 4 by SSE2
// and 3 by BlendPixel. All three must keep identical sums, or the colours would shift with a
// pixel's position in the row. The loads and stores are unaligned ones, so a row may start at any
// pixel.
void BlendRow(const Uint32* src, Uint32* dst, int n) {
    int x = 0;
#if defined(ORVANE_SOFTBLIT_AVX2)
    if (kHasAvx2) x = BlendRowAvx2(src, dst, n);
#endif
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i full = _mm_set1_epi32(255);
    const __m128i lanes = _mm_set1_epi16(0xFF);
    const __m128i alphaLanes = _mm_set_epi16(0xFF, 0, 0, 0, 0xFF, 0, 0, 0);
    for (; x + 4 <= n; x += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + x));
        const __m128i a = _mm_srli_epi32(s, 24);
        const __m128i opaque = _mm_cmpeq_epi32(a, full);
        const __m128i clear = _mm_cmpeq_epi32(a, zero);
        if (_mm_movemask_epi8(clear) == 0xFFFF) continue;
        if (_mm_movemask_epi8(opaque) == 0xFFFF) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + x), s);
            continue;
        }
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + x));
        // The alpha in each 16-bit lane of its pixel's four bytes; 255 - alpha for the target.
        const __m128i a2 = _mm_or_si128(a, _mm_slli_epi32(a, 16));
        const __m128i aLo = _mm_unpacklo_epi32(a2, a2), aHi = _mm_unpackhi_epi32(a2, a2);
        const __m128i iLo = _mm_xor_si128(aLo, lanes), iHi = _mm_xor_si128(aHi, lanes);
        // The source's alpha byte counts as 255. Products stay under 65536: the unsigned low
        // half is exact.
        const __m128i lo = _mm_add_epi16(
            _mm_srli_epi16(_mm_mullo_epi16(_mm_or_si128(_mm_unpacklo_epi8(s, zero), alphaLanes), aLo), 8),
            _mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), iLo), 8));
        const __m128i hi = _mm_add_epi16(
            _mm_srli_epi16(_mm_mullo_epi16(_mm_or_si128(_mm_unpackhi_epi8(s, zero), alphaLanes), aHi), 8),
            _mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), iHi), 8));
        __m128i out = _mm_packus_epi16(lo, hi);
        // Picks by pixel: source where opaque, target where clear, the blended sum elsewhere.
        out = _mm_or_si128(_mm_andnot_si128(_mm_or_si128(opaque, clear), out),
                           _mm_or_si128(_mm_and_si128(opaque, s), _mm_and_si128(clear, d)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + x), out);
    }
#endif
    for (; x < n; ++x) dst[x] = BlendPixel(src[x], dst[x]);
}

// With keepAlpha the row is copied as it is, and the two rows must not overlap because memcpy does
// not allow it. Otherwise the top byte is cleared, for a target without alpha.
void CopyRow(const Uint32* src, Uint32* dst, int n, bool keepAlpha) {
    if (keepAlpha) {
        std::memcpy(dst, src, static_cast<std::size_t>(n) * 4);
        return;
    }
    int x = 0;
#if defined(__SSE2__)
    const __m128i rgb = _mm_set1_epi32(0x00FFFFFF);
    for (; x + 4 <= n; x += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + x));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + x), _mm_and_si128(s, rgb));
    }
#endif
    for (; x < n; ++x) dst[x] = src[x] & 0x00FFFFFFu;
}

#if defined(ORVANE_SOFTBLIT_AVX2)
__attribute__((target("avx2"))) int FillRowAvx2(Uint32* row, int n, unsigned inva, Uint32 add,
                                                Uint32 keep) {
    const __m256i k = _mm256_set1_epi16(static_cast<short>(inva));
    // The multiply-high below keeps the top 16 bits of the product and the shift by 7 makes it 23
    // in all. For byte 200 and inva 127, v is 25400, the high half is 12749, and 12749 >> 7 = 99,
    // which is 25400 / 255 rounded down.
    const __m256i by255 = _mm256_set1_epi16(static_cast<short>(0x8081));
    const __m256i addV = _mm256_set1_epi32(static_cast<int>(add));
    const __m256i keepV = _mm256_set1_epi32(static_cast<int>(keep));
    const __m256i zero = _mm256_setzero_si256();
    int x = 0;
    for (; x + 8 <= n; x += 8) {
        const __m256i p = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + x));
        __m256i lo = _mm256_unpacklo_epi8(p, zero), hi = _mm256_unpackhi_epi8(p, zero);
        lo = _mm256_srli_epi16(_mm256_mulhi_epu16(_mm256_mullo_epi16(lo, k), by255), 7);
        hi = _mm256_srli_epi16(_mm256_mulhi_epu16(_mm256_mullo_epi16(hi, k), by255), 7);
        const __m256i blended = _mm256_add_epi8(_mm256_packus_epi16(lo, hi), addV);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(row + x), _mm256_and_si256(blended, keepV));
    }
    return x;
}
#endif

}  // namespace

// Each byte of `add` must be at most 255 - inva, which a colour premultiplied by its alpha meets.
// Then no sum passes 255; beyond that the vector loops would wrap within the byte while the scalar
// loop would carry into the next one. With inva 127, a byte of 200 and an add of 128 give 99 + 128
// = 227.
void SoftFillRow(Uint32* row, int n, unsigned inva, Uint32 add, Uint32 keep) {
    int x = 0;
#if defined(ORVANE_SOFTBLIT_AVX2)
    if (kHasAvx2) x = FillRowAvx2(row, n, inva, add, keep);
#endif
#if defined(__SSE2__)
    // Four pixels at a time: v / 255 for v up to 255 * 255 is (v * 0x8081) >> 23.
    const __m128i k = _mm_set1_epi16(static_cast<short>(inva));
    const __m128i by255 = _mm_set1_epi16(static_cast<short>(0x8081));
    const __m128i addV = _mm_set1_epi32(static_cast<int>(add));
    const __m128i keepV = _mm_set1_epi32(static_cast<int>(keep));
    const __m128i zero = _mm_setzero_si128();
    for (; x + 4 <= n; x += 4) {
        const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
        __m128i lo = _mm_unpacklo_epi8(p, zero), hi = _mm_unpackhi_epi8(p, zero);
        lo = _mm_srli_epi16(_mm_mulhi_epu16(_mm_mullo_epi16(lo, k), by255), 7);
        hi = _mm_srli_epi16(_mm_mulhi_epu16(_mm_mullo_epi16(hi, k), by255), 7);
        const __m128i blended = _mm_add_epi8(_mm_packus_epi16(lo, hi), addV);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), _mm_and_si128(blended, keepV));
    }
#endif
    for (; x < n; ++x) {
        const Uint32 p = row[x];
        Uint32 o = 0;
        for (int shift = 0; shift < 32; shift += 8)
            o |= (inva * ((p >> shift) & 0xFF) / 255 + ((add >> shift) & 0xFF)) << shift;
        row[x] = o & keep;
    }
}

// Positions stay in target coordinates until the pointers are formed. A picture 10 wide at x = -3
// is cut to out.x = 0 and out.w = 7, so reading starts at source column 0 - (-3) = 3.
void SoftBlit(const SoftPicture& src, SDL_Surface& dst, int x, int y, const SDL_Rect& clip,
              bool blend) {
    const SDL_Rect at{x, y, src.width, src.height};
    const SDL_Rect bounds{0, 0, dst.w, dst.h};
    SDL_Rect inside, out;
    // An empty overlap, including a picture of zero width or height, ends here before any pixel is
    // touched.
    if (!SDL_IntersectRect(&at, &clip, &inside) || !SDL_IntersectRect(&inside, &bounds, &out))
        return;
    const bool keepAlpha = dst.format->Amask != 0;
    if (!src.pixels) return;
    for (int row = out.y; row < out.y + out.h; ++row) {
        // Pitches count bytes, so the row offset is added to a byte pointer before the cast; the
        // column offset after it counts pixels.
        const auto* s = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(src.pixels) +
                                                        (row - y) * src.pitch) +
                        (out.x - x);
        auto* d = reinterpret_cast<Uint32*>(static_cast<Uint8*>(dst.pixels) + row * dst.pitch) +
                  out.x;
        if (blend)
            BlendRow(s, d, out.w);
        else
            CopyRow(s, d, out.w, keepAlpha);
    }
}

// The streaming texture is made by hand because SDL_CreateTextureFromSurface makes static ones,
// which SoftPixels refuses. Other renderers, other pixel formats and any failure fall back to
// SDL's call, so a caller still gets a texture when that succeeds.
SDL_Texture* TextureOfSurface(SDL_Renderer* renderer, SDL_Surface* surface) {
    if (!IsSoftwareRenderer(renderer) || !surface->format ||
        surface->format->format != SDL_PIXELFORMAT_ARGB8888)
        return SDL_CreateTextureFromSurface(renderer, surface);
    SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                       SDL_TEXTUREACCESS_STREAMING, surface->w, surface->h);
    if (!t) return SDL_CreateTextureFromSurface(renderer, surface);
    if (SDL_UpdateTexture(t, nullptr, surface->pixels, surface->pitch) != 0) {
        SDL_DestroyTexture(t);
        return SDL_CreateTextureFromSurface(renderer, surface);
    }
    return t;
}

// `out` is written only on success.
bool SoftPixels(SDL_Texture* texture, SoftPicture& out) {
    Uint32 format = 0;
    int access = 0, w = 0, h = 0;
    if (!texture || SDL_QueryTexture(texture, &format, &access, &w, &h) != 0 ||
        access != SDL_TEXTUREACCESS_STREAMING || format != SDL_PIXELFORMAT_ARGB8888)
        return false;
    // The software renderer's lock hands out the texture's own surface rows (other renderers
    // give a write-only buffer, so only textures of the software renderer come here).
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) return false;
    // The pointer is used after the unlock, so it is good only while the texture exists.
    SDL_UnlockTexture(texture);
    out = {pixels, pitch, w, h};
    return true;
}

}  // namespace engine::sdl
