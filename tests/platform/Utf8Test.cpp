// UTF-8 as every text path reads it: malformed input becomes replacement characters, never a
// crash or a dropped byte run, and what decodes well encodes back unchanged.
#include "platform/Utf8.h"

#include <gtest/gtest.h>

namespace {

TEST(Utf8, DecodingReplacesMalformedBytesAndEncodingRoundTrips) {
    using engine::DecodeUtf8;
    EXPECT_EQ(DecodeUtf8("a\xC3\xA9\xE4\xB8\xAD"), U"a\u00E9\u4E2D");
    EXPECT_EQ(DecodeUtf8("\xFF"
                         "b"),
              U"\uFFFD"
              "b");                                                // invalid lead byte
    EXPECT_EQ(DecodeUtf8("\xE4\xB8"), U"\uFFFD\uFFFD");            // truncated sequence
    EXPECT_EQ(DecodeUtf8("\xC0\xAF"), U"\uFFFD\uFFFD");            // overlong '/'
    EXPECT_EQ(DecodeUtf8("\xED\xA0\x80"), U"\uFFFD\uFFFD\uFFFD");  // surrogate
    EXPECT_EQ(engine::EncodeUtf8(DecodeUtf8("نمستे 😀")), "نمستे 😀");
}

}  // namespace
