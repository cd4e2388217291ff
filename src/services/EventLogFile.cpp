// Appending, rotating and dropping event lines.
#include "services/EventLogFile.h"

#include "platform/Log.h"

#include <cstdio>
#include <filesystem>
#include <system_error>
#include <utility>

namespace Orvane {

namespace fs = std::filesystem;

// Gathers event lines in memory and appends them to the file in one write per Flush. A Flush that
// succeeds empties the buffer; one that fails hands it to Drop, which discards the lines and
// counts them as lost. m_pendingEvents counts the lines in m_pending, so the two are reset
// together.
EventLogFile::EventLogFile(std::string folder, std::size_t limitBytes)
    : m_folder(std::move(folder)), m_limit(limitBytes) {}

EventLogFile::~EventLogFile() { Flush(); }

std::string EventLogFile::path() const {
    return m_folder.empty() ? std::string() : (fs::path(m_folder) / kFileName).string();
}

void EventLogFile::Send(const std::string& isoTime, const std::string& name,
                        const AnalyticsParams& params) {
    if (m_folder.empty()) return;
    // A folder that keeps failing must not grow the buffer without end.
    if (m_pending.size() > m_limit) {
        // The size is tested before the append, so the buffer can pass the limit by one line.
        ++m_dropped;
        return;
    }
    m_pending += AnalyticsEventLine(isoTime, name, params);
    m_pending += '\n';
    ++m_pendingEvents;
}

void EventLogFile::Drop(const std::string& why) {
    m_dropped += m_pendingEvents;
    m_pending.clear();
    m_pendingEvents = 0;
    if (!m_failureLogged) {
        m_failureLogged = true;
        engine::Log::Warn("analytics: {}; events are dropped, play goes on", why);
    }
}

void EventLogFile::Flush() {
    if (m_pending.empty()) return;
    const fs::path file = fs::path(m_folder) / kFileName;
    std::error_code ec;
    const auto size = fs::file_size(file, ec);
    // A missing file sets ec and skips the rotation. With a limit of 1000, 900 bytes on disk and
    // 150 pending make 1050, so the file is renamed first.
    if (!ec && size + m_pending.size() > m_limit) {
        fs::rename(file, fs::path(m_folder) / kRotatedName, ec);
        if (ec) return Drop("cannot rotate \"" + file.string() + "\": " + ec.message());
    }
    std::FILE* out = std::fopen(file.string().c_str(), "ab");
    if (!out) return Drop("cannot open \"" + file.string() + "\" for writing");
    const bool written = std::fwrite(m_pending.data(), 1, m_pending.size(), out) == m_pending.size();
    // Buffered bytes may reach the disk only at fclose, so its result counts as well.
    const bool closed = std::fclose(out) == 0;
    if (!written || !closed) return Drop("cannot write \"" + file.string() + "\" (disk full?)");
    m_pending.clear();
    m_pendingEvents = 0;
}

}  // namespace Orvane
