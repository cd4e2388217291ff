// Loaders of the authored records "GamePlaySettings", "LevelSettings" and "BlockShapeTemplates".
#pragma once

#include "data/BlockShapeTemplate.h"
#include "data/GamePlaySettings.h"
#include "data/LevelSO.h"
#include "data/RecordReader.h"

#include <nlohmann/json.hpp>

#include <string>

namespace Orvane {

// Each Parse function accepts exactly the fields of its record (absent fields keep their
// defaults) and throws RecordError naming `file`, the record and the field. Load functions read
// the record by name from the content folder and also throw engine::ContentError for a missing
// or malformed file.
class SettingsLoader {
public:
    static GamePlaySettings ParseGamePlaySettings(const nlohmann::json& record,
                                                  const std::string& file);
    static LevelSO ParseLevelSettings(const nlohmann::json& record, const std::string& file);
    static BlockShapeTemplates ParseBlockShapeTemplates(const nlohmann::json& record,
                                                        const std::string& file);

    static GamePlaySettings LoadGamePlaySettings();
    static LevelSO LoadLevelSettings();
    static BlockShapeTemplates LoadBlockShapeTemplates();

    // The content path of a record loaded by name: "settings/NAME.json".
    static std::string FileOf(const std::string& name);
};

}  // namespace Orvane
