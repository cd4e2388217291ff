// The shared, load-once records.
#include "data/SharedSettings.h"

#include "data/SettingsLoader.h"
#include "platform/Log.h"

#include <memory>
#include <optional>
#include <string>

namespace Orvane {

namespace {

// Keeps the authored records in one process-wide state and fills a slot on its first request, so
// later calls return a reference to the same object. The getters share one template that runs the
// loader only while the slot is empty and turns a failure into default values plus a stored error.
// The callerReports flag, raised around getter calls, decides whether such an error is also
// logged. Set fills a slot directly, and a getter called after it does not load.
struct SharedSettingsState {
    std::optional<GamePlaySettings> gamePlay;
    std::optional<LevelSO> levels;
    std::optional<BlockShapeTemplates> templates;
    std::vector<std::string> errors;
    std::string levelsError;
    bool callerReports = false;
};

// A function-local static is built at the first call, so the state exists whenever a getter needs
// it, even during static initialisation.
SharedSettingsState& SharedSettingsData() {
    static SharedSettingsState state;
    return state;
}

template <class T, class Load>
const T& SharedSettingsGet(std::optional<T>& slot, Load load, std::string* error = nullptr) {
    if (!slot) {
        try {
            slot = load();
        } catch (const std::exception& e) {
            SharedSettingsData().errors.emplace_back(e.what());
            if (error) *error = e.what();
            // LoadAll's caller reports its errors itself; a lazy first use has nobody else to.
            if (!SharedSettingsData().callerReports) engine::Log::Error("{}", e.what());
            // The slot is filled on failure too, so the load is not tried again at each call and
            // one broken record adds one error.
            slot = T{};
        }
    }
    return *slot;
}

}  // namespace

const GamePlaySettings& SharedSettings::GetGamePlaySettings() {
    return SharedSettingsGet(SharedSettingsData().gamePlay, SettingsLoader::LoadGamePlaySettings);
}

const LevelSO& SharedSettings::GetLevelSettings() {
    return SharedSettingsGet(SharedSettingsData().levels, SettingsLoader::LoadLevelSettings,
                             &SharedSettingsData().levelsError);
}

std::string SharedSettings::LevelSettingsError() {
    // Read here, the error is the caller's to report; read at a first use, it is logged.
    SharedSettingsData().callerReports = true;
    // Called only for its effect on levelsError; a campaign that is already in its slot is not
    // read again.
    GetLevelSettings();
    SharedSettingsData().callerReports = false;
    return SharedSettingsData().levelsError;
}

const BlockShapeTemplates& SharedSettings::GetBlockShapeTemplates() {
    return SharedSettingsGet(SharedSettingsData().templates,
                             SettingsLoader::LoadBlockShapeTemplates);
}

std::vector<std::string> SharedSettings::LoadAll() {
    SharedSettingsData().callerReports = true;
    GetGamePlaySettings();
    GetBlockShapeTemplates();
    SharedSettingsData().callerReports = false;
    return SharedSettingsData().errors;
}

const std::vector<std::string>& SharedSettings::Errors() { return SharedSettingsData().errors; }

void SharedSettings::Set(GamePlaySettings settings) {
    SharedSettingsData().gamePlay = std::move(settings);
}
void SharedSettings::Set(LevelSO levels) { SharedSettingsData().levels = std::move(levels); }
void SharedSettings::Set(BlockShapeTemplates templates) {
    SharedSettingsData().templates = std::move(templates);
}

// Also drops the kept errors. References handed out earlier die with the old records, so fetch
// them again afterwards.
void SharedSettings::Reset() { SharedSettingsData() = SharedSettingsState{}; }

}  // namespace Orvane
