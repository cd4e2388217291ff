// A settings record as read from content: the parsed value or the reason it could not be
// loaded, and typed fields with fallbacks that name the source and field when they are wrong.
#pragma once

#include "platform/JsonText.h"
#include "platform/Resources.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

// A settings record or the reason it could not be loaded.
struct SettingsResult {
    std::optional<nlohmann::json> value;
    std::string error;
    explicit operator bool() const { return value.has_value(); }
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
