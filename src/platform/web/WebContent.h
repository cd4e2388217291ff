// The content the page downloaded (orvane.pack) as the game's content folder.
#pragma once

#include <string>

namespace engine::web {

// Takes the pack from the page into the program's memory and points Resources at it, under
// the content root "/content". False, with the reason, when the pack is missing or broken.
bool InstallContentPack(std::string& error);

}  // namespace engine::web
