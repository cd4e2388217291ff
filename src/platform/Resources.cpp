// Content paths, text files and JSON settings records with located error messages.
#include "platform/Resources.h"

#include "platform/JsonText.h"
#include "platform/SettingsRecord.h"

#include <cstdio>
#include <filesystem>
#include <system_error>
#include <utility>

namespace engine {

namespace {
// Relative content names become paths under one root and are read from disk or, once a lookup is
// installed, from that lookup instead. PathOf decides which names are acceptable, and both Exists
// and ReadText go through it. TryLoadSettings chains PathOf, ReadText and ParseJson and returns
// failures as text, which LoadSettings turns into a ContentError. The root and the lookup are
// shared by all callers, so set them before the loads that depend on them.
std::string& ContentRootStorage() {
    static std::string root = "content";
    return root;
}

Resources::ContentLookup& ContentLookupStorage() {
    static Resources::ContentLookup lookup = nullptr;
    return lookup;
}

bool IsRegularContentFile(const std::string& path) {
    if (const auto lookup = ContentLookupStorage()) return lookup(path).has_value();
    std::error_code ec;
    // With the error code overload, a path that can't be examined counts as false and doesn't
    // throw.
    return std::filesystem::is_regular_file(path, ec);
}

// 1-based line and column of a 0-based byte offset.
void LineColumnOfOffset(std::string_view text, std::size_t offset, std::size_t& line,
                        std::size_t& column) {
    line = 1;
    column = 1;
    const std::size_t end = offset < text.size() ? offset : text.size();
    for (std::size_t i = 0; i < end; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
}

}  // namespace

void Resources::SetContentRoot(std::string root) {
    while (root.size() > 1 && root.back() == '/') root.pop_back();
    // PathOf adds its own slash, hence the trimming: "data//" is stored as "data", while an empty
    // root becomes the working directory.
    ContentRootStorage() = root.empty() ? "." : std::move(root);
}

const std::string& Resources::ContentRoot() { return ContentRootStorage(); }

void Resources::SetContentLookup(ContentLookup lookup) { ContentLookupStorage() = lookup; }

// Works on the text alone and doesn't check that the file exists. Both separators are accepted, so
// "a/./b\../c.png" becomes a/c.png under the root.
std::optional<std::string> Resources::PathOf(std::string_view relative) {
    if (relative.empty() || relative.front() == '/' || relative.front() == '\\')
        return std::nullopt;
    if (relative.size() > 1 && relative[1] == ':') return std::nullopt;  // "C:..." drive paths
    std::string clean;
    int depth = 0;
    std::size_t start = 0;
    // The loop also runs at start == size, where a trailing separator leaves an empty part that is
    // ignored.
    while (start <= relative.size()) {
        std::size_t end = relative.find_first_of("/\\", start);
        if (end == std::string_view::npos) end = relative.size();
        const std::string_view part = relative.substr(start, end - start);
        if (part == "..") {
            // Climbing above the root fails at once, even if later parts would lead back in.
            if (depth == 0) return std::nullopt;
            --depth;
            // Clean ends in a slash, so the search starts before it: "a/b/" becomes "a/". For "a/"
            // nothing is found, and npos + 1 wraps to 0, which erases it all.
            clean.erase(clean.rfind('/', clean.size() - 2) + 1);
        } else if (!part.empty() && part != ".") {
            ++depth;
            clean.append(part);
            clean += '/';
        }
        start = end + 1;
    }
    // A name such as "." or "a/.." resolves to the root itself, which is no file.
    if (clean.empty()) return std::nullopt;
    clean.pop_back();
    return ContentRoot() + "/" + clean;
}

bool Resources::Exists(std::string_view relative) {
    const auto path = PathOf(relative);
    return path && IsRegularContentFile(*path);
}

std::optional<std::string> Resources::ReadText(std::string_view relative) {
    const auto path = PathOf(relative);
    if (!path) return std::nullopt;
    if (const auto lookup = ContentLookupStorage()) {
        const auto bytes = lookup(*path);
        return bytes ? std::optional<std::string>(std::in_place, *bytes) : std::nullopt;
    }
    // On some platforms fopen succeeds on a directory, so this check must come first.
    if (!IsRegularContentFile(*path)) return std::nullopt;
    // Plain buffered reads: copying through a stream buffer made reading the hundreds of small
    // sprite files at the start several times slower.
    std::FILE* file = std::fopen(path->c_str(), "rb");
    if (!file) return std::nullopt;
    std::size_t size = 0;
    // The size is only a hint: if seeking fails, it stays 0 and the read starts with a 4096-byte
    // buffer.
    if (std::fseek(file, 0, SEEK_END) == 0) {
        if (const long end = std::ftell(file); end > 0) size = static_cast<std::size_t>(end);
        std::rewind(file);
    }
    // Straight into the string, a byte more than the size so that one read meets the end; and on
    // to the end whatever the size said (a file may grow or shrink meanwhile).
    std::string text(size > 0 ? size + 1 : 4096, '\0');
    std::size_t have = 0;
    for (;;) {
        const std::size_t want = text.size() - have;
        const std::size_t got = std::fread(text.data() + have, 1, want, file);
        have += got;
        // A short read means the end or an error. A 10-byte file gets an 11-byte buffer, so the
        // first read returns 10 and stops.
        if (got < want) break;
        text.resize(text.size() * 2);
    }
    text.resize(have);
    // The error flag must be read before fclose, after which the stream can't be used.
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) return std::nullopt;
    return text;
}

SettingsResult Resources::ParseJson(std::string_view text, std::string_view sourceName) {
    SettingsResult result;
    JsonParseResult parsed = ParseJsonText(text);
    if (parsed) {
        result.value = std::move(parsed.value);
        return result;
    }
    std::size_t line = 0;
    std::size_t column = 0;
    LineColumnOfOffset(text, parsed.byte, line, column);
    result.error = std::string(sourceName) + ":" + std::to_string(line) + ":" +
                   std::to_string(column) + ": " + parsed.reason;
    return result;
}

SettingsResult Resources::TryLoadSettings(std::string_view name) {
    const std::string relative = "settings/" + std::string(name) + ".json";
    SettingsResult result;
    const auto path = PathOf(relative);
    // A record name may name sub-folders of settings/, never anything outside it.
    const std::string settingsDir = ContentRoot() + "/settings/";
    // The prefix is compared after normalising: "../images/x" stays under the content root but
    // resolves to images/x.json, so it is refused here.
    if (name.empty() || !path || path->compare(0, settingsDir.size(), settingsDir) != 0) {
        result.error = "settings record \"" + std::string(name) + "\": not a valid record name";
        return result;
    }
    const auto text = ReadText(relative);
    if (!text) {
        result.error =
            *path + ": settings record \"" + std::string(name) + "\" is missing or unreadable";
        return result;
    }
    result = ParseJson(*text, *path);
    if (result.value && !result.value->is_object()) {
        // The message reads the type from the value, so it must be built before the reset.
        result.error = *path + ":1:1: a settings record must be a JSON object, found " +
                       std::string(result.value->type_name());
        result.value.reset();
    }
    return result;
}

nlohmann::json Resources::LoadSettings(std::string_view name) {
    SettingsResult result = TryLoadSettings(name);
    if (!result) throw ContentError(result.error);
    return std::move(*result.value);
}

}  // namespace engine
