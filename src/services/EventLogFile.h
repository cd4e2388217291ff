// The shipped analytics adapter: every event is one JSON line appended to "events.jsonl" in the
// player's data folder, written once a frame. The file is rotated before it passes its bound
// (the old one kept as "events.1.jsonl"); a folder that cannot be written drops events, with
// one log line.
#pragma once

#include "services/AnalyticsEvent.h"

#include <cstddef>
#include <string>

namespace Orvane {

class EventLogFile : public AnalyticsAdapter {
public:
    static constexpr const char* kFileName = "events.jsonl";
    static constexpr const char* kRotatedName = "events.1.jsonl";
    static constexpr std::size_t kDefaultLimit = 1024 * 1024;

    // An empty folder keeps nothing (a game on memory only).
    explicit EventLogFile(std::string folder, std::size_t limitBytes = kDefaultLimit);
    ~EventLogFile() override;

    void Send(const std::string& isoTime, const std::string& name,
              const AnalyticsParams& params) override;
    void Flush() override;

    std::string path() const;
    std::size_t droppedEvents() const { return m_dropped; }

private:
    std::string m_folder;
    std::size_t m_limit;
    std::string m_pending;
    std::size_t m_pendingEvents = 0;
    std::size_t m_dropped = 0;
    bool m_failureLogged = false;

    void Drop(const std::string& why);
};

}  // namespace Orvane
