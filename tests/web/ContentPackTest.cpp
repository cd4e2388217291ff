// The browser build's content pack: what the build's packer writes, the reader gives back file
// for file (and Resources reads through it as from the disk); broken packs are refused.
#include "platform/Resources.h"
#include "platform/SettingsRecord.h"
#include "platform/web/ContentPack.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Builds a pack by hand: the four-byte mark, the index length as four little-endian bytes, the
// index, then the file data. An index line holds name, offset and size split by tabs, with offsets
// counted from the start of the data. A 22-byte index has its length stored as 16 00 00 00 in hex.
std::string Pack(const std::string& index, const std::string& data) {
    std::string p = "OVP1";
    const auto n = static_cast<std::uint32_t>(index.size());
    for (int i = 0; i < 4; ++i) p += static_cast<char>((n >> (8 * i)) & 0xff);
    return p + index + data;
}

engine::web::ContentPack* g_pack = nullptr;
// Resources asks with full paths: with root /content, /content/lang/English.xml is looked up as
// lang/English.xml, and a path outside the root gives nullopt. The pack is reached through g_pack,
// which must be set before this lookup is installed.
std::optional<std::string_view> FromPack(const std::string& path) {
    const std::string root = engine::Resources::ContentRoot() + "/";
    if (path.compare(0, root.size(), root) != 0) return std::nullopt;
    return g_pack->Find(std::string_view(path).substr(root.size()));
}

TEST(ContentPackTest, EveryContentFileReadsBackThroughResources) {
    const char* env = std::getenv("ORVANE_CONTENT");
    const fs::path content = env ? env : "content";
    const fs::path out = fs::temp_directory_path() / ("orvane-pack-" + std::to_string(::getpid()));
    const std::string command = "python3 apps/web/pack-content.py '" + content.string() + "' '" +
                                out.string() + "' --exclude demo >/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    // Declared before the pack because the pack keeps views into these bytes and must not outlive
    // them.
    const std::string bytes = ReadFile(out);
    fs::remove(out);

    engine::web::ContentPack pack;
    std::string error;
    ASSERT_TRUE(pack.Open(bytes, error)) << error;
    g_pack = &pack;
    const std::string previous = engine::Resources::ContentRoot();
    engine::Resources::SetContentRoot("/content");
    // From here on the checks are EXPECTs: an early return would skip the reset at the end and
    // leave Resources calling into a pack that no longer exists.
    engine::Resources::SetContentLookup(FromPack);
    std::size_t files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(content)) {
        if (!entry.is_regular_file()) continue;
        const std::string relative = fs::relative(entry.path(), content).generic_string();
        SCOPED_TRACE(relative);
        if (relative.rfind("demo/", 0) == 0) {
            EXPECT_FALSE(engine::Resources::Exists(relative)) << "left out of the pack";
            continue;
        }
        ++files;
        EXPECT_TRUE(engine::Resources::Exists(relative));
        EXPECT_EQ(engine::Resources::ReadText(relative), ReadFile(entry.path()));
    }
    // Catches the opposite mismatch too: a pack entry with no file behind it on disk.
    EXPECT_EQ(pack.size(), files);
    EXPECT_FALSE(engine::Resources::Exists("lang/NoSuchLanguage.xml"));
    EXPECT_FALSE(engine::Resources::ReadText("../content/lang/English.xml"));  // still refused
    EXPECT_TRUE(engine::Resources::TryLoadSettings("GamePlaySettings"));
    engine::Resources::SetContentLookup(nullptr);
    engine::Resources::SetContentRoot(previous);
}

TEST(ContentPackTest, BrokenPacksAreRefused) {
    struct Case {
        const char* what;
        std::string bytes;
        const char* error;  // null: opens
    };
    // An offset may equal the data length but not pass it: with 5 bytes, offset 5 and size 0
    // opens, offset 6 and size 0 does not. In the overflow row 1 + 18446744073709551615 wraps to 0
    // in 64 bits, so comparing the plain sum with the length would let it in. Cutting at 12 leaves
    // the 8 header bytes and 4 of the 10 index bytes.
    const Case cases[] = {
        {"two files", Pack("a.txt\t0\t2\nb/c.txt\t2\t3\n", "hiabc"), nullptr},
        {"empty file at the end", Pack("a.txt\t5\t0\n", "hello"), nullptr},
        {"not a pack", "PK\3\4whatever", "not a content pack"},
        {"too short", "OVP1\1", "not a content pack"},
        {"index longer than the pack", Pack("a.txt\t0\t2\n", "").substr(0, 12), "cut short"},
        {"file past the end", Pack("a.txt\t0\t9\n", "hello"), "line 1 is broken"},
        {"offset past the end", Pack("a.txt\t0\t1\nb\t6\t0\n", "hello"), "line 2 is broken"},
        {"size overflows", Pack("a.txt\t1\t18446744073709551615\n", "hello"), "line 1"},
        {"missing field", Pack("a.txt\t0\n", "hello"), "line 1"},
        {"negative size", Pack("a.txt\t0\t-1\n", "hello"), "line 1"},
        {"no name", Pack("\t0\t1\n", "hello"), "line 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine::web::ContentPack pack;
        std::string error;
        const bool opened = pack.Open(c.bytes, error);
        if (!c.error) {
            EXPECT_TRUE(opened) << error;
        } else {
            EXPECT_FALSE(opened);
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
            // A refused pack lists nothing, not even the valid first line of the row whose second
            // line is broken.
            EXPECT_EQ(pack.size(), 0u);
        }
    }
    engine::web::ContentPack pack;
    std::string error;
    const std::string bytes = Pack("a.txt\t0\t2\nb/c.txt\t2\t3\n", "hiabc");  // the pack keeps views into them
    ASSERT_TRUE(pack.Open(bytes, error));
    EXPECT_EQ(pack.Find("b/c.txt"), std::optional<std::string_view>("abc"));
    EXPECT_EQ(pack.Find("a.txt"), std::optional<std::string_view>("hi"));
    // A full name is needed to match; b is just the folder part of b/c.txt.
    EXPECT_FALSE(pack.Find("b"));
}

}  // namespace
