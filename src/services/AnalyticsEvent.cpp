// Event lines as JSON.
#include "services/AnalyticsEvent.h"

#include <nlohmann/json.hpp>

namespace Orvane {

std::string AnalyticsEventLine(const std::string& isoTime, const std::string& name,
                               const AnalyticsParams& params) {
    nlohmann::ordered_json line;
    if (!isoTime.empty()) line["t"] = isoTime;
    line["event"] = name;
    nlohmann::ordered_json table = nlohmann::ordered_json::object();
    for (const auto& p : params)
        std::visit([&](const auto& v) { table[p.key] = v; }, p.value);
    line["params"] = std::move(table);
    // Invalid UTF-8 in a text parameter is replaced, never thrown.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace Orvane
