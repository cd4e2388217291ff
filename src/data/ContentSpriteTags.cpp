// Which theme sprite tags the records ask for, by the game's tag scheme: a content's tag is its
// type name, a staged content adds "Stage" and each stage it passes through.
#include "data/ContentSpriteTags.h"

#include "data/Enums.h"

#include <fmt/format.h>

#include <set>

namespace Orvane {

namespace {

// Gathers the sprite tags that templates, settings and levels ask for, each once, with the path of
// the field that asked first. SpriteTagsUsedBy passes one TagCollector through the whole walk: its
// set decides whether a tag is new, its list keeps the order. The visiting order therefore decides
// which field is reported: templates, then settings, then levels. Fields that hold text go
// straight to Add, while cell contents and goals go through AddType, which leaves out Empty.
struct TagCollector {
    std::vector<SpriteTagUse> list;
    std::set<std::string> seen;
    void Add(const std::string& tag, const std::string& usedBy) {
        // The insert is both the test and the record: a second "Red" returns false here, so the
        // first `usedBy` stays.
        if (tag.empty() || !seen.insert(tag).second) return;
        list.push_back({tag, usedBy});
    }
    void AddType(SpriteType type, const std::string& usedBy) {
        // Empty has the name "Empty" in its table, so Add would list it as a real tag without this
        // test. A value outside the enumeration has an empty name, which Add drops.
        if (type != SpriteType::Empty) Add(std::string(EnumName(type)), usedBy);
    }
};

// What carries a content's stages: the ice over it ("MagnetWithIce" shows IceStage2), else
// the content itself (PandaStage3, IceMachineStage1).
std::string StageCarrier(SpriteType type) {
    const std::string name(EnumName(type));
    const std::string ice = "Ice";
    // The length test must come before compare: the subtraction is unsigned and would wrap for a
    // name shorter than three letters. For "MagnetWithIce" the compare starts at 10 and finds
    // "Ice".
    if (name != "IceMachine" && name != "IceBomb" && name.size() >= ice.size() &&
        name.compare(name.size() - ice.size(), ice.size(), ice) == 0)
        return ice;
    return name;
}

void AddCatalogue(TagCollector& out, const std::vector<BlockShapeInfo>& list,
                  const std::string& path) {
    for (std::size_t i = 0; i < list.size(); ++i)
        out.Add(list[i].blockSpriteTag, fmt::format("{}[{}].blockSpriteTag", path, i));
}

}  // namespace

std::vector<SpriteTagUse> SpriteTagsUsedBy(const GamePlaySettings& s, const LevelSO& levels,
                                           const BlockShapeTemplates& templates) {
    TagCollector out;
    for (const auto& t : templates.templates)
        out.Add(t.spriteTag, "BlockShapeTemplates.templates." + t.name + ".spriteTag");
    for (std::size_t i = 0; i < s.blockSpriteColorTags.size(); ++i)
        out.Add(s.blockSpriteColorTags[i],
                fmt::format("GamePlaySettings.blockSpriteColorTags[{}]", i));
    AddCatalogue(out, s.standardBlockShapesInfo, "GamePlaySettings.standardBlockShapesInfo");
    AddCatalogue(out, s.advancedBlockShapesInfo, "GamePlaySettings.advancedBlockShapesInfo");
    // This tag is fixed in code rather than read from a record, and is needed only while blast
    // mode is enabled.
    if (s.blastModeSettings.modeEnabled) out.Add("Bomb", "GamePlaySettings.blastModeSettings");

    for (std::size_t li = 0; li < levels.Levels.size(); ++li) {
        const Level& level = levels.Levels[li];
        const std::string at = fmt::format("LevelSettings.Levels[{}]", li);
        AddCatalogue(out, level.standardBlockShapesInfo, at + ".standardBlockShapesInfo");
        AddCatalogue(out, level.advancedBlockShapesInfo, at + ".advancedBlockShapesInfo");
        AddCatalogue(out, level.FixedBlockShape, at + ".FixedBlockShape");
        for (std::size_t k = 0; k < level.spriteInfo.size(); ++k)
            out.Add(level.spriteInfo[k].spriteTag, fmt::format("{}.spriteInfo[{}]", at, k));
        for (std::size_t r = 0; r < level.rows.size(); ++r) {
            for (std::size_t c = 0; c < level.rows[r].coloum.size(); ++c) {
                const BlockSprite& cell = level.rows[r].coloum[c];
                const std::string where = fmt::format("{}.rows[{}].coloum[{}]", at, r, c);
                out.AddType(cell.spriteType, where);
                out.AddType(cell.secondarySpriteType, where);
                // Stages belong to the main content alone; the secondary one has only its type
                // tag.
                if (cell.spriteType == SpriteType::Empty || !cell.hasStages) continue;
                // A staged content shows every stage from its start down to 1.
                const std::string carrier = StageCarrier(cell.spriteType);
                // A Panda with stage 3 adds PandaStage3, PandaStage2 and PandaStage1; a stage of 0
                // adds nothing.
                for (int stage = cell.stage; stage >= 1; --stage)
                    out.Add(carrier + "Stage" + std::to_string(stage), where);
            }
        }
        for (std::size_t k = 0; k < level.Goal.size(); ++k)
            out.AddType(level.Goal[k].spriteType, fmt::format("{}.Goal[{}]", at, k));
        if (!level.SpecialBlockShape.empty() && level.SpecialBlockShape[0].allowSpecialBlockShape)
            out.AddType(level.SpecialBlockShape[0].spriteType, at + ".SpecialBlockShape[0]");
        // BombType spells its names as SpriteType does, so a bomb that already stands on a cell is
        // not listed twice.
        if (level.allowBombs) out.Add(std::string(EnumName(level.BombType)), at + ".BombType");
    }
    return out.list;
}

}  // namespace Orvane
