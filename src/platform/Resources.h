// Read-only content: the content root, asset paths, text files and JSON settings records.
// Only the JSON forward declarations here: this header is included nearly everywhere, and the
// records' reading (SettingsResult, ReadField) lives in platform/SettingsRecord.h.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

// A missing or malformed content file. The message names the file (the content root joined with
// the relative path, e.g. "content/settings/AppSettings.json") and, for syntax errors, line and
// column: "content/settings/AppSettings.json:3:17: syntax error while parsing object - ...".
class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct SettingsResult;  // platform/SettingsRecord.h

class Resources {
public:
    // The folder every relative content path starts from ("content" until set).
    static void SetContentRoot(std::string root);
    static const std::string& ContentRoot();

    // Full path of a content file, or nullopt for paths that are absolute or climb out of the
    // root with "..". Content never reaches outside its folder.
    static std::optional<std::string> PathOf(std::string_view relative);
    static bool Exists(std::string_view relative);
    // Where files are found: the disk by default. The browser build looks them up in the
    // content pack it downloaded instead: a full path as PathOf gives it, to the file's bytes
    // (nullopt: no such file). nullptr goes back to the disk.
    using ContentLookup = std::optional<std::string_view> (*)(const std::string& path);
    static void SetContentLookup(ContentLookup lookup);
    // The whole file, or nullopt when it is missing, unreadable or the path is refused.
    static std::optional<std::string> ReadText(std::string_view relative);

    // Settings records by name or path: "AppSettings" is "settings/AppSettings.json",
    // "UIThemes/Theme-6-Dark" is "settings/UIThemes/Theme-6-Dark.json".
    // LoadSettings throws ContentError; TryLoadSettings returns the same message as a value.
    // Records are parsed on every call; callers keep the record they need (records are read-only).
    static nlohmann::json LoadSettings(std::string_view name);
    static SettingsResult TryLoadSettings(std::string_view name);

    // Parses JSON text; `sourceName` names it in the error ("NAME:LINE:COLUMN: what").
    static SettingsResult ParseJson(std::string_view text, std::string_view sourceName);
};

}  // namespace engine
