// Texts of the screens in the current language, with a safe fallback.
#pragma once

#include <string>
#include <string_view>

namespace Orvane::ScreenTexts {

// The tagged text of the current language; when the language lacks the tag, the tag itself
// (logged once per tag), so a screen never shows an empty label.
std::string Get(std::string_view tag);

}  // namespace Orvane::ScreenTexts
