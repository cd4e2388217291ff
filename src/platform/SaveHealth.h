// Whether the player's progress is reaching the disk: the first failed save is logged once and
// announced, so the game can tell the player once instead of failing silently on every write.
#pragma once

#include "platform/Event.h"

#include <string>
#include <string_view>

namespace engine {

class SaveHealth {
public:
    // A save did not reach the disk (a failed write, a read-only or vanished save folder). The
    // first report logs one error line and raises OnProgressNotSavedEvent; later ones only log
    // at debug level.
    static void ReportFailure(std::string_view reason);
    static bool failing();
    // The reason of the first report ("" while saves succeed).
    static const std::string& reason();
    // Back to healthy (a new store was opened; tests).
    static void Reset();

    static Event<const std::string&> OnProgressNotSavedEvent;
};

}  // namespace engine
