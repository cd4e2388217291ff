// One analytics event as the game reports it: a name and an ordered table of parameters, and
// the adapter interface the outside service sits behind.
#pragma once

#include <string>
#include <variant>
#include <vector>

namespace Orvane {

using AnalyticsValue = std::variant<int, float, std::string>;

struct AnalyticsParam {
    std::string key;
    AnalyticsValue value;
};
using AnalyticsParams = std::vector<AnalyticsParam>;

// The event as one line of JSON: {"t": time, "event": name, "params": {...}}, parameters in the
// order given. `isoTime` empty leaves "t" out (the compact form shown in the game's state).
std::string AnalyticsEventLine(const std::string& isoTime, const std::string& name,
                               const AnalyticsParams& params);

// Where events go. Sending never blocks or fails the caller; a service that cannot take an
// event drops it.
class AnalyticsAdapter {
public:
    virtual ~AnalyticsAdapter() = default;
    virtual void Send(const std::string& isoTime, const std::string& name,
                      const AnalyticsParams& params) = 0;
    // Called once a frame: a batching adapter writes what it holds.
    virtual void Flush() {}
};

}  // namespace Orvane
