// Reading and checking language files.
#include "profile/LanguageFile.h"

#include "platform/Xml.h"

#include <fmt/format.h>

#include <algorithm>
#include <unordered_set>

namespace Orvane::Localization {

namespace {

// Turns language XML into a list of entries plus a list of problems, and compares two such
// results. Text and file input both end in LanguageFileFromXml, which leaves parsed false for an
// unreadable document but merely skips and reports a bad element. Callers therefore check parsed
// before using the entries, and may have problems to log even when it is true.
// CompareLanguageFiles builds on this and on PlaceholdersOf to measure one file against a
// reference.
LanguageFile LanguageFileFromXml(const engine::XmlResult& xml, std::string_view sourceName) {
    LanguageFile file;
    file.source = std::string(sourceName);
    if (!xml) {
        file.problems.push_back(xml.error);
        return file;
    }
    file.parsed = true;
    std::unordered_set<std::string> seen;
    for (const engine::XmlElement& child : xml.root->children) {
        if (child.name != "string") continue;
        const std::string* name = child.Attribute("name");
        const std::string* text = child.Attribute("text");
        if (!name || !text) {
            // When both attributes are absent, only "name" is reported.
            file.problems.push_back(fmt::format("{}:{}: string element without a \"{}\" attribute",
                                                sourceName, child.line, name ? "text" : "name"));
            continue;
        }
        // Only complete elements reach this set, so one rejected for lacking its text does not
        // block a later element with the same tag.
        if (!seen.insert(*name).second) {
            file.problems.push_back(
                fmt::format("{}:{}: tag \"{}\" given twice", sourceName, child.line, *name));
            continue;
        }
        file.entries.push_back({*name, *text, child.line});
    }
    return file;
}

}  // namespace

std::unordered_map<std::string, std::string> LanguageFile::Table() const {
    std::unordered_map<std::string, std::string> table;
    table.reserve(entries.size());
    for (const auto& e : entries) table.emplace(e.name, e.text);
    return table;
}

LanguageFile ParseLanguageFile(std::string_view xmlText, std::string_view sourceName) {
    return LanguageFileFromXml(engine::ParseXml(xmlText, sourceName), sourceName);
}

LanguageFile LoadLanguageFile(std::string_view relativePath) {
    return LanguageFileFromXml(engine::LoadXml(relativePath), relativePath);
}

std::vector<int> PlaceholdersOf(std::string_view text) {
    std::vector<int> out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Steps over both braces, so "{{0}}" yields no placeholder while "{{{0}" still yields 0.
        if (text[i] == '{' && i + 1 < text.size() && text[i + 1] == '{') {
            ++i;
            continue;
        }
        if (text[i] != '{') continue;
        std::size_t j = i + 1;
        int index = 0;
        while (j < text.size() && text[j] >= '0' && text[j] <= '9')
            index = index * 10 + (text[j++] - '0');
        // At least one digit and a closing brace directly after it are required: "{}", "{a}" and
        // "{0:x}" are not counted.
        if (j > i + 1 && j < text.size() && text[j] == '}') out.push_back(index);
    }
    // Sorting makes word order irrelevant and puts repeats side by side for unique: "{1} of {0},
    // {1}" gives 0, 1.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

std::vector<std::string> CompareLanguageFiles(const LanguageFile& reference,
                                              const LanguageFile& file) {
    std::vector<std::string> problems = file.problems;
    // With either side unparsed its entries are empty, and comparing would report every tag of the
    // other as missing or unknown.
    if (!file.parsed || !reference.parsed) return problems;
    // Holds pointers into file.entries, which stays unchanged for the whole call.
    std::unordered_map<std::string, const LanguageEntry*> mine;
    for (const auto& e : file.entries) mine.emplace(e.name, &e);
    std::unordered_set<std::string> known;
    for (const auto& ref : reference.entries) {
        known.insert(ref.name);
        auto it = mine.find(ref.name);
        if (it == mine.end()) {
            problems.push_back(fmt::format("{}: missing tag \"{}\" (see {}:{})", file.source,
                                           ref.name, reference.source, ref.line));
            continue;
        }
        if (PlaceholdersOf(it->second->text) != PlaceholdersOf(ref.text))
            problems.push_back(fmt::format("{}:{}: tag \"{}\" uses other placeholders than {}",
                                           file.source, it->second->line, ref.name,
                                           reference.source));
    }
    // The reverse pass needs the complete set of reference tags, so it runs after the loop above.
    for (const auto& e : file.entries) {
        if (!known.count(e.name))
            problems.push_back(fmt::format("{}:{}: tag \"{}\" is not in {}", file.source, e.line,
                                           e.name, reference.source));
    }
    return problems;
}

}  // namespace Orvane::Localization
