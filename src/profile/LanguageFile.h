// A language file: an XML document whose root holds `string` elements with a `name` (the tag)
// and a `text` (the translation); reading it, and checking it against the English file.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Orvane::Localization {

struct LanguageEntry {
    std::string name;
    std::string text;
    int line = 0;
};

struct LanguageFile {
    std::string source;                  // the path it was read from, for messages
    bool parsed = false;                 // false: missing file or malformed XML
    std::vector<LanguageEntry> entries;  // in file order, each tag once
    // "FILE:LINE: what" for a malformed document, an element without an attribute or a tag
    // given twice (the first one is kept).
    std::vector<std::string> problems;

    std::unordered_map<std::string, std::string> Table() const;
};

LanguageFile ParseLanguageFile(std::string_view xmlText, std::string_view sourceName);
// Reads a file under the content root.
LanguageFile LoadLanguageFile(std::string_view relativePath);

// The placeholders ("{0}", "{1}", ...) a text uses, sorted; literal "{{" and "}}" are skipped.
std::vector<int> PlaceholdersOf(std::string_view text);

// Problems of `file` measured against the reference (English) file: tags the reference has and
// the file lacks, tags only the file has, and texts whose placeholders differ from the
// reference's. Includes the file's own problems.
std::vector<std::string> CompareLanguageFiles(const LanguageFile& reference,
                                              const LanguageFile& file);

}  // namespace Orvane::Localization
