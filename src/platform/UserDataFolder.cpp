// The player's data folder, set by the app.
#include "platform/UserDataFolder.h"

#include <utility>

namespace engine::UserDataFolder {
namespace {
std::string& Folder() {
    static std::string folder;
    return folder;
}
}  // namespace

void Set(std::string folder) { Folder() = std::move(folder); }
const std::string& Get() { return Folder(); }

}  // namespace engine::UserDataFolder
