// Names of the live-count kinds.
#include "platform/LiveCounts.h"

namespace engine {

// Turns a snapshot of live counts into text, pairing each array slot with the name of the LiveKind
// that has the same numeric value.
std::string_view LiveCounts::Name(LiveKind kind) {
    switch (kind) {
        case LiveKind::Objects: return "objects";
        case LiveKind::Components: return "components";
        case LiveKind::Tweens: return "tweens";
        case LiveKind::Routines: return "routines";
        case LiveKind::DelayedCalls: return "delayedCalls";
        case LiveKind::Waits: return "waits";
        case LiveKind::Subscriptions: return "subscriptions";
    }
    // Reached by a value outside the enum, which KindAt can produce from an index past the last
    // kind.
    return "?";
}

std::string LiveCounts::Describe(const Snapshot& counts) {
    std::string out;
    for (std::size_t i = 0; i < counts.size(); ++i) {
        if (i) out += ", ";
        out += Name(KindAt(i));
        out += ' ';
        out += std::to_string(counts[i]);
    }
    return out;
}

}  // namespace engine
