// Content paths, settings records and XML documents, with the error messages they give.
#include "platform/Resources.h"
#include "platform/SettingsRecord.h"
#include "platform/Xml.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// A content root of its own for each test, restored afterwards.
class ContentFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "orvane-content-XXXXXX").string();
        // mkdtemp writes the chosen name over the Xs in place, so it needs a writable buffer, and
        // pattern holds the real path only after this call.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern;
        // Read before the root is replaced, because the setting is shared by the whole process and
        // TearDown has to put it back.
        previousRoot = engine::Resources::ContentRoot();
        engine::Resources::SetContentRoot(root.string());
    }
    void TearDown() override {
        engine::Resources::SetContentRoot(previousRoot);
        std::error_code ec;
        // The error_code form does not throw, so a folder that cannot be removed does not fail the
        // test.
        fs::remove_all(root, ec);
    }
    // Creates missing parent folders, then writes in binary mode so the bytes land unchanged. The
    // temporary stream closes at the end of its statement, so the file is complete before a test
    // reads it.
    void Write(const std::string& relative, const std::string& text) {
        fs::create_directories((root / relative).parent_path());
        std::ofstream(root / relative, std::ios::binary) << text;
    }
    fs::path root;
    std::string previousRoot;
};

// Works on path text alone: none of these files is created. It has no fixture, so it saves and
// restores the shared content root itself.
TEST(ResourcesPathTest, StaysInsideTheContentRoot) {
    const std::string previous = engine::Resources::ContentRoot();
    engine::Resources::SetContentRoot("content/");
    struct Case {
        const char* relative;
        const char* expected;  // null: refused
    };
    // Dots and doubled slashes are resolved before the check, so a ".." may cancel a folder inside
    // the root but not climb past it: a/../../b goes one level too far. Backslash and drive forms
    // are refused even where they would be ordinary file names.
    const Case cases[] = {
        {"settings/AppSettings.json", "content/settings/AppSettings.json"},
        {"./sounds//place.wav", "content/sounds/place.wav"},
        {"themes/a/../b/x.png", "content/themes/b/x.png"},
        {"a/..", nullptr},  // the root itself is not a file
        {"../secret", nullptr},
        {"settings/../../etc/passwd", nullptr},
        {"a/../../b", nullptr},
        {"/etc/passwd", nullptr},
        {"\\windows", nullptr},
        {"C:/x", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.relative);
        const auto path = engine::Resources::PathOf(c.relative);
        if (c.expected) {
            ASSERT_TRUE(path);
            EXPECT_EQ(*path, c.expected);
        } else {
            EXPECT_FALSE(path) << *path;
        }
    }
    engine::Resources::SetContentRoot(previous);
}

TEST_F(ContentFixture, ReadsTextAndSettingsRecordsByNameAndPath) {
    Write("lang/en.xml", "<strings/>");
    Write("settings/AppSettings.json", R"({"shareText": "hi", "count": 3})");
    Write("settings/UIThemes/Theme-6-Dark.json", R"({"themeName": "Theme-6-Dark"})");

    EXPECT_TRUE(engine::Resources::Exists("lang/en.xml"));
    EXPECT_FALSE(engine::Resources::Exists("lang"));  // a folder is not a content file
    EXPECT_FALSE(engine::Resources::Exists("lang/fr.xml"));
    EXPECT_EQ(engine::Resources::ReadText("lang/en.xml").value_or(""), "<strings/>");
    EXPECT_FALSE(engine::Resources::ReadText("lang/fr.xml"));

    // A record name is the path below settings/ without the .json ending, and may include a
    // subfolder as in the second lookup.
    const nlohmann::json app = engine::Resources::LoadSettings("AppSettings");
    EXPECT_EQ(app.at("count"), 3);
    EXPECT_EQ(engine::Resources::LoadSettings("UIThemes/Theme-6-Dark").at("themeName"),
              "Theme-6-Dark");
}

// Whole files of any size come back byte for byte: empty, with NULs, larger than any buffer.
TEST_F(ContentFixture, ReadsWholeFilesOfAnySize) {
    std::string big(200000, '\0');
    // The pattern repeats every 251 bytes, a prime, so it never lines up with buffers of a power
    // of two; a block that is lost, repeated or swapped changes the content.
    for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 7 % 251);
    // The explicit length keeps the NUL inside the third string; built from the literal alone it
    // would end after "a".
    const std::string cases[] = {"", "x", std::string("a\0b\n", 4), big};
    for (const std::string& bytes : cases) {
        SCOPED_TRACE(bytes.size());
        Write("data.bin", bytes);
        const auto read = engine::Resources::ReadText("data.bin");
        ASSERT_TRUE(read);
        // Compared inside EXPECT_TRUE so that a failure prints the size rather than 200000 bytes.
        EXPECT_TRUE(*read == bytes) << read->size() << " bytes read";
    }
}

TEST_F(ContentFixture, BrokenRecordsNameTheFileAndPosition) {
    Write("settings/Trailing.json", "{\n  \"a\": 1,\n}\n");
    Write("settings/BadValue.json", "{\n  \"a\": 1,\n  \"b\": tru\n}");
    Write("settings/Empty.json", "");
    Write("settings/Array.json", "[1, 2]");
    struct Case {
        const char* name;
        const char* expectedStart;  // the message begins with FILE:LINE:COLUMN
        const char* mentions;
    };
    const std::string dir = root.string() + "/settings/";
    const Case cases[] = {
        {"Trailing", "Trailing.json:3:1: ", "syntax error"},
        {"BadValue", "BadValue.json:3:11: ", "invalid literal"},
        {"Empty", "Empty.json:1:1: ", "unexpected end of input"},
        {"Array", "Array.json:1:1: ", "must be a JSON object"},
        {"Missing", "Missing.json: ", "missing"},
        {"../outside", "", "not a valid record name"},
        {"UIThemes/../../lang/en", "", "not a valid record name"},
        {"", "", "not a valid record name"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const engine::SettingsResult result = engine::Resources::TryLoadSettings(c.name);
        ASSERT_FALSE(result);
        // Names refused as invalid never lead to a file, so there is no path to expect at the
        // start of the message.
        if (*c.expectedStart) {
            // A reverse search limited to position 0 can match only at the start, so this tests
            // for a prefix.
            EXPECT_EQ(result.error.rfind(dir + c.expectedStart, 0), 0u) << result.error;
        }
        EXPECT_NE(result.error.find(c.mentions), std::string::npos) << result.error;
        // The throwing form carries the same message.
        try {
            engine::Resources::LoadSettings(c.name);
            // Reached only when LoadSettings returned normally, which would otherwise let the loop
            // pass without checking the message.
            ADD_FAILURE() << "no ContentError";
        } catch (const engine::ContentError& e) {
            EXPECT_EQ(e.what(), result.error);
        }
    }
}

TEST(ReadFieldTest, FallbackForAbsentFieldsErrorForWrongTypes) {
    const auto record = nlohmann::json::parse(R"({"boardSize": 8, "name": "x", "unset": null})");
    EXPECT_EQ(engine::ReadField(record, "boardSize", 10, "GamePlaySettings"), 8);
    EXPECT_EQ(engine::ReadField(record, "missing", 10, "GamePlaySettings"), 10);
    // An explicit null counts as absent and gives the fallback, not a type error.
    EXPECT_EQ(engine::ReadField(record, "unset", 10, "GamePlaySettings"), 10);
    try {
        // The type wanted comes from the fallback, here an int, so the string "x" is an error and
        // is not quietly replaced by 10. The last argument is the source name the message must
        // carry, along with the field.
        engine::ReadField(record, "name", 10, "settings/GamePlaySettings.json");
        ADD_FAILURE() << "no ContentError";
    } catch (const engine::ContentError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("settings/GamePlaySettings.json"), std::string::npos) << message;
        EXPECT_NE(message.find("\"name\""), std::string::npos) << message;
    }
    // A record that is not an object is an error even though the field could have fallen back.
    EXPECT_THROW(engine::ReadField(nlohmann::json::array(), "x", 1, "Rec"), engine::ContentError);
}

TEST(XmlTest, ReadsElementsAttributesTextAndLines) {
    const char* text =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
        "<resources lang=\"FR\">\n"
        "  <!-- a comment -->\n"
        "  <string name=\"txtPlay\" text=\"Jouer &amp; gagner {0}\"/>\n"
        "  <string name=\"txtQuit\"\n"
        "          text=\"Quitter\">inner <![CDATA[<raw>]]></string>\n"
        "</resources>\n";
    const engine::XmlResult result = engine::ParseXml(text, "lang/fr.xml");
    ASSERT_TRUE(result) << result.error;
    const engine::XmlElement& root = *result.root;
    EXPECT_EQ(root.name, "resources");
    EXPECT_EQ(root.line, 2);
    ASSERT_NE(root.Attribute("lang"), nullptr);
    EXPECT_EQ(*root.Attribute("lang"), "FR");
    EXPECT_EQ(root.Attribute("missing"), nullptr);
    // The comment and the white space between elements do not become children.
    ASSERT_EQ(root.children.size(), 2u);
    EXPECT_EQ(*root.children[0].Attribute("text"), "Jouer & gagner {0}");
    EXPECT_EQ(root.children[0].line, 4);
    EXPECT_EQ(root.children[1].line, 5);
    // CDATA joins the surrounding text without its markers, and the angle brackets inside stay as
    // plain characters.
    EXPECT_EQ(root.children[1].text, "inner <raw>");
    ASSERT_EQ(root.children[1].attributes.size(), 2u);
    // Attributes keep their source order as name and value pairs.
    EXPECT_EQ(root.children[1].attributes[0].first, "name");
}

TEST(XmlTest, ErrorsNameTheSourceAndLine) {
    struct Case {
        const char* text;
        const char* expectedStart;
    };
    // A wrong closing tag is reported on the line where it stands, not where the open element
    // began. The unterminated value runs on past its own line, so that case pins only the source
    // name. A second root element is an error on its own line.
    const Case cases[] = {
        {"<a>\n  <b>\n</a>\n", "fr.xml:3: "},
        {"<a>\n<b x=\"1\" x=\"2\"/>\n</a>", "fr.xml:2: "},
        {"<a>\n\n  <b name=\"unterminated/>\n</a>", "fr.xml:"},
        {"", "fr.xml:1: "},
        {"just text", "fr.xml:1: "},
        {"<a/>\n<b/>", "fr.xml:2: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const engine::XmlResult result = engine::ParseXml(c.text, "fr.xml");
        ASSERT_FALSE(result);
        EXPECT_EQ(result.error.rfind(c.expectedStart, 0), 0u) << result.error;
        EXPECT_GT(result.error.size(), std::string(c.expectedStart).size()) << "says what";
    }
}

TEST_F(ContentFixture, LoadXmlReadsFromTheContentRoot) {
    Write("lang/de.xml", "<resources>\n<string name=\"a\" text=\"b\"/>\n</resources>");
    // Neither element is closed, so the file is readable but not well-formed, and the error must
    // give the full path under the root.
    Write("lang/bad.xml", "<resources>\n<string>\n");
    const engine::XmlResult good = engine::LoadXml("lang/de.xml");
    ASSERT_TRUE(good) << good.error;
    EXPECT_EQ(good.root->children.size(), 1u);

    const engine::XmlResult bad = engine::LoadXml("lang/bad.xml");
    ASSERT_FALSE(bad);
    EXPECT_EQ(bad.error.rfind(root.string() + "/lang/bad.xml:", 0), 0u) << bad.error;

    const engine::XmlResult missing = engine::LoadXml("lang/none.xml");
    ASSERT_FALSE(missing);
    EXPECT_NE(missing.error.find("lang/none.xml"), std::string::npos) << missing.error;
    // A path leading out of the root comes back as a failed result, like a missing file, and not
    // as an exception.
    EXPECT_FALSE(engine::LoadXml("../x.xml"));
}

}  // namespace
