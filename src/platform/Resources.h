// Read-only content: the content root, asset paths, text files and JSON settings records.
#pragma once

#include "platform/JsonText.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <type_traits>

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

// A settings record or the reason it could not be loaded.
struct SettingsResult {
    std::optional<nlohmann::json> value;
    std::string error;
    explicit operator bool() const { return value.has_value(); }
};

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

// Reads one field of a record with a fallback for an absent (or null) field. A field present with
// the wrong type throws ContentError naming the source and the field:
// "settings/GamePlaySettings.json: field \"boardSize\": expected number, found string".
template <class T>
T ReadField(const nlohmann::json& record, std::string_view field, T fallback,
            std::string_view sourceName) {
    if (!record.is_object()) {
        throw ContentError(std::string(sourceName) + ": expected an object holding field \"" +
                           std::string(field) + "\", found " + record.type_name());
    }
    auto it = record.find(field);
    if (it == record.end() || it->is_null()) return fallback;
    if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
        // A number outside T's range is not silently wrapped.
        if (it->is_number()) {
            if (auto n = JsonToInteger<T>(*it)) return *n;
            throw ContentError(std::string(sourceName) + ": field \"" + std::string(field) +
                               "\": " + it->dump() + " is not a whole number in range");
        }
    } else if constexpr (std::is_floating_point_v<T>) {
        if (it->is_number()) {
            const double d = it->template get<double>();
            if (std::isfinite(d) && std::fabs(d) <= static_cast<double>(std::numeric_limits<T>::max()))
                return static_cast<T>(d);
            throw ContentError(std::string(sourceName) + ": field \"" + std::string(field) +
                               "\": number out of range");
        }
    }
    try {
        return it->template get<T>();
    } catch (const nlohmann::json::exception&) {
        throw ContentError(std::string(sourceName) + ": field \"" + std::string(field) +
                           "\": has the wrong type (" + it->type_name() + ")");
    }
}

}  // namespace engine
