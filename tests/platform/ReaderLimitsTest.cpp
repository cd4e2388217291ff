// Limits of the XML and sprite header readers: nesting, claimed image sizes, and the plain SVG
// form the rasteriser is given.
#include "platform/SpriteHeader.h"
#include "platform/SvgCanonical.h"
#include "platform/Xml.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

TEST(XmlLimits, DeepNestingIsAnErrorWithItsLine) {
    std::string deep = "<resources>\n";
    for (int i = 0; i < 100000; ++i) deep += "<a>";
    for (int i = 0; i < 100000; ++i) deep += "</a>";
    deep += "</resources>";
    const auto r = engine::ParseXml(deep, "lang/Deep.xml");
    ASSERT_FALSE(r);
    EXPECT_NE(r.error.find("lang/Deep.xml:2: elements nested deeper than"), std::string::npos)
        << r.error;
    EXPECT_TRUE(engine::ParseXml("<r><a><b><c/></b></a></r>", "ok.xml"));
}

std::string PngHeader(std::uint32_t w, std::uint32_t h) {
    std::string bytes = "\x89PNG\r\n\x1a\n";
    bytes += std::string("\0\0\0\x0d", 4) + "IHDR";
    for (std::uint32_t v : {w, h})
        for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>((v >> shift) & 0xff);
    // The rest of IHDR, its CRC (not checked by the header reader) and the closing IEND chunk.
    return bytes + std::string(5 + 4, '\0') + std::string("\0\0\0\0IEND\0\0\0\0", 12);
}

TEST(SpriteHeader, SizesBeyondTheLimitsAreRefusedBeforeDecoding) {
    struct Case {
        const char* name;
        std::string bytes;
        bool svg;
        bool accepted;
    } cases[] = {
        {"png in range", PngHeader(64, 32), false, true},
        {"png too wide", PngHeader(60000, 1), false, false},
        {"png too many pixels", PngHeader(4096, 4097), false, false},
        {"png zero", PngHeader(0, 10), false, false},
        // A chunk longer than the file, or no IEND: the decoder would read on through it.
        {"png chunk beyond the file", PngHeader(64, 64).insert(33, std::string("\x40\0\0\0IDAT", 8)), false, false},
        {"png without IEND", PngHeader(64, 64).substr(0, 33), false, false},
        {"svg in range", R"(<svg width="40" height="20"/>)", true, true},
        {"svg viewBox", R"(<svg viewBox="0 0 64 48"></svg>)", true, true},
        {"svg huge", R"(<svg width="1e30" height="1e30"/>)", true, false},
        {"svg infinite", R"(<svg width="inf" height="inf"/>)", true, false},
        {"svg viewBox huge", R"(<svg viewBox="0 0 100000 100000"/>)", true, false},
        {"svg not well-formed", R"(<svg width="10" height="10">)", true, false},
        {"svg no size", R"(<svg xmlns="http://www.w3.org/2000/svg"/>)", true, false},
        // What the decoder sees must agree: a size inside a quoted value, after a NUL byte,
        // replaced by a nested <svg>, or scaled by a font size is no size; a value the
        // decoder's tag scanner would end early is refused.
        {"svg size inside a value", R"(<svg xmlns="a width='9' height='9'"/>)", true, false},
        {"svg size after NUL", std::string("<svg\0 width=\"9\" height=\"9\"/>", 29), true, false},
        {"svg nested", R"(<svg width="9" height="9"><svg width="0" height="0"/></svg>)", true, false},
        {"svg width twice", R"(<svg width="9" width="0" height="9"/>)", true, false},
        {"svg '>' in a value", R"(<svg xmlns="a->b" width="9" height="9"/>)", true, false},
        // A comment the decoder would read as a tag is left out of what it is given.
        {"svg inside a comment", R"(<svg width="9" height="9"><!-- > <svg width="0"> --></svg>)", true, true},
        {"svg units", R"(<svg width="9px" height="2.5e1mm"/>)", true, true},
        {"svg signed or spaced", R"(<svg width=" 9" height="+9"/>)", true, false},
        {"svg font units", R"(<svg width="9em" height="9" font-size="0"/>)", true, false},
        {"svg hex viewBox", R"(<svg viewBox="0x1 0 9 9"/>)", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int w = 0, h = 0;
        const bool ok = c.svg ? engine::ReadSvgSize(c.bytes, w, h) && engine::CanonicalSvg(c.bytes)
                              : engine::ReadPngSize(c.bytes, w, h) && engine::PngChunksWithinFile(c.bytes);
        EXPECT_EQ(ok, c.accepted);
        if (ok) {
            EXPECT_TRUE(engine::SpriteSizeAllowed(w, h));
        }
    }
    EXPECT_EQ(engine::SpriteFormatOfPath("themes/Default/b1.PNG"), engine::SpriteFormat::Png);
    EXPECT_EQ(engine::SpriteFormatOfPath("themes/Default/b1.gif"), engine::SpriteFormat::Unknown);
}

// The rasteriser gets the tree written back plainly; gradients keep only their stops and get
// at least two (its colour table of a one-stop gradient reads past the stop).
TEST(SvgCanonical, TheRasteriserGetsOnlyWhatTheReaderSaw) {
    struct Case {
        const char* name;
        const char* in;
        const char* out;
    } cases[] = {
        {"declaration, comment and entities go",
         "<?xml version=\"1.0\"?><!-- a > <svg width='0'> --><svg width='9' height=\"9\" "
         "fill='&#x23;fff'><rect x=\"1\">text</rect></svg>",
         R"(<svg width="9" height="9" fill="#fff"><rect x="1"/></svg>)"},
        {"viewBox as plain numbers",
         R"(<svg viewBox=" 0,0 , 64 48.5 "><circle r="2"/></svg>)",
         R"(<svg viewBox="0 0 64 48.5"><circle r="2"/></svg>)"},
        {"one stop twice",
         R"(<svg width="9" height="9"><defs><linearGradient id="g"><stop offset="0"/></linearGradient></defs></svg>)",
         R"(<svg width="9" height="9"><defs><linearGradient id="g"><stop offset="0"/><stop offset="0"/></linearGradient></defs></svg>)"},
        {"stops only in gradients, nothing in a stop",
         R"(<svg width="9" height="9"><stop/><radialGradient id="r"><stop offset="0"><linearGradient id="x"/></stop><linearGradient id="y"/><stop offset="1"/></radialGradient></svg>)",
         R"(<svg width="9" height="9"><radialGradient id="r"><stop offset="0"/><stop offset="1"/></radialGradient></svg>)"},
        {"style text kept", R"(<svg width="9" height="9"><style>.a{fill:red}</style></svg>)",
         R"(<svg width="9" height="9"><style>.a{fill:red}</style></svg>)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto out = engine::CanonicalSvg(c.in);
        ASSERT_TRUE(out);
        EXPECT_EQ(*out, c.out);
    }
    EXPECT_FALSE(engine::CanonicalSvg(R"(<svg width="9" height="9"><rect fill='a"b'/></svg>)"));
    EXPECT_FALSE(engine::CanonicalSvg(R"(<svg width="9" height="9"><style>&lt;b</style></svg>)"));
}

}  // namespace
