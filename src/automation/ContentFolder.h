// The content folder a program uses when none is given. Header-only: the program's option
// parsing (built into small harnesses too) needs it without linking the game.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

namespace Orvane::Automation {

// $ORVANE_CONTENT, else ./content, else `sourceTree`/content when given and present (so a program
// started from its build folder still finds the content), else "content".
inline std::string DefaultContentDir(const char* sourceTree) {
    namespace fs = std::filesystem;
    if (const char* env = std::getenv("ORVANE_CONTENT"); env && *env) return env;
    if (fs::is_directory("content")) return "content";
    if (sourceTree && fs::is_directory(fs::path(sourceTree) / "content"))
        return (fs::path(sourceTree) / "content").string();
    return "content";
}

}  // namespace Orvane::Automation
