// Field lists of the authored records and their loaders.
#include "data/SettingsLoader.h"

#include "data/LevelContentRules.h"
#include "data/RecordReader.h"
#include "data/SettingsRules.h"
#include "platform/Resources.h"

#include <set>

namespace Orvane {

// Field lists, found by RecordReader through argument-dependent lookup.

void ReadFields(RecordReader& r, GameModeSettings& s) {
    // Each string is the exact JSON key. A key left out of the record keeps the member's default,
    // and a key in the record with no Field() call here makes Finish() throw.
    r.Field("modeEnabled", s.modeEnabled);
    r.Field("boardSize", s.boardSize);
    r.Field("blockSize", s.blockSize);
    r.Field("blockSpace", s.blockSpace);
    r.Field("maxMoves", s.maxMoves);
    r.Field("standardShapeAllowed", s.standardShapeAllowed);
    r.Field("advancedShapeAllowed", s.advancedShapeAllowed);
    r.Field("pickShapeColorsFromThisLevel", s.pickShapeColorsFromThisLevel);
    r.Field("pickShapeFromThisLevel", s.pickShapeFromThisLevel);
    r.Field("allowRotation", s.allowRotation);
    r.Field("alwaysKeepFilled", s.alwaysKeepFilled);
    r.Field("shapeInactiveSize", s.shapeInactiveSize);
    r.Field("shapeDragPositionOffset", s.shapeDragPositionOffset);
    r.Field("allowRescueGame", s.allowRescueGame);
    r.Field("saveProgress", s.saveProgress);
}

void ReadFields(RecordReader& r, BlockShapeInfo& s) {
    r.Field("blockShape", s.blockShape);
    r.Field("blockSpriteTag", s.blockSpriteTag);
    r.Field("spawnProbability", s.spawnProbability);
}

void ReadFields(RecordReader& r, BlockShapeLevelListInfo& s) {
    r.Field("blockShape", s.blockShape);
    r.Field("spawnProbability", s.spawnProbability);
}

void ReadFields(RecordReader& r, BlockShapeLevelInfo& s) {
    r.Field("minLevel", s.minLevel);
    r.Field("maxLevel", s.maxLevel);
    r.Field("blockShapeInfoList", s.blockShapeInfoList);
}

void ReadFields(RecordReader& r, GamePlaySettings& s) {
    r.Field("standardBlockShapesInfo", s.standardBlockShapesInfo);
    r.Field("advancedBlockShapesInfo", s.advancedBlockShapesInfo);
    r.Field("blockSpriteColorTags", s.blockSpriteColorTags);
    r.Field("globalLevelModeBlockSize", s.globalLevelModeBlockSize);
    r.Field("globalLevelModeBlockSpace", s.globalLevelModeBlockSpace);
    r.Field("globalLevelShapeDragPositionOffset", s.globalLevelShapeDragPositionOffset);
    r.Field("globalLevelModeMaxMovesOffset", s.globalLevelModeMaxMovesOffset);
    r.Field("blockShapeLevelInfo", s.blockShapeLevelInfo);
    r.Field("levelToLoadInfo", s.levelToLoadInfo);
    r.Field("tutorialModeSettings", s.tutorialModeSettings);
    r.Field("classicModeSettings", s.classicModeSettings);
    r.Field("timeModeSettings", s.timeModeSettings);
    r.Field("blastModeSettings", s.blastModeSettings);
    r.Field("advancedModeSettings", s.advancedModeSettings);
    r.Field("initialTime", s.initialTime);
    r.Field("addSecondsOnLineBreak", s.addSecondsOnLineBreak);
    r.Field("blastModeCounter", s.blastModeCounter);
    r.Field("addBombAfterMoves", s.addBombAfterMoves);
    r.Field("blockScore", s.blockScore);
    r.Field("singleLineBreakScore", s.singleLineBreakScore);
    r.Field("multiLineScoreMultiplier", s.multiLineScoreMultiplier);
    r.Field("rewardOnGameOver", s.rewardOnGameOver);
    r.Field("giveFixedReward", s.giveFixedReward);
    r.Field("fixedRewardAmount", s.fixedRewardAmount);
    r.Field("rewardPerLineCompleted", s.rewardPerLineCompleted);
    // Runs after the fields are read, so it judges the value that will be used: the one from the
    // record, or the default if the key was absent.
    if (auto problem = SettingsRules::BombIntervalProblem(s.addBombAfterMoves))
        r.FailField("addBombAfterMoves", *problem);
}

void ReadFields(RecordReader& r, Mode& s) {
    r.Field("GameMode", s.GameMode);
    r.Field("GameModeSettings", s.GameModeSettings);
}

void ReadFields(RecordReader& r, BlockSprite& s) {
    // Only the types are checked at this point. Whether the combination of contents, stage and
    // counter is allowed is decided by CellProblem, once the level that owns the cell has read its
    // rows.
    r.Field("spriteType", s.spriteType);
    r.Field("secondarySpriteType", s.secondarySpriteType);
    r.Field("hasStages", s.hasStages);
    r.Field("stage", s.stage);
    r.Field("remainingCounter", s.remainingCounter);
}

// A cell is the full record, or just the name of its `spriteType` (the common case).
void ReadFields(RecordReader& r, Row& s);

void ReadFields(RecordReader& r, LevelGoal& s) {
    // A goal can't be judged alone, since whether it can be met depends on the rest of the level;
    // the Level reader passes it to GoalProblem after everything is read.
    r.Field("spriteType", s.spriteType);
    r.Field("target", s.target);
}

void ReadFields(RecordReader& r, SpecialBlock& s) {
    r.Field("allowSpecialBlockShape", s.allowSpecialBlockShape);
    r.Field("probability", s.probability);
    r.Field("spriteType", s.spriteType);
}

void ReadFields(RecordReader& r, Guide& s) {
    r.Field("enabled", s.enabled);
    r.Field("guideSprite", s.guideSprite);
    r.Field("guideMessage", s.guideMessage);
}

void ReadFields(RecordReader& r, SpriteInfo& s) {
    r.Field("spriteTag", s.spriteTag);
    r.Field("probability", s.probability);
}

void ReadFields(RecordReader& r, ConveyorLocation& s) {
    // Keys are matched letter for letter, so "onColoum" has to stay the same here and in the
    // records. If only one side is renamed, Finish() reports the record's key as an unknown field.
    r.Field("onRow", s.onRow);
    r.Field("onColoum", s.onColoum);
    r.Field("reverse", s.reverse);
    r.Field("conveyorWidth", s.conveyorWidth);
    r.Field("PositionOnGrid", s.PositionOnGrid);
}

void ReadFields(RecordReader& r, LinearConveyor& s) {
    // The flag doesn't skip the list: the locations of a disabled belt are still read and
    // type-checked, so a malformed entry fails the load either way.
    r.Field("enabled", s.enabled);
    r.Field("Locations", s.Locations);
}

void ReadFields(RecordReader& r, CircularConveyor& s) {
    // Only types are checked here; whether the measurements form a loop that fits the board is
    // left to ConveyorProblem, which sees the whole level.
    r.Field("enabled", s.enabled);
    r.Field("length", s.length);
    r.Field("height", s.height);
    r.Field("startPosition", s.startPosition);
}

void ReadFields(RecordReader& r, BlockConveyors& s) {
    r.Field("position", s.position);
    r.Field("conveyorType", s.conveyorType);
}

void ReadFields(RecordReader& r, SingleBlockConveyor& s) {
    r.Field("enabled", s.enabled);
    r.Field("blockConveyors", s.blockConveyors);
}

void ReadFields(RecordReader& r, ConveyorBelts& s) {
    r.Field("enabled", s.enabled);
    r.Field("CircularConveyor", s.CircularConveyor);
    r.Field("LinearConveyor", s.LinearConveyor);
    r.Field("SingleBlockConveyor", s.SingleBlockConveyor);
}

void ReadFields(RecordReader& r, JewelMachines& s) {
    r.Field("enabled", s.enabled);
    r.Field("counter", s.counter);
    r.Field("GemsToSpwan", s.GemsToSpwan);
}

void ReadFields(RecordReader& r, Stick& s) {
    r.Field("onVertical", s.onVertical);
    r.Field("onHorrizontal", s.onHorrizontal);
    r.Field("length", s.length);
    r.Field("startingPosition", s.startingPosition);
}

void ReadFields(RecordReader& r, BlockerSticks& s) {
    r.Field("enabled", s.enabled);
    r.Field("Stick", s.Stick);
}

// Reads all the fields first, then checks them against each other: bomb interval, board size, row
// and cell counts, cell contents, goals, sticks and belts. The order matters, because the later
// rules take the whole level and expect its fields to be filled in. The first problem throws, so
// one load reports one error.
void ReadFields(RecordReader& r, Level& s) {
    r.Field("Mode", s.Mode);
    r.Field("SpecialBlockShape", s.SpecialBlockShape);
    r.Field("ConveyorBelts", s.ConveyorBelts);
    r.Field("spriteInfo", s.spriteInfo);
    r.Field("standardBlockShapesInfo", s.standardBlockShapesInfo);
    r.Field("advancedBlockShapesInfo", s.advancedBlockShapesInfo);
    r.Field("FixedBlockShape", s.FixedBlockShape);
    r.Field("Goal", s.Goal);
    r.Field("JewelMachine", s.JewelMachine);
    r.Field("BlockerStick", s.BlockerStick);
    r.Field("allowBombs", s.allowBombs);
    r.Field("BombType", s.BombType);
    r.Field("remainingcounter", s.remainingcounter);
    r.Field("addBombAfterMoves", s.addBombAfterMoves);
    r.Field("guide", s.guide);
    r.Field("rows", s.rows);
    if (auto problem = SettingsRules::BombIntervalProblem(s.addBombAfterMoves))
        r.FailField("addBombAfterMoves", *problem);

    // The board is built from `rows`, so they must cover it exactly.
    const int n = BoardSideLength(s.Mode.GameModeSettings.boardSize);
    // Comes before the row checks, which use n as the expected count of both rows and cells.
    if (n < 5 || n > 12)
        r.FailField("Mode.GameModeSettings.boardSize", "a level needs a board size of 5 to 12");
    // With n = 8 and seven rows, the message reads "expected 8 rows for the 8 x 8 board, found 7".
    if (static_cast<int>(s.rows.size()) != n)
        r.FailField("rows", "expected " + std::to_string(n) + " rows for the " + std::to_string(n) +
                                " x " + std::to_string(n) + " board, found " +
                                std::to_string(s.rows.size()));
    for (std::size_t i = 0; i < s.rows.size(); ++i) {
        const auto count = s.rows[i].coloum.size();
        // Each row must be as wide as the board is high; a short row is reported as a whole,
        // before its cells are looked at.
        if (static_cast<int>(count) != n)
            r.FailField("rows[" + std::to_string(i) + "].coloum",
                        "expected " + std::to_string(n) + " cells, found " + std::to_string(count));
        for (std::size_t c = 0; c < count; ++c) {
            if (auto problem = LevelContentRules::CellProblem(s.rows[i].coloum[c]))
                r.FailField("rows[" + std::to_string(i) + "].coloum[" + std::to_string(c) + "]",
                            *problem);
            // Machines get a second check that needs their position and the level around them;
            // other cells are done after CellProblem.
            if (s.rows[i].coloum[c].spriteType != SpriteType::JewelMachine) continue;
            if (auto problem = LevelContentRules::JewelMachineProblem(s, static_cast<int>(i), static_cast<int>(c)))
                r.FailField("rows[" + std::to_string(i) + "].coloum[" + std::to_string(c) + "]",
                            *problem);
        }
    }
    // A level is never started half-built: every goal must be reachable.
    for (std::size_t k = 0; k < s.Goal.size(); ++k)
        if (auto problem = LevelContentRules::GoalProblem(s, k))
            r.FailField("Goal[" + std::to_string(k) + "]", *problem);
    // StickProblem takes the level and an index because it compares a stick with the ones before
    // it. When two sticks overlap, the later one is named.
    for (std::size_t k = 0; k < s.BlockerStick.Stick.size(); ++k)
        if (auto problem = LevelContentRules::StickProblem(s, k))
            r.FailField("BlockerStick.Stick[" + std::to_string(k) + "]", *problem);
    // The problem carries its own field path below the level, and FailField puts the reader's path
    // in front, giving for example
    // "LevelSettings.Levels[0].ConveyorBelts.LinearConveyor.Locations[1]".
    if (auto problem = LevelContentRules::ConveyorProblem(s)) r.FailField(problem->field, problem->problem);
}

// One bad level rejects the whole campaign, since its error leaves the array reader. Paths count
// from 0 while GetLevel() counts from 1, so an error at Levels[2] concerns level 3.
void ReadFields(RecordReader& r, LevelSO& s) { r.Field("Levels", s.Levels); }

void ReadFields(RecordReader& r, BlockShapeTemplate& s) {
    r.Field("name", s.name);
    r.Field("blockShapeType", s.blockShapeType);
    r.Field("shape", s.shape);
    r.Field("canPlaceOnBlockerStick", s.canPlaceOnBlockerStick);
    r.Field("spriteTag", s.spriteTag);

    if (s.name.empty()) r.FailField("name", "a template needs a name");
    if (s.shape.empty()) r.FailField("shape", "a template needs at least one row");
    // Set by the first 'X' in any row, and tested only after the whole shape has been scanned.
    bool anyBlock = false;
    for (std::size_t i = 0; i < s.shape.size(); ++i) {
        const auto& line = s.shape[i];
        const std::string where = "shape[" + std::to_string(i) + "]";
        // The first row sets the width: "XX" followed by "X" fails at shape[1]. The separate empty
        // test is needed because an empty first row would match its own length.
        if (line.empty() || line.size() != s.shape.front().size())
            r.FailField(where, "every row needs the same, non-zero number of columns");
        for (char ch : line) {
            // The match is exact, so a lowercase 'x' or a space is rejected rather than taken as a
            // gap.
            if (ch != 'X' && ch != '.')
                r.FailField(where, std::string("use 'X' for a block and '.' for a gap, found '") +
                                       ch + "'");
            anyBlock = anyBlock || ch == 'X';
        }
    }
    // Catches a well-formed grid made only of gaps, such as two rows of "..".
    if (!anyBlock) r.FailField("shape", "a template needs at least one block");
}

void ReadFields(RecordReader& r, BlockShapeTemplates& s) {
    r.Field("templates", s.templates);
    std::set<std::string> names;
    for (std::size_t i = 0; i < s.templates.size(); ++i) {
        // insert() returns false in `second` when the name is already in the set, so the later of
        // two equal names is reported. The comparison is case-sensitive. This runs after all
        // templates are read, so a malformed template is reported ahead of a duplicate name.
        if (!names.insert(s.templates[i].name).second)
            r.FailField("templates[" + std::to_string(i) + "].name",
                        "duplicate template name \"" + s.templates[i].name + "\"");
    }
}

void ReadFields(RecordReader& r, Row& s) {
    // Built by hand because the cells are read outside Field(), which would otherwise extend the
    // path for their errors.
    const std::string path = RecordReader::Join(r.path(), "coloum");
    // Field() marks the name as known; the cells are read here to allow the short form.
    nlohmann::json cells;
    r.Field("coloum", cells);
    // Still null when the key is absent or explicitly null, as Field() returns early for both. The
    // row then keeps its default cells, and the level's cell count check judges them.
    if (cells.is_null()) return;
    if (!cells.is_array())
        r.Fail(path, std::string("expected an array, found ") + cells.type_name());
    s.coloum.clear();
    s.coloum.reserve(cells.size());
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const std::string where = path + "[" + std::to_string(i) + "]";
        // A fresh cell each time, so fields that one record leaves out take their defaults and not
        // the previous cell's values.
        BlockSprite cell;
        // A string goes to the enumeration reader and fills only spriteType. Anything else goes to
        // the record reader, which accepts only an object: a bare number or null fails, although a
        // full record may give spriteType as a number.
        if (cells[i].is_string())
            r.ReadValue(cells[i], where, cell.spriteType);
        else
            r.ReadValue(cells[i], where, cell);
        s.coloum.push_back(cell);
    }
}

namespace {

// `name` becomes the root of every error path, and `file` is used only in messages. A failure
// throws RecordError, so the caller never receives a partly read record.
template <class T>
T ParseSettingsRecord(const nlohmann::json& record, const std::string& file,
                      const std::string& name) {
    return RecordReader::ReadRecord<T>(record, file, name);
}

}  // namespace

// Takes JSON that is already in memory and opens no file itself, so a record from another source
// goes through the same checks as a loaded one.
GamePlaySettings SettingsLoader::ParseGamePlaySettings(const nlohmann::json& record,
                                                       const std::string& file) {
    return ParseSettingsRecord<GamePlaySettings>(record, file, "GamePlaySettings");
}

LevelSO SettingsLoader::ParseLevelSettings(const nlohmann::json& record, const std::string& file) {
    return ParseSettingsRecord<LevelSO>(record, file, "LevelSettings");
}

BlockShapeTemplates SettingsLoader::ParseBlockShapeTemplates(const nlohmann::json& record,
                                                             const std::string& file) {
    return ParseSettingsRecord<BlockShapeTemplates>(record, file, "BlockShapeTemplates");
}

// Builds the label shown in errors: "LevelSettings" gives "settings/LevelSettings.json". Nothing
// here opens that path.
std::string SettingsLoader::FileOf(const std::string& name) { return "settings/" + name + ".json"; }

// LoadSettings and FileOf must be given the same name, or errors would point to a different file
// than the one that was read.
GamePlaySettings SettingsLoader::LoadGamePlaySettings() {
    return ParseGamePlaySettings(engine::Resources::LoadSettings("GamePlaySettings"),
                                 FileOf("GamePlaySettings"));
}

LevelSO SettingsLoader::LoadLevelSettings() {
    return ParseLevelSettings(engine::Resources::LoadSettings("LevelSettings"),
                              FileOf("LevelSettings"));
}

BlockShapeTemplates SettingsLoader::LoadBlockShapeTemplates() {
    return ParseBlockShapeTemplates(engine::Resources::LoadSettings("BlockShapeTemplates"),
                                    FileOf("BlockShapeTemplates"));
}

}  // namespace Orvane
