// Cross-record checks of the authored content.
#include "data/ContentCheck.h"

#include "data/ColourTags.h"
#include "data/RecordReader.h"
#include "data/SettingsLoader.h"
#include "platform/Resources.h"

#include <fmt/format.h>

#include <set>

namespace Orvane {

namespace {

// The message for levelToLoadInfo spells this number out, so the two have to be changed together.
constexpr int kContentCheckMaxLevels = 300;

// Collects problems instead of stopping at the first, so a single run can report everything wrong
// with the content.
struct ContentProblems {
    std::vector<std::string> list;
    void Add(const std::string& file, const std::string& path, const std::string& problem) {
        list.push_back(fmt::format("{}: {}: {}", file, path, problem));
    }
};

// `fixedPieces`: the list deals fixed pieces, whose count is a quarter-turn count (any whole
// number, see SettingsRules::QuarterTurns) rather than a weight.
void CheckCatalogue(ContentProblems& out, const std::string& file, const std::string& path,
                    const std::vector<BlockShapeInfo>& list, const BlockShapeTemplates& templates,
                    bool fixedPieces) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        const auto& e = list[i];
        const std::string at = fmt::format("{}[{}]", path, i);
        // The name must match a template exactly; the remaining tests on the entry still run when
        // it does not.
        if (!templates.Find(e.blockShape))
            out.Add(file, at + ".blockShape",
                    fmt::format("no piece template named \"{}\"", e.blockShape));
        // An empty tag passes here, unlike in a level's spriteInfo, where a tag is required.
        if (!e.blockSpriteTag.empty() && !IsColourTag(e.blockSpriteTag))
            out.Add(file, at + ".blockSpriteTag",
                    fmt::format("\"{}\" is not a colour tag (b1 .. b6)", e.blockSpriteTag));
        if (!fixedPieces && e.spawnProbability < 0)
            out.Add(file, at + ".spawnProbability", "a weight cannot be negative");
    }
}

// Campaign levels pass false for usesOwnCellSize: their cell size and gap are judged once, from
// the global level values in Run, so the figures in each level's own record are not examined.
void CheckPlayedMode(ContentProblems& out, const std::string& file, const std::string& path,
                     const GameModeSettings& m, bool usesOwnCellSize) {
    const int n = BoardSideLength(m.boardSize);
    // Sides from 5 to 12 pass, both ends included.
    if (n < 5 || n > 12) out.Add(file, path + ".boardSize", "a played mode needs a board size");
    if (usesOwnCellSize && !(m.blockSize > 0))
        out.Add(file, path + ".blockSize", "cell size must be above 0");
    // A gap of 0 is allowed, while a cell size of 0 is not.
    if (usesOwnCellSize && m.blockSpace < 0)
        out.Add(file, path + ".blockSpace", "cell gap cannot be negative");
    if (!(m.shapeInactiveSize > 0))
        out.Add(file, path + ".shapeInactiveSize", "tray scale must be above 0");
    // One of the three piece sources is enough. This looks only at the switches; whether the lists
    // behind them hold entries is not tested here.
    if (!m.standardShapeAllowed && !m.advancedShapeAllowed && !m.pickShapeFromThisLevel)
        out.Add(file, path, "no catalogue to deal pieces from");
}

}  // namespace

// Compares the three loaded records with each other: pieces against templates first, then modes
// and general values, then the campaign list, and last each level. Nothing is changed, and an
// empty result means no problem was found. Each entry starts with the file that holds the faulty
// value.
std::vector<std::string> ContentCheck::Run(const GamePlaySettings& s, const LevelSO& levels,
                                           const BlockShapeTemplates& templates) {
    ContentProblems out;
    const std::string gpFile = SettingsLoader::FileOf("GamePlaySettings");
    const std::string lvFile = SettingsLoader::FileOf("LevelSettings");
    const std::string tpFile = SettingsLoader::FileOf("BlockShapeTemplates");

    // Every piece kind has a template, so every kind can be dealt and restored.
    std::set<BlockShapeType> kinds;
    // This pass gathers the kinds that do have a template; the loop after it goes through the enum
    // table and reports those left over. Two templates of one kind count once.
    for (const auto& t : templates.templates) {
        kinds.insert(t.blockShapeType);
        if (!t.spriteTag.empty() && !IsColourTag(t.spriteTag))
            out.Add(tpFile, "BlockShapeTemplates.templates." + t.name + ".spriteTag",
                    fmt::format("\"{}\" is not a colour tag (b1 .. b6)", t.spriteTag));
    }
    for (const auto& e : EnumTable<BlockShapeType>::Entries())
        if (!kinds.count(e.value))
            out.Add(tpFile, "BlockShapeTemplates.templates",
                    fmt::format("no template of kind {}", e.name));

    const std::string gp = "GamePlaySettings";
    // Emptiness is tested first because front() on an empty vector is undefined. If the first
    // entry names an unknown template, Find returns null and this check stays quiet;
    // CheckCatalogue then reports the name, so the mistake is listed once.
    if (s.standardBlockShapesInfo.empty()) {
        out.Add(gpFile, gp + ".standardBlockShapesInfo", "the standard catalogue is empty");
    } else if (const auto* first = templates.Find(s.standardBlockShapesInfo.front().blockShape);
               first && first->BlockCount() != 1) {
        out.Add(gpFile, gp + ".standardBlockShapesInfo[0]",
                "the first entry must be the single-block piece");
    }
    CheckCatalogue(out, gpFile, gp + ".standardBlockShapesInfo", s.standardBlockShapesInfo,
                   templates, false);
    CheckCatalogue(out, gpFile, gp + ".advancedBlockShapesInfo", s.advancedBlockShapesInfo,
                   templates, false);
    // An empty list is reported here because the loop below would pass over it without a word.
    if (s.blockSpriteColorTags.empty())
        out.Add(gpFile, gp + ".blockSpriteColorTags", "no colour tags to draw from");
    for (std::size_t i = 0; i < s.blockSpriteColorTags.size(); ++i)
        if (!IsColourTag(s.blockSpriteColorTags[i]))
            out.Add(
                gpFile, fmt::format("{}.blockSpriteColorTags[{}]", gp, i),
                fmt::format("\"{}\" is not a colour tag (b1 .. b6)", s.blockSpriteColorTags[i]));

    CheckPlayedMode(out, gpFile, gp + ".classicModeSettings", s.classicModeSettings, true);
    CheckPlayedMode(out, gpFile, gp + ".timeModeSettings", s.timeModeSettings, true);
    CheckPlayedMode(out, gpFile, gp + ".blastModeSettings", s.blastModeSettings, true);
    CheckPlayedMode(out, gpFile, gp + ".advancedModeSettings", s.advancedModeSettings, true);
    // The tutorial's values are checked only while it is enabled; the four modes above are checked
    // whatever their switch says.
    if (s.tutorialModeSettings.modeEnabled)
        CheckPlayedMode(out, gpFile, gp + ".tutorialModeSettings", s.tutorialModeSettings, true);
    if (s.initialTime <= 0) out.Add(gpFile, gp + ".initialTime", "the Timed clock needs time");
    // Adding 0 seconds for a cleared line is allowed, whereas the starting time and the blast
    // counter must be above 0.
    if (s.addSecondsOnLineBreak < 0)
        out.Add(gpFile, gp + ".addSecondsOnLineBreak", "cannot be negative");
    if (s.blastModeCounter <= 0) out.Add(gpFile, gp + ".blastModeCounter", "must be above 0");
    // The bomb periods are the loader's rule (SettingsRules): a bad one fails the load above.

    for (std::size_t i = 0; i < s.blockShapeLevelInfo.size(); ++i) {
        const auto& info = s.blockShapeLevelInfo[i];
        const std::string at = fmt::format("{}.blockShapeLevelInfo[{}]", gp, i);
        // Equal bounds pass, giving a range of a single level.
        if (info.minLevel > info.maxLevel)
            out.Add(gpFile, at,
                    fmt::format("minLevel {} is above maxLevel {}", info.minLevel, info.maxLevel));
        // Only the name and the sign of each percentage are checked; their sum is not.
        for (std::size_t k = 0; k < info.blockShapeInfoList.size(); ++k) {
            const auto& e = info.blockShapeInfoList[k];
            if (!templates.Find(e.blockShape))
                out.Add(gpFile, fmt::format("{}.blockShapeInfoList[{}].blockShape", at, k),
                        fmt::format("no piece template named \"{}\"", e.blockShape));
            if (e.spawnProbability < 0)
                out.Add(gpFile, fmt::format("{}.blockShapeInfoList[{}].spawnProbability", at, k),
                        "a percentage cannot be negative");
        }
    }

    const int levelCount = static_cast<int>(levels.Levels.size());
    if (static_cast<int>(s.levelToLoadInfo.size()) > kContentCheckMaxLevels)
        out.Add(gpFile, gp + ".levelToLoadInfo", "the campaign has at most 300 levels");
    for (std::size_t i = 0; i < s.levelToLoadInfo.size(); ++i) {
        const int index = s.levelToLoadInfo[i];
        // Entries count records from 1, not 0. With 50 records, 1 and 50 pass while 0 and 51 are
        // reported. The message also counts the campaign level from 1, so the entry at index 0 is
        // called level 1.
        if (index < 1 || index > levelCount)
            out.Add(gpFile, fmt::format("{}.levelToLoadInfo[{}]", gp, i),
                    fmt::format("level {} maps to record {}, outside 1 .. {}", i + 1, index,
                                levelCount));
    }
    // The cell size matters only if there are levels to play, so an empty level record raises no
    // complaint about it. The gap is checked either way.
    if (levelCount > 0 && !(s.globalLevelModeBlockSize > 0))
        out.Add(gpFile, gp + ".globalLevelModeBlockSize", "levels need a cell size above 0");
    if (s.globalLevelModeBlockSpace < 0)
        out.Add(gpFile, gp + ".globalLevelModeBlockSpace", "cannot be negative");

    // Goes through every record, including those that no entry of levelToLoadInfo points to. The
    // index in the reported path counts from 0, one less than the record number used in that list.
    for (int li = 0; li < levelCount; ++li) {
        const Level& level = levels.Levels[static_cast<std::size_t>(li)];
        const std::string at = fmt::format("LevelSettings.Levels[{}]", li);
        CheckPlayedMode(out, lvFile, at + ".Mode.GameModeSettings", level.Mode.GameModeSettings,
                        false);
        if (level.Mode.GameMode != GameMode::Level)
            out.Add(lvFile, at + ".Mode.GameMode", "a campaign level plays in the Level mode");
        CheckCatalogue(out, lvFile, at + ".standardBlockShapesInfo", level.standardBlockShapesInfo,
                       templates, false);
        CheckCatalogue(out, lvFile, at + ".advancedBlockShapesInfo", level.advancedBlockShapesInfo,
                       templates, false);
        // Passing true skips the negative-weight test, because spawnProbability holds turns in
        // this list.
        CheckCatalogue(out, lvFile, at + ".FixedBlockShape", level.FixedBlockShape, templates,
                       true);
        for (std::size_t k = 0; k < level.spriteInfo.size(); ++k) {
            if (!IsColourTag(level.spriteInfo[k].spriteTag))
                out.Add(lvFile, fmt::format("{}.spriteInfo[{}].spriteTag", at, k),
                        fmt::format("\"{}\" is not a colour tag (b1 .. b6)",
                                    level.spriteInfo[k].spriteTag));
            if (level.spriteInfo[k].probability < 0)
                out.Add(lvFile, fmt::format("{}.spriteInfo[{}].probability", at, k),
                        "cannot be negative");
        }
        // An empty list is a problem only for a level that draws its colours from it.
        if (level.Mode.GameModeSettings.pickShapeColorsFromThisLevel && level.spriteInfo.empty())
            out.Add(lvFile, at + ".spriteInfo", "colours come from the level but it lists none");
        // The target loop below does nothing for an empty goal list, so the missing goal needs its
        // own test.
        if (level.Goal.empty()) out.Add(lvFile, at + ".Goal", "a level needs a goal");
        for (std::size_t k = 0; k < level.Goal.size(); ++k)
            if (level.Goal[k].target <= 0)
                out.Add(lvFile, fmt::format("{}.Goal[{}].target", at, k), "must be above 0");
        // The global offset applies to every level, so the sum is what counts: 20 moves with an
        // offset of -20 leave 0 and are reported, while -19 leaves 1 and passes. A change to the
        // offset alone can therefore make many levels fail.
        if (level.Mode.GameModeSettings.maxMoves + s.globalLevelModeMaxMovesOffset <= 0)
            out.Add(lvFile, at + ".Mode.GameModeSettings.maxMoves", "a level needs moves");
    }
    return out.list;
}

// Loads the three records itself and then hands them to Run. Exceptions derived from
// std::exception become entries in the returned list, so callers get load errors and content
// problems in the same form.
std::vector<std::string> ContentCheck::RunOnContent() {
    GamePlaySettings settings;
    LevelSO levels;
    BlockShapeTemplates templates;
    std::vector<std::string> loadErrors;
    // Each load has its own try block, so a failure in one file does not hide errors in the other
    // two.
    try {
        settings = SettingsLoader::LoadGamePlaySettings();
    } catch (const std::exception& e) {
        loadErrors.emplace_back(e.what());
    }
    try {
        levels = SettingsLoader::LoadLevelSettings();
    } catch (const std::exception& e) {
        loadErrors.emplace_back(e.what());
    }
    try {
        templates = SettingsLoader::LoadBlockShapeTemplates();
    } catch (const std::exception& e) {
        loadErrors.emplace_back(e.what());
    }
    // Cross checks on half-loaded content would only repeat the load errors.
    if (!loadErrors.empty()) return loadErrors;
    // Reached only when all three loads succeeded, so Run never sees a default-constructed record
    // standing in for a failed one.
    return Run(settings, levels, templates);
}

}  // namespace Orvane
