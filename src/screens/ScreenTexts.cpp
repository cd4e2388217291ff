// Tagged texts with their fallback.
#include "screens/ScreenTexts.h"

#include "platform/Log.h"
#include "profile/LocalizationManager.h"

#include <fmt/format.h>

namespace Orvane::ScreenTexts {

// Looks the tag up in the localization manager and falls back to the tag itself when there is no
// manager, no entry or an empty one. The warning waits for a loaded table, so texts asked for
// earlier are not reported as missing from the language.
std::string Get(std::string_view tag) {
    if (auto* l = Localization::LocalizationManager::InstanceIfExists())
        if (auto text = l->GetTextWithTag(tag); text && !text->empty()) return *text;
    if (auto* l = Localization::LocalizationManager::InstanceIfExists(); l && l->HasLoadedTable())
        engine::Log::WarnOnce(fmt::format("screen-text:{}", tag),
                              fmt::format("language file has no text \"{}\"", tag));
    return std::string(tag);
}

}  // namespace Orvane::ScreenTexts
