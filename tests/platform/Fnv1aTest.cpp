// The hashes' values are file keys and log fields, pinned here (the 32-bit one gives the
// published FNV-1a values; the 64-bit one starts from its own basis), and a hash carried on over
// pieces equals the one over them joined (the renderer hashes value by value).
#include "platform/Fnv1a.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>

namespace {

TEST(Fnv1aTest, KnownValues) {
    const struct {
        std::string_view text;
        std::uint64_t h64;
        std::uint32_t h32;
    } cases[] = {
        {"", 0x14650fb0739d0383ull, 0x811c9dc5u},
        {"a", 0x44bd8ad473cd9906ull, 0xe40c292cu},
        {"foobar", 0x88fad7c0a8ff07f2ull, 0xbf9cf968u},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(engine::Fnv1a64(c.text), c.h64);
        EXPECT_EQ(engine::Fnv1a32(c.text), c.h32);
    }
    EXPECT_EQ(engine::Fnv1a64("bar", 3, engine::Fnv1a64("foo")), engine::Fnv1a64("foobar"));
}

}  // namespace
