// Every language file of the content reads with the browser build's XML reader: one element per
// <string> entry, each with its name and text, escapes decoded.
#include "platform/Resources.h"
#include "platform/Xml.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

std::size_t Count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

TEST(WebXmlContent, EveryLanguageFileReads) {
    const char* content = std::getenv("ORVANE_CONTENT");
    const std::filesystem::path root = content ? content : "content";
    engine::Resources::SetContentRoot(root.string());
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(root / "lang")) {
        if (entry.path().extension() != ".xml") continue;
        ++files;
        const std::string relative = "lang/" + entry.path().filename().string();
        SCOPED_TRACE(relative);
        const auto raw = engine::Resources::ReadText(relative);
        ASSERT_TRUE(raw);
        const engine::XmlResult parsed = engine::LoadXml(relative);
        ASSERT_TRUE(parsed) << parsed.error;
        // The parser is checked against a plain text count of opening tags. The trailing space
        // keeps longer tag names out, but an entry inside an XML comment would be counted all the
        // same.
        EXPECT_EQ(parsed.root->children.size(), Count(*raw, "<string "));
        for (const engine::XmlElement& s : parsed.root->children) {
            ASSERT_NE(s.Attribute("name"), nullptr) << "line " << s.line;
            ASSERT_NE(s.Attribute("text"), nullptr) << "line " << s.line;
            // An ampersand escape still in the text means it was not decoded. Text escaped twice
            // in the file would decode to this same sequence and fail here too.
            EXPECT_EQ(s.Attribute("text")->find("&amp;"), std::string::npos) << "line " << s.line;
        }
    }
    // Without this, a folder holding no XML files would pass with nothing checked.
    EXPECT_GT(files, 0);
}

}  // namespace
