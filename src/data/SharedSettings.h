// The authored records loaded once by name and shared read-only by every component.
#pragma once

#include "data/BlockShapeTemplate.h"
#include "data/GamePlaySettings.h"
#include "data/LevelSO.h"

#include <string>
#include <vector>

namespace Orvane {

// Each record is loaded from the content folder on first use. A record that fails to load is
// replaced by its defaults and the error is kept (and logged once), so the game never crashes
// on bad content; the app checks LoadAll() at start and refuses to run on broken content.
// The campaign ("LevelSettings", a megabyte of level records) is not part of LoadAll: an endless
// game never needs it, so it is read at the first level-mode use, and a broken campaign stops
// only the levels (LevelSettingsError says why; ctest's content checks read it all).
class SharedSettings {
public:
    static const GamePlaySettings& GetGamePlaySettings();
    static const LevelSO& GetLevelSettings();
    static const BlockShapeTemplates& GetBlockShapeTemplates();

    // Loads the records every game needs now (all but the campaign); returns every load error
    // for the caller to report (it is not also logged, so the player reads each once).
    static std::vector<std::string> LoadAll();
    // The campaign's load error (reading it now if not yet read, the error then not logged: the
    // caller reports it), or empty when it loaded.
    static std::string LevelSettingsError();
    static const std::vector<std::string>& Errors();

    // Tests and tools: use these records instead of the content folder's.
    static void Set(GamePlaySettings settings);
    static void Set(LevelSO levels);
    static void Set(BlockShapeTemplates templates);
    // Forgets every record; the next use loads again.
    static void Reset();
};

}  // namespace Orvane
