// The tray: decks, dealing, refill and compaction, restore, bomb drops and power-up operations.
#include "game/BlockShapesController.h"

#include "data/SettingsRules.h"
#include "data/SharedSettings.h"
#include "game/Block.h"
#include "game/BlockShape.h"
#include "game/BlockShapePlacementChecker.h"
#include "game/BoardGenerator.h"
#include "game/BoardMask.h"
#include "game/GamePlay.h"
#include "game/GamePlayUI.h"
#include "level/TargetController.h"
#include "platform/GameObject.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/RectTransform.h"
#include "platform/Saturating.h"
#include "platform/Scene.h"
#include "powerups/BoxingGlove.h"
#include "tween/OVTweenExtentions.h"

#include <algorithm>

namespace Orvane {

namespace {

namespace TrayTw = UITween::OVTweenExtentions;

// Slide timings for the tray. A normal refill waits 0.3 and slides for 0.5, so it settles after
// 0.8; a piece dealt into the last slot alone waits 0.1 and slides for 0.3, settling after 0.4.
constexpr float kFillSlideTime = 0.5f;
constexpr float kFillSlideDelay = 0.3f;
constexpr float kLastSlotFrom = 300;
constexpr float kLastSlotSlideTime = 0.3f;
constexpr float kLastSlotSlideDelay = 0.1f;
constexpr float kReorderSlideTime = 0.3f;
constexpr float kReorderSlideDelay = 0.1f;

// A bomb after every `every` placements; 0 never, -1 after each one.
bool BombDue(int placed, int every) { return every != 0 && placed % every == 0; }

}  // namespace

// Destroys the piece but keeps blockParent, so the slot can be filled again. Clearing the pointer
// makes the slot count as empty at once for the code that fills it next.
void ShapeContainer::Reset() {
    if (blockShape) {
        blockShape->scene().Destroy(blockShape->gameObject());
        blockShape = nullptr;
    }
}

// ---- set-up and session context ----

void BlockShapesController::Awake() {
    // Settings that were set beforehand are kept. Otherwise the UI's own settings win over the
    // shared ones.
    if (!m_gamePlaySettings) {
        GamePlayUI* ui = GamePlayUI::InstanceIfExists();
        m_gamePlaySettings = ui && ui->gamePlaySettings ? ui->gamePlaySettings
                                                        : &SharedSettings::GetGamePlaySettings();
    }
    if (!shapeTemplates) shapeTemplates = &SharedSettings::GetBlockShapeTemplates();
    if (!blockShapePlacementChecker) {
        blockShapePlacementChecker = GetComponent<BlockShapePlacementChecker>();
        if (!blockShapePlacementChecker)
            blockShapePlacementChecker = gameObject()->AddComponent<BlockShapePlacementChecker>();
    }
    // A scene that authored no slots gets three side by side.
    if (allShapeContainers.empty()) {
        // With three slots, i - 1 gives -1, 0 and 1, so they stand at -slotSpacing, 0 and
        // +slotSpacing around the tray's origin.
        for (int i = 0; i < kSlotCount; ++i) {
            engine::GameObject* slot =
                scene().CreateUIObject("ShapeContainer-" + std::to_string(i), transform());
            slot->transform()->set_localPosition({static_cast<float>(i - 1) * slotSpacing, 0, 0});
            allShapeContainers.push_back({slot->transform(), nullptr});
        }
    }
    // The Invoke and CancelInvoke calls below refer to these methods by name, so the strings here
    // and there must stay the same.
    RegisterMethod("UpdateShapeContainers", [this] { UpdateShapeContainers(); });
    RegisterMethod("CheckAllShapesCanbePlaced", [this] { CheckAllShapesCanbePlaced(); });
    // The timed release gives back one lock and opens the tray when the last one is gone. The
    // count must drop before the method is called, because the method returns while any lock is
    // held.
    RegisterMethod("EnableAllBlockShapeContainerInput", [this] {
        if (m_inputBlocks > 0) --m_inputBlocks;
        if (m_inputBlocks == 0) EnableAllBlockShapeContainerInput();
    });
}

// Subscribes to the session events and hooks the tray into GamePlay, which can then prepare and
// reset it through the two callbacks. They capture this, so OnDisable has to take them out again.
void BlockShapesController::OnEnable() {
    GamePlayUI::OnShapePlacedEvent.Add(this, [this] { OnShapePlaced(); });
    GamePlayUI::OnGamePausedEvent.Add(this, [this](GameMode, bool paused) {
        // Pausing ends drags in progress; resuming needs no action here.
        if (paused) CancelDrags();
    });
    if (GamePlay* gp = GamePlay::Instance()) {
        gp->blockShapeController = this;
        gp->prepareTray = [this](const ProgressData* p) { PrepareShapeContainer(p); };
        gp->resetTray = [this] { ResetGame(); };
    }
}

void BlockShapesController::OnDisable() {
    GamePlayUI::OnShapePlacedEvent.Remove(this);
    GamePlayUI::OnGamePausedEvent.Remove(this);
    // The hooks are cleared only if they still belong to this tray. If another tray has registered
    // itself since, its callbacks stay in place.
    if (GamePlay* gp = GamePlay::InstanceIfExists(); gp && gp->blockShapeController == this) {
        gp->blockShapeController = nullptr;
        gp->prepareTray = nullptr;
        gp->resetTray = nullptr;
    }
}

const GamePlaySettings& BlockShapesController::Settings() const {
    // Works before Awake has chosen the settings too, by reading the shared ones.
    return m_gamePlaySettings ? *m_gamePlaySettings : SharedSettings::GetGamePlaySettings();
}

const GameModeSettings& BlockShapesController::ModeSettings() const {
    // The defaults are static because the method returns a reference, which must outlive the call
    // when there is no UI.
    static const GameModeSettings defaults;
    GamePlayUI* ui = GamePlayUI::InstanceIfExists();
    return ui ? ui->currentModeSettings : defaults;
}

GameMode BlockShapesController::Mode() const {
    GamePlayUI* ui = GamePlayUI::InstanceIfExists();
    return ui ? ui->currentGameMode : GameMode::Classic;
}

int BlockShapesController::LevelToLoad() const {
    GamePlayUI* ui = GamePlayUI::InstanceIfExists();
    return ui ? ui->levelToLoad : 1;
}

bool BlockShapesController::HasMovers() const {
    // PrepareShapeContainer sets m_currentLevel in Level mode alone, so other modes report no
    // movers.
    return m_currentLevel &&
           (m_currentLevel->ConveyorBelts.enabled || m_currentLevel->JewelMachine.enabled);
}

// ---- catalogues ----

std::vector<BlockShapeInfo> BlockShapesController::GetStandardBlockShapes() const {
    // In Level mode the level's own catalogue replaces the one in the settings; the Info variants
    // further down read the settings in every mode.
    if (Mode() == GameMode::Level && m_currentLevel) return m_currentLevel->standardBlockShapesInfo;
    return Settings().standardBlockShapesInfo;
}

std::vector<BlockShapeInfo> BlockShapesController::GetAdvancedBlockShapes() const {
    if (Mode() == GameMode::Level && m_currentLevel) return m_currentLevel->advancedBlockShapesInfo;
    return Settings().advancedBlockShapesInfo;
}

std::vector<BlockShapeInfo> BlockShapesController::GetStandardBlockShapesInfo() const {
    return Settings().standardBlockShapesInfo;
}

std::vector<BlockShapeInfo> BlockShapesController::GetAdvancedBlockShapesInfo() const {
    return Settings().advancedBlockShapesInfo;
}

std::vector<BlockShapeInfo> BlockShapesController::GetFixedBlockShapesInfo() const {
    return m_currentLevel ? m_currentLevel->FixedBlockShape : std::vector<BlockShapeInfo>{};
}

// The first entry of the standard catalogue serves as the single piece, so the order of that list
// matters to the power-up that fills the tray with it.
std::optional<BlockShapeInfo> BlockShapesController::GetSingleBlockShape() const {
    const auto& standard = Settings().standardBlockShapesInfo;
    if (standard.empty()) return std::nullopt;
    return standard.front();
}

// Finds the piece distribution for the current level number. Both ends of a range are included,
// entries with a probability below 1 are dropped, and each copy starts with a spawn count of 0.
std::vector<BlockShapeProbabilityInfo> BlockShapesController::GetLevelBlockShapeInfo() const {
    std::vector<BlockShapeProbabilityInfo> out;
    const int levelToLoad = LevelToLoad();
    for (const auto& range : Settings().blockShapeLevelInfo) {
        if (range.minLevel <= levelToLoad && levelToLoad <= range.maxLevel) {
            for (const auto& e : range.blockShapeInfoList)
                if (e.spawnProbability >= 1) out.push_back({e.blockShape, e.spawnProbability, 0});
            // The first matching range wins, so where ranges overlap the earlier one in the list
            // decides.
            break;
        }
    }
    return out;
}

// A level that picks its own colours gets each tag repeated by its probability. Tags with 3 and 1
// give four entries, so the first is drawn three times as often. A probability of 0 leaves the tag
// out.
std::vector<std::string> BlockShapesController::GetColoursTag() const {
    if (Mode() != GameMode::Level || !m_currentLevel ||
        !ModeSettings().pickShapeColorsFromThisLevel)
        return Settings().blockSpriteColorTags;
    std::vector<std::string> out;
    for (const auto& info : m_currentLevel->spriteInfo)
        for (int i = 0; i < info.probability; ++i) out.push_back(info.spriteTag);
    return out;
}

// ---- pools and decks ----

void BlockShapesController::PrepareShapeContainer(const ProgressData* progressData) {
    GamePlayUI* ui = GamePlayUI::InstanceIfExists();
    // Points into the UI's currentLevel rather than at a copy, and is null outside Level mode.
    // Much of the code below uses that null as its test for having a level.
    m_currentLevel = ui && ui->currentGameMode == GameMode::Level ? &ui->currentLevel : nullptr;
    const float rest = ModeSettings().shapeInactiveSize;
    shapeInactiveScale = {rest, rest, rest};
    // The order matters: the upcoming deck is copied from the shape pool, so the pool must exist
    // first, and both shapes and colours must be ready before the slots are filled.
    PrepareShapePool();
    PrepareColourPool();
    PrepareUpcomingShapes();
    // Saved pieces and the saved placement count are taken over outside Level mode. A level deals
    // a fresh tray even when progress data is passed in.
    if (progressData && Mode() != GameMode::Level) {
        RestoreShapeContainers(*progressData);
        totalShapesPlaced = progressData->totalShapesPlaced;
    } else {
        FillAllShapeContainers();
    }
}

void BlockShapesController::PrepareShapePool() {
    // Catalogue entries are appended to the pool, so a second run would double them. ResetGame
    // clears this flag together with the pools.
    if (hasInitialized) return;
    // Turns weights into copies: an entry with spawnProbability 3 goes into the pool three times,
    // and one with 0 not at all. The advanced flag travels with each copy and ends up on the dealt
    // piece.
    auto addCatalogue = [this](const std::vector<BlockShapeInfo>& catalogue, bool advanced) {
        for (const auto& e : catalogue)
            for (int i = 0; i < e.spawnProbability; ++i)
                blockShapesPoolFromLevel.push_back({e, advanced});
    };
    const GameModeSettings& mode = ModeSettings();
    if (Mode() == GameMode::Level) {
        // The fixed pieces are a queue that NextDeal empties before it looks at any other source.
        // It is filled in Level mode alone.
        fixedBlockShapeInfo = GetFixedBlockShapesInfo();
        // A level deals either from its own catalogues, as a shuffled deck, or from the percentage
        // distribution for its level number. m_pickBlockShapeFromLevel records the choice for
        // PrepareUpcomingShapes and NextDeal.
        if (mode.pickShapeFromThisLevel) {
            m_pickBlockShapeFromLevel = true;
            if (mode.standardShapeAllowed) addCatalogue(GetStandardBlockShapes(), false);
            if (mode.advancedShapeAllowed) addCatalogue(GetAdvancedBlockShapes(), true);
        } else {
            blockShapesPoolFromGameMode = GetLevelBlockShapeInfo();
        }
    } else {
        if (mode.standardShapeAllowed) addCatalogue(GetStandardBlockShapesInfo(), false);
        if (mode.advancedShapeAllowed) addCatalogue(GetAdvancedBlockShapesInfo(), true);
    }
    hasInitialized = true;
}

void BlockShapesController::PrepareUpcomingShapes() {
    // This test must agree with the one in NextDeal, or the deck being filled would not be the one
    // being dealt from. Both send every mode but Level to the weighted deck.
    if (m_pickBlockShapeFromLevel || Mode() != GameMode::Level) {
        upcomingBlockShapesFromLevel.insert(upcomingBlockShapesFromLevel.end(),
                                            blockShapesPoolFromLevel.begin(),
                                            blockShapesPoolFromLevel.end());
        // Each copy in the pool is dealt once before the deck is refilled, so the weights hold
        // exactly over one full pass and shuffling changes just the order.
        engine::Random::Shuffle(upcomingBlockShapesFromLevel);
    } else {
        upcomingBlockShapesFromGameMode.insert(upcomingBlockShapesFromGameMode.end(),
                                               blockShapesPoolFromGameMode.begin(),
                                               blockShapesPoolFromGameMode.end());
        // The distribution list is not used up like the deck. Shuffling it sets the order in which
        // NextDeal looks at the entries.
        engine::Random::Shuffle(upcomingBlockShapesFromGameMode);
    }
}

// Fills the pool that random colours come from and, when the mode takes its colours from the
// level, a shuffled deck of the same tags as well.
void BlockShapesController::PrepareColourPool() {
    const auto tags = GetColoursTag();
    blockColoursPool.insert(blockColoursPool.end(), tags.begin(), tags.end());
    if (ModeSettings().pickShapeColorsFromThisLevel) {
        m_pickColoursFromLevel = true;
        PrepareUpcomingColourPool();
    }
}

// Puts one full copy of the colour pool into the deck. GetSpriteTag calls it again when the deck
// has run out.
void BlockShapesController::PrepareUpcomingColourPool() {
    upcomingBlockColoursPool.insert(upcomingBlockColoursPool.end(), blockColoursPool.begin(),
                                    blockColoursPool.end());
    engine::Random::Shuffle(upcomingBlockColoursPool);
}

// With level colours, tags are drawn from the deck without repeats beyond their weight. Otherwise,
// or when the deck stays empty after a refill, each draw is random and independent of the last.
std::string BlockShapesController::GetSpriteTag() {
    if (Mode() == GameMode::Level && m_pickColoursFromLevel) {
        if (upcomingBlockColoursPool.empty()) PrepareUpcomingColourPool();
        if (!upcomingBlockColoursPool.empty()) {
            // The tag is copied before the erase, which would leave a reference to the front entry
            // pointing at a different one.
            std::string tag = upcomingBlockColoursPool.front();
            upcomingBlockColoursPool.erase(upcomingBlockColoursPool.begin());
            return tag;
        }
    }
    return GetRandomColor();
}

// Falls back to the tags in the settings while the pool is empty, and returns an empty tag when
// those are missing too.
std::string BlockShapesController::GetRandomColor() const {
    if (blockColoursPool.empty()) {
        const auto& tags = Settings().blockSpriteColorTags;
        if (tags.empty()) return {};
        return tags[static_cast<std::size_t>(
            engine::Random::Range(0, static_cast<int>(tags.size())))];
    }
    return blockColoursPool[static_cast<std::size_t>(
        engine::Random::Range(0, static_cast<int>(blockColoursPool.size())))];
}

// Picks the next piece from the first source that applies: the fixed queue, then the weighted deck
// or the percentage distribution. An empty result means that source has nothing to deal, and the
// slot stays empty.
std::optional<BlockShapesController::Deal> BlockShapesController::NextDeal() {
    if (!fixedBlockShapeInfo.empty()) {
        const BlockShapeInfo e = fixedBlockShapeInfo.front();
        fixedBlockShapeInfo.erase(fixedBlockShapeInfo.begin());
        // In the fixed list spawnProbability holds the rotation instead of a weight: when
        // QuarterTurns yields 3, the piece is dealt at 270 degrees. Fixed pieces are dealt as not
        // advanced.
        return Deal{e.blockShape,
                    static_cast<float>(SettingsRules::QuarterTurns(e.spawnProbability)) * 90.0f,
                    false};
    }
    Deal deal;
    if (Mode() != GameMode::Level || m_pickBlockShapeFromLevel) {
        // An empty deck is refilled from the pool. If it is still empty afterwards, the pool
        // itself has no entries, and trying again would not help.
        if (upcomingBlockShapesFromLevel.empty()) PrepareUpcomingShapes();
        if (upcomingBlockShapesFromLevel.empty()) {
            engine::Log::WarnOnce("tray-empty-deck", "Tray: the piece catalogue deals nothing");
            return std::nullopt;
        }
        const PooledShape e = upcomingBlockShapesFromLevel.front();
        upcomingBlockShapesFromLevel.erase(upcomingBlockShapesFromLevel.begin());
        deal.shapeName = e.info.blockShape;
        deal.isAdvanceShape = e.isAdvanceShape;
    } else {
        auto& list = upcomingBlockShapesFromGameMode;
        if (list.empty()) {
            engine::Log::WarnOnce("tray-empty-distribution",
                                  "Tray: no piece distribution covers this level");
            return std::nullopt;
        }
        // Counts the piece being chosen as well, so n is at least 1 and the division below cannot
        // hit zero.
        const float n = static_cast<float>(++m_spawnedBlockShape);
        const int size = static_cast<int>(list.size());
        int chosen = -1;
        // A template is dealt when its share so far has fallen below its percentage. A
        // distribution adding up to less than 100 may leave none qualifying: then the entry
        // furthest below its share is taken instead of searching for ever.
        int fallback = -1;
        float fallbackGap = 0;
        // Looks at each entry at most once, starting after the cursor, so the search ends even
        // when no entry qualifies.
        for (int tries = 0; tries < size; ++tries) {
            // Steps first and wraps at the end: with 5 entries a cursor of 4 goes to 0, and so
            // does the starting value of -1.
            m_index = m_index + 1 >= size ? 0 : m_index + 1;
            const auto& e = list[static_cast<std::size_t>(m_index)];
            // Example: an entry set to 30 percent and dealt twice has a share of 40 at the fifth
            // deal and is passed over. At the seventh its share is about 28.6, so it qualifies.
            const float share = e.spawnCount * 100.0f / n;
            if (e.spawnProbality > share) {
                chosen = m_index;
                break;
            }
            // Entries that reach this point are at or above their percentage, so their gap is zero
            // or negative. The fallback < 0 test lets the first one in; after that the larger gap
            // wins, for example -5 over -12.
            if (fallback < 0 || e.spawnProbality - share > fallbackGap) {
                fallback = m_index;
                fallbackGap = e.spawnProbality - share;
            }
        }
        if (chosen < 0) {
            engine::Log::WarnOnce("tray-short-distribution",
                                  "Tray: a level piece distribution adds up to less than 100");
            chosen = fallback;
            m_index = chosen;
        }
        // Works on a copy because the entry moves to the end of the list with its count raised by
        // one. The list keeps its length, and the counts live on in it for later deals.
        BlockShapeProbabilityInfo e = list[static_cast<std::size_t>(chosen)];
        list.erase(list.begin() + chosen);
        e.spawnCount += 1;
        list.push_back(e);
        // The cursor now points at the entry that followed the dealt one.
        m_index = chosen;
        deal.shapeName = e.blockShape;
    }
    // Pieces from the deck or the distribution get a random quarter turn, whether or not the mode
    // lets the player rotate.
    deal.rotation = static_cast<float>(engine::Random::Range(0, 4)) * 90.0f;
    return deal;
}

// Deals and builds one piece under the given parent. A deal whose template is missing is used up
// and the next one tried, four times at most, so a bad catalogue cannot loop for ever. On null the
// caller leaves the slot empty.
BlockShape* BlockShapesController::GetBlockShape(engine::Transform* parent) {
    for (int attempt = 0; attempt < 4; ++attempt) {
        const auto deal = NextDeal();
        // No deal means the source is exhausted, so further attempts are pointless.
        if (!deal) break;
        const BlockShapeTemplate* t = FindTemplate(deal->shapeName);
        if (!t) {
            engine::Log::WarnOnce("tray-missing-" + deal->shapeName,
                                  "Tray: no piece template named \"" + deal->shapeName + "\"");
            continue;
        }
        BlockShape* shape = BlockShape::Create(scene(), *t, parent);
        // The turn is set before the piece is returned, because callers then work out its resting
        // size from the rotation.
        shape->SetRotation(deal->rotation);
        shape->SetSpriteTag(GetSpriteTag());
        shape->isAdvanceShape = deal->isAdvanceShape;
        shape->blockShapesController = this;
        return shape;
    }
    return nullptr;
}

const BlockShapeTemplate* BlockShapesController::FindTemplate(const std::string& name) const {
    return shapeTemplates ? shapeTemplates->Find(name) : nullptr;
}

// Returns a template only if the settings catalogue still lists the name. A saved piece that was
// taken out of the catalogue is therefore not restored, even when its template exists.
const BlockShapeTemplate* BlockShapesController::FindCatalogueTemplate(const std::string& name,
                                                                       bool advanced) const {
    const auto& catalogue =
        advanced ? Settings().advancedBlockShapesInfo : Settings().standardBlockShapesInfo;
    for (const auto& e : catalogue)
        if (e.blockShape == name) return FindTemplate(name);
    return nullptr;
}

// ---- resting size ----

float BlockShapesController::RestScale(const BlockShape& shape) const {
    // The resting size depends on the board pitch, the piece's dimensions and its current turn, so
    // it has to be worked out again after a rotation. Without a board generator the pitch passed
    // on is 0.
    const GamePlay* gp = GamePlay::InstanceIfExists();
    const BoardGenerator* gen = gp ? gp->boardGenerator : nullptr;
    const float pitch = gen ? gen->layout().blockSize + gen->layout().blockSpace : 0;
    return restSize.Scale(shapeInactiveScale.x, pitch, shape.columnSize, shape.rowSize,
                          shape.GetRotation());
}

// Stores the new height and rescales the resting pieces. Setting the same height again does
// nothing.
void BlockShapesController::SetRestHeight(float height) {
    if (height == restSize.height) return;
    restSize.height = height;
    for (auto& c : allShapeContainers) {
        BlockShape* s = c.blockShape;
        // A piece in the player's hand keeps its drag size; shrinking it would disturb the drag.
        if (!s || s->shouldDrag) continue;
        ScaleToRest(*s);
    }
}

void BlockShapesController::ScaleToRest(BlockShape& shape) const {
    const float rest = RestScale(shape);
    shape.transform()->set_localScale({rest, rest, rest});
}

// ---- filling ----

void BlockShapesController::SlideIn(BlockShape* shape, float fromX, float time, float delay) {
    // Size and start position are set before the tween is created, so the piece waits out the
    // delay at the start point and not in its slot. Positions are local to the slot, which makes 0
    // its centre.
    ScaleToRest(*shape);
    shape->transform()->set_localPosition({fromX, 0, 0});
    TrayTw::LocalPosition(shape->transform(), {0, 0, 0}, time)
        ->SetDelay(delay)
        ->SetEase(UITween::Ease::EaseOut);
}

// Deals a piece into one slot. An index out of range, an occupied slot or a failed deal changes no
// piece, so callers may pass any slot.
void BlockShapesController::FillShapeInContainer(int slot) {
    if (slot < 0 || slot >= static_cast<int>(allShapeContainers.size())) return;
    ShapeContainer& c = allShapeContainers[static_cast<std::size_t>(slot)];
    // Comes before the occupied test, so a slot hidden by ToggleBlockShapeContainer is shown again
    // even if it already holds a piece.
    if (c.blockParent && !c.blockParent->gameObject()->activeSelf())
        c.blockParent->gameObject()->SetActive(true);
    if (c.blockShape) return;
    BlockShape* shape = GetBlockShape(c.blockParent);
    if (!shape) return;
    c.blockShape = shape;
    // Being the last slot is not enough for the short slide. When the whole tray is dealt,
    // m_fillingLast is off and the last piece moves in step with the others.
    const bool last = slot == static_cast<int>(allShapeContainers.size()) - 1 && m_fillingLast;
    if (last)
        SlideIn(shape, kLastSlotFrom, kLastSlotSlideTime, kLastSlotSlideDelay);
    else
        SlideIn(shape, kSlideInFrom, kFillSlideTime, kFillSlideDelay);
    // Counts filled slots in levels that define a special block. With a probability of 5, the
    // fifth piece gets the special block and the count starts over. The first entry of the list is
    // the one used.
    if (Mode() == GameMode::Level && m_currentLevel && !m_currentLevel->SpecialBlockShape.empty()) {
        ++blockShapeCount;
        const SpecialBlock& special = m_currentLevel->SpecialBlockShape.front();
        if (special.allowSpecialBlockShape && blockShapeCount >= special.probability) {
            blockShapeCount = 0;
            shape->specialBlockEnabled = true;
            shape->specialBlockSpriteType = special.spriteType;
        }
    }
}

void BlockShapesController::FillAllShapeContainers() {
    for (int i = 0; i < static_cast<int>(allShapeContainers.size()); ++i) FillShapeInContainer(i);
}

// The flag is up for this one call, which switches the fill to the shorter slide.
void BlockShapesController::FillLastShapeContainer() {
    m_fillingLast = true;
    FillShapeInContainer(static_cast<int>(allShapeContainers.size()) - 1);
    m_fillingLast = false;
}

bool BlockShapesController::IsAllShapeContainerEmpty() const {
    for (const auto& c : allShapeContainers)
        if (c.blockShape) return false;
    return true;
}

// Closes gaps by moving pieces towards the first slot, then deals into the last one. With slots
// empty, B, C, B moves to the first slot and C to the second, and the new piece takes the third.
void BlockShapesController::ReorderShapeContainer() {
    int firstEmpty = -1;
    const int n = static_cast<int>(allShapeContainers.size());
    for (int i = 0; i < n; ++i) {
        ShapeContainer& c = allShapeContainers[static_cast<std::size_t>(i)];
        if (!c.blockShape) {
            if (firstEmpty < 0) firstEmpty = i;
            continue;
        }
        if (firstEmpty < 0) continue;
        ShapeContainer& target = allShapeContainers[static_cast<std::size_t>(firstEmpty)];
        BlockShape* shape = c.blockShape;
        shape->transform()->SetParent(target.blockParent, true);
        // Ownership moves between slots at once, while the piece is still sliding, so a fit check
        // or save in the meantime already sees the new order.
        target.blockShape = shape;
        c.blockShape = nullptr;
        TrayTw::LocalPosition(shape->transform(), {0, 0, 0}, kReorderSlideTime)
            ->SetDelay(kReorderSlideDelay)
            ->SetEase(UITween::Ease::EaseOut);
        // Continue from the slot after the one just filled.
        i = firstEmpty;
        firstEmpty = -1;
    }
    FillLastShapeContainer();
}

void BlockShapesController::UpdateShapeContainers() {
    // An empty tray is dealt in full. A partly filled one is compacted and topped up if the mode
    // keeps it filled; otherwise it waits until the remaining pieces are used.
    if (IsAllShapeContainerEmpty())
        FillAllShapeContainers();
    else if (ModeSettings().alwaysKeepFilled)
        ReorderShapeContainer();
    // The fit check runs after any refill, so that new pieces are judged along with the old ones.
    Invoke("CheckAllShapesCanbePlaced", kFitCheckDelay);
}

void BlockShapesController::OnShapePlaced() {
    const GameMode mode = Mode();
    // The refill is delayed rather than done here, and levels with conveyor belts or a jewel
    // machine use a delay of their own.
    Invoke("UpdateShapeContainers",
           mode == GameMode::Level && HasMovers() ? kTrayUpdateDelayWithMovers : kTrayUpdateDelay);
    // The count stops at the largest int instead of wrapping to a negative number.
    totalShapesPlaced = engine::SaturatingAdd(totalShapesPlaced, 1);
    GamePlay* gp = GamePlay::InstanceIfExists();
    if (mode == GameMode::Level && m_currentLevel && m_currentLevel->allowBombs) {
        // The count already includes this placement: with a bomb due every 5 moves, the fifth and
        // tenth drops bring one.
        if (BombDue(totalShapesPlaced, m_currentLevel->addBombAfterMoves) && gp)
            gp->PlaceBombAtRandomPlace();
    }
    if (mode == GameMode::Blast && BombDue(totalShapesPlaced, Settings().addBombAfterMoves)) {
        if (gp) gp->PlaceBlastModeBombAtRandomPlace();
        // The stored key keeps the tip from showing again, in later sessions too.
        if (!engine::PlayerPrefs::HasKey(kBombTipKey)) {
            if (GamePlayUI* ui = GamePlayUI::InstanceIfExists()) ui->links().ShowBombPlaceTip();
            engine::PlayerPrefs::SetInt(kBombTipKey, 1);
        }
    }
}

// ---- restore ----

BlockShape* BlockShapesController::CreateShape(const BlockShapeTemplate& t, int slot,
                                               float rotation, const std::string& tag,
                                               bool isAdvance) {
    // The slot index is not checked here, and a piece already in the slot would be overwritten
    // without being destroyed. Callers must make sure that the slot exists and is empty.
    ShapeContainer& c = allShapeContainers[static_cast<std::size_t>(slot)];
    BlockShape* shape = BlockShape::Create(scene(), t, c.blockParent);
    shape->SetRotation(rotation);
    // An empty tag leaves the piece with the sprite tag it was created with.
    if (!tag.empty()) shape->SetSpriteTag(tag);
    shape->isAdvanceShape = isAdvance;
    shape->blockShapesController = this;
    c.blockShape = shape;
    return shape;
}

void BlockShapesController::RestoreShapeContainers(const ProgressData& progressData) {
    // The save and the scene may differ in their number of slots; the smaller number sets the
    // limit for both lists.
    const int n = std::min(static_cast<int>(progressData.currentShapesInfo.size()),
                           static_cast<int>(allShapeContainers.size()));
    for (int i = 0; i < n; ++i) {
        const ShapeInfo& info = progressData.currentShapesInfo[static_cast<std::size_t>(i)];
        if (allShapeContainers[static_cast<std::size_t>(i)].blockShape) continue;
        const BlockShapeTemplate* t = FindCatalogueTemplate(info.shapeName, info.isAdvanceShape);
        if (!t) continue;  // an empty slot, or a piece this build no longer has
        // The saved record holds no colour: the piece shows its template's own.
        BlockShape* shape =
            CreateShape(*t, i, info.shapeRotation, t->spriteTag, info.isAdvanceShape);
        SlideIn(shape, kSlideInFrom, kFillSlideTime, kFillSlideDelay);
    }
    // A save can land between the last piece's drop and the refill 0.1 s later: such a game
    // would come back with nothing to play. Deal a fresh tray instead.
    if (IsAllShapeContainerEmpty()) {
        FillAllShapeContainers();
        return;
    }
    // Pieces lay out when they start; the greying needs only their masks and rotations.
    CheckBlockShapeCanPlaced();
    // A game saved just before its last check would otherwise wait for ever with a stuck tray.
    Invoke("CheckAllShapesCanbePlaced", kFitCheckDelay);
}

// ---- feasibility ----

bool BlockShapesController::CheckBlockShapeCanPlaced() {
    // Greys every piece that has no place left and reports whether at least one still fits. An
    // empty tray or a missing board also gives false, so callers must rule those cases out first.
    GamePlay* gp = GamePlay::InstanceIfExists();
    if (!gp) return false;
    const bool allowRotation = ModeSettings().allowRotation;
    // Both views of the board are built once for the whole tray.
    const BoardMask plain = BlockShapePlacementChecker::BoardMaskOf(*gp, false);
    // Built when the first piece that has to respect sticks turns up, then shared by the others.
    std::optional<BoardMask> withSticks;
    bool any = false;
    for (auto& c : allShapeContainers) {
        BlockShape* shape = c.blockShape;
        if (!shape) continue;
        const BoardMask* mask = &plain;
        if (shape->isBlockerStickEnabled && !shape->canPlaceOnBlockerStick) {
            if (!withSticks) withSticks = BlockShapePlacementChecker::BoardMaskOf(*gp, true);
            mask = &*withSticks;
        }
        const bool fits = BlockShapePlacementChecker::CanBePlaced(
            *mask, shape->shapeMasks, QuarterTurnsOf(shape->GetRotation()), allowRotation);
        // The loop does not stop at the first piece that fits, because each piece needs its own
        // colour updated.
        shape->ApplyGreyState(fits);
        any = any || fits;
    }
    return any;
}

// Decides whether the player is stuck. It first returns while the board is still changing or the
// outcome belongs to something else, then tests the pieces, and only when none fits turns to the
// glove, game over or rescue.
void BlockShapesController::CheckAllShapesCanbePlaced() {
    GamePlayUI* ui = GamePlayUI::InstanceIfExists();
    GamePlay* gp = GamePlay::InstanceIfExists();
    if (!ui || !gp) return;
    if (ui->isGameWon) return;
    // Every goal met: the finale and the win own the end (rockets may still be clearing).
    if (const auto* goals = ::TargetController::InstanceIfExists(); goals && goals->isAllTargetsCollected)
        return;
    if (!gp->isBoardReady) return;
    // The callback is optional; with none installed, no obstacle counts as moving.
    if (isObstacleMoving && isObstacleMoving()) return;
    if (gp->canHatOrMusicDiscClear) return;
    // Kites that no longer exist are dropped from the list first; otherwise their dead entries
    // would hold this check back for good.
    std::erase_if(gp->movingKitesList, [](const auto& k) { return !k; });
    if (!gp->movingKitesList.empty()) return;
    // Lines still clearing will run this check again when the last one ends.
    if (gp->ClearingSequencesRunning() > 0) return;
    // An empty tray would come out of the next call as nothing fits and be taken for a lost game.
    if (IsAllShapeContainerEmpty()) return;
    // This call also updates the grey state, so the pieces are recoloured even when the game goes
    // on.
    if (CheckBlockShapeCanPlaced()) return;
    // A failure already on its way, or a game already over, owns the outcome.
    if (ui->IsEnding() || ui->IsRescueOrGameOverShown()) return;

    // A charged glove is the player's way out before any rescue; while they hold it, it owns
    // the outcome.
    BoxingGlove* glove = BoxingGlove::InstanceIfExists();
    if (glove && glove->m_isActive) return;
    // Presses the glove button on the player's behalf and leaves the outcome open.
    if (glove && glove->CanBoxingGloveUse()) {
        glove->OnBoxingGloveButtonPress();
        return;
    }
    const bool gloveActive = glove && glove->IsBoxingGloveAlreadyActivated();
    // A glove already activated, or a first-fail key that is still 0 or unset, leads straight to
    // game over without offering a rescue.
    if (gloveActive || engine::PlayerPrefs::GetInt(kFirstFailKey, 0) == 0) {
        ui->currentGameOverReason = GameOverReason::GRID_FILLED;
        ui->OnGameOver();
        return;
    }
    ui->TryRescueGame(GameOverReason::GRID_FILLED);
}

// ---- queries and power-up operations ----

BlockShape* BlockShapesController::ShapeInSlot(int slot) const {
    // An index out of range gives null, the same answer as an empty slot.
    if (slot < 0 || slot >= static_cast<int>(allShapeContainers.size())) return nullptr;
    return allShapeContainers[static_cast<std::size_t>(slot)].blockShape;
}

// Gives one entry per slot, with an empty slot as nullopt, so the position in the list is the slot
// number. RestoreShapeContainers relies on that order.
std::vector<std::optional<ShapeInfo>> BlockShapesController::GetCurrentShapesInfo() const {
    std::vector<std::optional<ShapeInfo>> out;
    for (const auto& c : allShapeContainers) {
        if (c.blockShape)
            out.emplace_back(ShapeInfo(c.blockShape->isAdvanceShape, c.blockShape->TemplateName(),
                                       c.blockShape->GetRotation()));
        else
            out.emplace_back(std::nullopt);
    }
    return out;
}

// A snapshot that also holds the special block data, again with one entry per slot. It has the
// form RevertSingleBlock takes, so it must be taken before SetSingleBlock destroys the pieces.
std::vector<std::optional<ShapeData>>
BlockShapesController::GetCurrentShapesInfoWithSpecialSpriteType() const {
    std::vector<std::optional<ShapeData>> out;
    for (const auto& c : allShapeContainers) {
        if (!c.blockShape) {
            out.emplace_back(std::nullopt);
            continue;
        }
        const BlockShape& s = *c.blockShape;
        out.emplace_back(ShapeData{s.isAdvanceShape, s.TemplateName(), s.GetRotation(),
                                   s.specialBlockEnabled, s.specialBlockSpriteType,
                                   s.specialBlockIndex});
    }
    return out;
}

// Empty slots get a random colour, so there is one tag per slot, and handing the list to
// SetSingleBlock fills the whole tray.
std::vector<std::string> BlockShapesController::GetAllSpriteTags() const {
    std::vector<std::string> out;
    for (const auto& c : allShapeContainers)
        out.push_back(c.blockShape ? c.blockShape->spriteTag : GetRandomColor());
    return out;
}

// Slots without a piece report 0, which looks the same as a piece that is not turned. Slots beyond
// kSlotCount are left out.
std::array<float, BlockShapesController::kSlotCount>
BlockShapesController::GetAllBlockShapeRotations() const {
    std::array<float, kSlotCount> out{};
    for (int i = 0; i < kSlotCount && i < static_cast<int>(allShapeContainers.size()); ++i)
        if (BlockShape* s = allShapeContainers[static_cast<std::size_t>(i)].blockShape)
            out[static_cast<std::size_t>(i)] = s->GetRotation();
    return out;
}

void BlockShapesController::SetAllBlockShapeRotations(
    const std::array<float, kSlotCount>& rotations) {
    for (int i = 0; i < kSlotCount && i < static_cast<int>(allShapeContainers.size()); ++i) {
        if (BlockShape* s = allShapeContainers[static_cast<std::size_t>(i)].blockShape) {
            s->SetRotation(rotations[static_cast<std::size_t>(i)]);
            // A new turn can change the resting size, so a piece at rest is scaled again; a
            // dragged one keeps its size.
            if (!s->shouldDrag) ScaleToRest(*s);
            s->CheckBlockShapeCanPlaced();
        }
    }
}

// Puts the single piece into one empty slot. An occupied slot is left alone, which is why
// SetSingleBlock clears the tray first.
void BlockShapesController::SetAllBlockShapesToSingleBlockShape(int slot, std::string tag) {
    if (slot < 0 || slot >= static_cast<int>(allShapeContainers.size())) return;
    if (allShapeContainers[static_cast<std::size_t>(slot)].blockShape) return;
    if (tag.empty()) tag = GetRandomColor();
    const auto single = GetSingleBlockShape();
    const BlockShapeTemplate* t = single ? FindTemplate(single->blockShape) : nullptr;
    if (!t) return;
    BlockShape* shape = CreateShape(*t, slot, 0, tag, false);
    // Changes the object's name alone. TemplateName() is stored separately, so saves still record
    // the real template.
    shape->gameObject()->name = "Shape-1";
    ScaleToRest(*shape);
    shape->transform()->set_localPosition({0, 0, 0});
}

// Rebuilds one piece from its snapshot. A nullopt entry leaves the slot empty, as it was when the
// snapshot was taken.
void BlockShapesController::RevertAllBlockShapeToOriginalValue(int slot,
                                                               const std::optional<ShapeData>& data,
                                                               const std::string& tag) {
    if (slot < 0 || slot >= static_cast<int>(allShapeContainers.size()) || !data) return;
    if (allShapeContainers[static_cast<std::size_t>(slot)].blockShape) return;
    const BlockShapeTemplate* t = FindCatalogueTemplate(data->shapeName, data->isAdvanceShape);
    if (!t) return;
    BlockShape* shape = CreateShape(*t, slot, data->shapeRotation, tag, data->isAdvanceShape);
    ScaleToRest(*shape);
    shape->transform()->set_localPosition({0, 0, 0});
    // The special index is restored along with the type, so the snapshot's choice of block carries
    // over to the new piece.
    if (data->isSpecialShape) {
        shape->specialBlockEnabled = true;
        shape->specialBlockSpriteType = data->spriteType;
        shape->specialBlockIndex = data->specialBlockIndex;
    }
}

// Replaces the tray with single pieces, one for each tag. The old pieces are destroyed, so whoever
// wants them back needs a snapshot first.
void BlockShapesController::SetSingleBlock(const std::vector<std::string>& spriteTags) {
    for (auto& c : allShapeContainers) c.Reset();
    for (int i = 0; i < static_cast<int>(spriteTags.size()); ++i)
        SetAllBlockShapesToSingleBlockShape(i, spriteTags[static_cast<std::size_t>(i)]);
}

void BlockShapesController::RevertSingleBlock(
    const std::vector<std::optional<ShapeData>>& originalBlockShapes,
    const std::vector<std::string>& spriteTags) {
    // The single pieces have to go first, because the rebuild skips occupied slots.
    for (auto& c : allShapeContainers) c.Reset();
    for (int i = 0; i < static_cast<int>(originalBlockShapes.size()); ++i) {
        // If the tag list is shorter than the snapshot, the remaining pieces get an empty tag and
        // keep the one from their creation.
        const std::string tag =
            i < static_cast<int>(spriteTags.size()) ? spriteTags[static_cast<std::size_t>(i)] : "";
        RevertAllBlockShapeToOriginalValue(i, originalBlockShapes[static_cast<std::size_t>(i)],
                                           tag);
    }
}

// Hides or shows the slots with the pieces in them. The pieces stay in the tray and still count
// for saves and fit checks.
void BlockShapesController::ToggleBlockShapeContainer(bool value) {
    for (auto& c : allShapeContainers)
        if (c.blockParent) c.blockParent->gameObject()->SetActive(value);
}

void BlockShapesController::ResetAllShapesPosition() {
    for (auto& c : allShapeContainers) {
        // Slots that are hidden or have no parent are passed over, and their pieces keep their
        // position and size.
        if (!c.blockShape || !c.blockParent || !c.blockParent->gameObject()->activeInHierarchy())
            continue;
        c.blockShape->transform()->set_localPosition({0, 0, 0});
        ScaleToRest(*c.blockShape);
        c.blockShape->sortingOrder = BlockShape::kRestSortingOrder;
    }
}

// Called when the game is paused, so that no piece stays lifted while the pause lasts.
void BlockShapesController::CancelDrags() {
    for (auto& c : allShapeContainers)
        if (c.blockShape) c.blockShape->CancelDrag();
}

engine::Vector3 BlockShapesController::GetMiddleBlockShapePosition() const {
    // The second slot is taken as the middle one. With fewer than two slots, the result is a
    // default position.
    if (allShapeContainers.size() < 2 || !allShapeContainers[1].blockParent) return {};
    return allShapeContainers[1].blockParent->position();
}

// Leaves touches on for the given piece alone. Passing null switches them off for the whole tray.
void BlockShapesController::DisableBlockShapeContainerInput(BlockShape* blockShape) {
    for (auto& c : allShapeContainers)
        if (c.blockShape && c.blockShape != blockShape) c.blockShape->SetInputEnabled(false);
}

void BlockShapesController::DisableAllBlockShapeContainerInput() {
    for (auto& c : allShapeContainers)
        if (c.blockShape) c.blockShape->SetInputEnabled(false);
}

void BlockShapesController::EnableAllBlockShapeContainerInput() {
    if (m_inputBlocks > 0) return;  // a turn in progress keeps the tray locked
    for (auto& c : allShapeContainers)
        if (c.blockShape) c.blockShape->SetInputEnabled(true);
}

void BlockShapesController::BlockInputFor(float seconds) {
    // Locks are counted so that they can overlap. With two running, the first timer lowers the
    // count from 2 to 1 and the tray stays closed; the second brings it to 0 and opens it.
    ++m_inputBlocks;
    DisableAllBlockShapeContainerInput();
    Invoke("EnableAllBlockShapeContainerInput", seconds);
}

// Only forgets the piece, without destroying it. Its slot then counts as empty for the next
// refill.
void BlockShapesController::RemoveShape(BlockShape* blockShape) {
    for (auto& c : allShapeContainers)
        if (c.blockShape == blockShape) c.blockShape = nullptr;
}

// Returns the tray to its state before PrepareShapeContainer, which must run again before anything
// is dealt.
void BlockShapesController::ResetGame() {
    m_spawnedBlockShape = 0;
    // The search steps before it looks, so -1 makes it begin at entry 0.
    m_index = -1;
    totalShapesPlaced = 0;
    // Must go together with clearing the pools below: if it stayed true, PrepareShapePool would
    // return early and leave them empty.
    hasInitialized = false;
    m_pickBlockShapeFromLevel = m_pickColoursFromLevel = false;
    for (auto& c : allShapeContainers) c.Reset();
    blockShapesPoolFromLevel.clear();
    upcomingBlockShapesFromLevel.clear();
    blockShapesPoolFromGameMode.clear();
    upcomingBlockShapesFromGameMode.clear();
    blockColoursPool.clear();
    upcomingBlockColoursPool.clear();
    fixedBlockShapeInfo.clear();
    // The count and the pending release are dropped together. A leftover timer would otherwise end
    // a lock taken in the next game too early.
    m_inputBlocks = 0;
    CancelInvoke("EnableAllBlockShapeContainerInput");
    // A refill or fit check still waiting from the old game would otherwise act on the new tray.
    CancelInvoke("UpdateShapeContainers");
    CancelInvoke("CheckAllShapesCanbePlaced");
}

}  // namespace Orvane
