// The campaign-content side of a board cell: set-up by content type, the reaction to a hit, the
// attached item objects and their tear-down.
#include "data/ColourTags.h"
#include "game/Block.h"
#include "game/GamePlay.h"
#include "game/GamePlayUI.h"
#include "level/BalloonBomb.h"
#include "level/Bomb.h"
#include "level/Diamond.h"
#include "level/IceBomb.h"
#include "level/LevelItem.h"
#include "level/LevelTemplates.h"
#include "level/Magnet.h"
#include "level/MusicalPlayer.h"
#include "level/TargetController.h"
#include "platform/GameObject.h"
#include "platform/LineEffect.h"
#include "platform/ParticleSystem.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "profile/UIFeedback.h"
#include "tween/OVTweenExtentions.h"

#include <algorithm>
#include <string>

namespace Orvane {

namespace {

namespace ContentTw = UITween::OVTweenExtentions;

// Also the shrink time of the ice machine, the musical player and the magic hat when they are
// removed.
constexpr float kItemGrowTime = 0.25f;
constexpr float kBombShrinkTime = 0.25f;
constexpr float kIceBombShrinkTime = 0.15f;
constexpr float kSimpleBreakLifetime = 2.0f;
constexpr float kLightningLifetime = 0.5f;

// Builds the theme tag of a stage: "Ice" with stage 2 gives "IceStage2".
std::string StageTag(std::string_view name, int stage) {
    return std::string(name) + "Stage" + std::to_string(stage);
}

// Ice without stages uses the bare tag "Ice"; a stage of 1 on staged ice still gives "IceStage1".
std::string IceTag(bool staged, int stage) { return staged ? StageTag("Ice", stage) : "Ice"; }

// Contents the plain "fill with the type's own tag" set-up registers as obstacles.
bool PlainSetUpBlocks(SpriteType t) {
    return t == SpriteType::IceMachine || t == SpriteType::Panda || t == SpriteType::OpenShell ||
           t == SpriteType::YellowGiftBox || IsColouredGiftBoxType(t);
}

// Null when there is no board. The helpers below test for that and then do nothing, so a cell can
// be changed without a running game.
GamePlay* Board() { return GamePlay::InstanceIfExists(); }

engine::Transform* ItemParent() {
    GamePlay* gp = Board();
    return gp ? gp->instantiatedGameObjectsParent : nullptr;
}

// There is no duplicate check, so an item should be registered once, when it is created.
void Register(engine::GameObject* go) {
    if (GamePlay* gp = Board(); gp && go) gp->instantiatedGameObjects.emplace_back(go);
}

void Unregister(engine::GameObject* go) {
    GamePlay* gp = Board();
    if (!gp || !go) return;
    std::erase_if(gp->instantiatedGameObjects,
                  [go](const engine::Ref<engine::GameObject>& r) { return r.get() == go; });
}

// Starts from nothing in x and y while z stays 1, so a new item pops up in place.
void Grow(engine::Transform* t) {
    t->set_localScale({0, 0, 1});
    ContentTw::LocalScale(t, {1, 1, 1}, kItemGrowTime);
}

// Shrinks an item away, then destroys it and drops it from the registry.
void ShrinkAndDestroy(engine::GameObject* go, float time) {
    if (!go) return;
    // The item may be destroyed by something else before the tween ends, so the callback holds a
    // Ref and checks it. Until then the item stays in the registry.
    engine::Ref<engine::GameObject> ref(go);
    ContentTw::LocalScale(go->transform(), {0, 0, 1}, time)->OnComplete([ref] {
        if (engine::GameObject* g = ref.get()) {
            Unregister(g);
            g->scene().Destroy(g);
        }
    });
}

}  // namespace

// ---- drawing helpers ----

void Block::ShowOnLayer(engine::Image* layer, std::string_view tag) {
    // Layer 1 carries contents such as a magnet, star or note, and layer 2 the cover, ice or
    // bubble. Drawing a layer does not change whether the cell is filled.
    if (!layer) return;
    layer->sprite = ThemeSprite(tag);
    // The layer takes the base image's tint but not its alpha, which may be 0 on a cell without a
    // block. Without a base image the tint is white.
    const engine::Color main = blockImage ? blockImage->color : engine::Color::white();
    layer->color = main.WithAlpha(1);
    layer->set_enabled(true);
}

// The tag and the picture are separate on purpose: an iced cell is tagged "Ice" while its base
// image shows the block beneath.
void Block::FillWith(const std::string& tag, engine::SpriteHandle sprite) {
    PlaceBlock(std::move(sprite), tag);
}

// Changes the state alone and draws nothing, so the caller must show the picture itself. Filled,
// not available and no hit area go together here; FreeFromMilkShop and ClearBombExplicitly reverse
// all three.
void Block::MarkFilledAs(const std::string& tag) {
    SetHitArea(false);
    isFilled = true;
    isAvailable = false;
    assignedSpriteTag = tag;
}

// Changes the type without drawing; ShowMusicalNote does the drawing and the filling, and does not
// set the type. A note needs both.
void Block::BecomeMusicalNote() {
    spriteType = SpriteType::MusicalNode;
    AddToBlockers();
}

void Block::ShowMusicalNote() {
    if (blockImage) {
        blockImage->color = blockImage->color.WithAlpha(1);
        blockImage->set_enabled(true);
    }
    // Passes the cell's own tag back in, which keeps the colour tag of the block under the note
    // while setting the filled state.
    MarkFilledAs(assignedSpriteTag);
    ShowOnLayer(blockImageLayer1, "MusicalNode");
}

// Safe to repeat: a cell is listed at most once, so set-up and later changes of content can both
// call it.
void Block::AddToBlockers() {
    GamePlay* gp = Board();
    if (!gp) return;
    if (std::find(gp->blockers.begin(), gp->blockers.end(), this) == gp->blockers.end())
        gp->blockers.push_back(this);
}

// Does nothing when the cell is not listed, which is why ClearBlock can call it for contents that
// were never added.
void Block::RemoveFromBlockers() {
    if (GamePlay* gp = Board()) std::erase(gp->blockers, this);
}

// Passes the cell's object along with the type. Without a target controller nothing is counted.
void Block::ReportTarget(SpriteType type) {
    if (TargetController* tc = TargetController::InstanceIfExists())
        tc->UpdateTarget(gameObject(), type);
}

// ---- set-up ----

void Block::SetUpFromLevelCell(const BlockSprite& cell) {
    // Ice bombs, ice machines and balloon bombs bring a counter, so they are placed directly and
    // do not pass through SetBlock.
    switch (cell.spriteType) {
        case SpriteType::Empty:
            return;
        case SpriteType::IceBomb:
            PlaceIceBomb(cell.remainingCounter);
            return;
        case SpriteType::IceMachine:
            PlaceIceMachine(cell.remainingCounter, cell.hasStages, cell.stage);
            return;
        case SpriteType::BalloonBomb:
            PlaceBalloonBomb(cell.remainingCounter);
            return;
        default:
            break;
    }
    // A bomb under ice waits beneath it (its counter holds until the ice breaks).
    if (cell.secondarySpriteType == SpriteType::BalloonBomb) PlaceBalloonBomb(cell.remainingCounter);
    // The bombs must be placed before SetBlock. Placing one sets the cell's type to the bomb,
    // which SetBlock then replaces with the cover's type, and SetBlock's ice case pauses the spark
    // of an ice bomb that has to exist already.
    if (cell.secondarySpriteType == SpriteType::IceBomb) PlaceIceBomb(cell.remainingCounter);
    // For a coloured gift box the secondary type is what lies inside. It is remembered here
    // because ClearBlock reports it as the target when the box opens.
    if (IsColouredGiftBoxType(cell.spriteType)) defaultSpritetype = cell.secondarySpriteType;
    SetBlock(cell.spriteType, cell.secondarySpriteType, cell.hasStages, cell.stage);
}

// Stores the type and stages, then draws and fills the cell according to the type. The secondary
// type is usually the block beneath, shown on the base image, while the content and its cover go
// on the layers.
void Block::SetBlock(SpriteType type, SpriteType secondary, bool staged, int stageValue) {
    spriteType = type;
    secondarySpriteType = secondary;
    hasStages = staged;
    stage = stageValue;
    const std::string name(EnumName(type));
    const bool hasSecondary = secondary != SpriteType::Empty;
    auto secondarySprite = [&] { return ThemeSprite(EnumName(secondarySpriteType)); };

    switch (type) {
        case SpriteType::MilkShop: {
            // The shop's own bottles and occupied cells come with its controller.
            engine::GameObject* go = scene().Instantiate(LevelTemplates::kMilkShop, ItemParent());
            if (go) {
                go->transform()->set_position(transform()->position());
                Register(go);
                go->SetActive(true);
                milkShop = go->GetComponent<LevelItem>();
                // The link runs both ways: the cell finds its shop through `milkShop`, and the
                // shop its cell through `block`.
                if (LevelItem* shop = milkShop.get()) shop->block = this;
            }
            // Set even if the shop object could not be made, so belts and the fill state still
            // treat the cell as taken.
            hasMilkShop = true;
            MarkFilledAs(name);
            break;
        }
        case SpriteType::Ice:
            switch (secondary) {
                // Bare ice leaves the cell unfilled, and a balloon bomb has already filled it, so
                // neither needs anything beneath the ice here.
                case SpriteType::Empty:
                case SpriteType::BalloonBomb:
                    break;
                case SpriteType::Hat:
                    PlaceMagicHat();
                    break;
                case SpriteType::Magnet:
                case SpriteType::MusicalNode:
                    ShowOnLayer(blockImageLayer1, EnumName(secondary));
                    assignedSpriteTag = "Ice";
                    break;
                case SpriteType::IceBomb:
                    // The spark stays paused under the ice; ClearBlock starts it again.
                    if (IceBomb* bomb = thisIceBomb.get()) bomb->PauseSpark(true);
                    break;
                case SpriteType::HatWithIce:
                    // The stored type becomes plain Hat, so that breaking the ice turns the cell
                    // into an ordinary hat cell.
                    secondarySpriteType = SpriteType::Hat;
                    break;
                default:
                    // The base image shows what is beneath, but the tag says "Ice", so the cell is
                    // not taken for a block of that colour.
                    FillWith("Ice", secondarySprite());
                    break;
            }
            ShowOnLayer(blockImageLayer2, IceTag(hasStages, stage));
            AddToBlockers();
            break;
        case SpriteType::Hat:
            PlaceMagicHat();
            AddToBlockers();
            break;
        case SpriteType::MagnetWithBubble:
            ShowOnLayer(blockImageLayer1, "Magnet");
            ShowOnLayer(blockImageLayer2, "Bubble");
            // The base under a bubbled magnet is the yellow block, whatever secondary type the
            // level gives.
            FillWith("MagnetWithBubble", ThemeSprite("Yellow"));
            PlayBubbleAnimation();
            break;
        case SpriteType::Magnet:
            if (hasSecondary) FillWith("Magnet", secondarySprite());
            ShowOnLayer(blockImageLayer1, "Magnet");
            // Runs last so that the tag is "Magnet" and the cell is filled even when there is no
            // secondary block.
            MarkFilledAs("Magnet");
            break;
        case SpriteType::Bubble:
            // An empty bubble stays open: a piece may be dropped into it.
            if (hasSecondary) FillWith("Bubble", secondarySprite());
            ShowOnLayer(blockImageLayer2, "Bubble");
            PlayBubbleAnimation();
            AddToBlockers();
            break;
        case SpriteType::Kite:
            if (blockImage) {
                blockImage->sprite = ThemeSprite("Kite");
                blockImage->color = blockImage->color.WithAlpha(1);
                blockImage->set_enabled(true);
            }
            // `defaultSprite` is kept in step with the image here because this case draws directly
            // instead of going through FillWith.
            defaultSprite = ThemeSprite("Kite");
            MarkFilledAs("Kite");
            break;
        case SpriteType::MusicalPlayer:
            PlaceMusicalPlayer();
            AddToBlockers();
            break;
        case SpriteType::JewelMachine:
            // The machine stands on the cell without filling it (no line can complete through
            // it); its dropping jewels come with the jewel machine controller.
            FillWith("JewelMachine", ThemeSprite("JewelMachine"));
            // Must follow FillWith, or the filled state would be whatever placing the block left
            // behind.
            isFilled = false;
            // One entry per machine, so a column with two machines is listed twice.
            if (GamePlay* gp = Board()) gp->jewelMachineColumnIds.push_back(ColumnId);
            break;
        case SpriteType::Diamond: {
            engine::GameObject* go = scene().Instantiate(LevelTemplates::kDiamond, ItemParent());
            if (go) {
                go->transform()->set_position(transform()->position());
                Register(go);
                go->SetActive(true);
                // Ties the stone to this cell. The cell is not marked as filled, so a diamond
                // alone does not count towards a line; `hasDiamond` is what the belts look at.
                if (auto* stone = go->GetComponent<::Diamond>()) stone->Initialize(*this);
            }
            hasDiamond = true;
            break;
        }
        case SpriteType::MagnetWithIce:
            if (hasSecondary) FillWith("MagnetWithIce", secondarySprite());
            ShowOnLayer(blockImageLayer1, "Magnet");
            ShowOnLayer(blockImageLayer2, IceTag(hasStages, stage));
            break;
        case SpriteType::Star:
            ShowOnLayer(blockImageLayer1, "Star");
            if (hasSecondary) FillWith("Star", secondarySprite());
            AddToBlockers();
            break;
        case SpriteType::StarWithIce:
            if (hasSecondary) FillWith("StarWithIce", secondarySprite());
            ShowOnLayer(blockImageLayer1, "Star");
            ShowOnLayer(blockImageLayer2, IceTag(hasStages, stage));
            AddToBlockers();
            break;
        case SpriteType::BubbleWithIce:
            if (hasSecondary) FillWith("BubbleWithIce", secondarySprite());
            // This cover always uses a staged picture, even if `hasStages` is false, so the level
            // must give a stage that has one.
            ShowOnLayer(blockImageLayer2, StageTag("Ice", stage));
            PlayBubbleAnimation();
            AddToBlockers();
            break;
        default: {
            // A Panda at stage 3 gets "PandaStage3" as both tag and picture; without stages both
            // are "Panda".
            const std::string tag = hasStages ? StageTag(name, stage) : name;
            FillWith(tag, ThemeSprite(tag));
            if (PlainSetUpBlocks(type)) AddToBlockers();
            break;
        }
    }
}

// ---- attached items ----

void Block::PlaceBomb(int remainCounter) {
    if (thisTimeBomb) return;  // one time bomb per cell: a second drop leaves the first ticking
    engine::GameObject* go =
        scene().Instantiate(LevelTemplates::kBomb, blockImage ? blockImage->transform() : transform());
    if (!go) return;
    // The bomb is a child of the cell's image, so a zero local position puts it on the cell and it
    // follows the cell around.
    go->transform()->set_localPosition({0, 0, 0});
    // The bomb covers its cell, whatever the mode's cell size.
    if (auto* rt = go->rectTransform()) rt->StretchToParent();
    thisTimeBomb = go->GetComponent<::Bomb>();
    if (::Bomb* bomb = thisTimeBomb.get()) {
        bomb->block = this;
        bomb->SetCounter(remainCounter);
    }
    go->SetActive(true);
    SetHitArea(false);
    isFilled = true;
    isAvailable = false;
    // A time bomb leaves `spriteType` alone; this flag and the link are what mark the cell.
    hasTimeBomb = true;
    // Hides the block's picture but not the object, since the bomb is its child and must stay
    // visible.
    if (blockImage) blockImage->set_enabled(false);
}

void Block::PlaceBalloonBomb(int remainCounter) {
    // A second call leaves the first bomb and its count untouched.
    if (thisBalloonBomb) return;
    engine::GameObject* go = scene().Instantiate(LevelTemplates::kBalloonBomb,
                                                 blockImage ? blockImage->transform() : transform());
    if (!go) return;
    go->transform()->set_localPosition({0, 0, 0});
    // Unlike the time bomb, this one goes into the board's registry, so whoever destroys it must
    // also unregister it.
    Register(go);
    thisBalloonBomb = go->GetComponent<::BalloonBomb>();
    go->SetActive(true);
    if (::BalloonBomb* bomb = thisBalloonBomb.get()) {
        bomb->block = this;
        bomb->SetCounter(remainCounter);
    }
    Grow(go->transform());
    // The bomb counts placements only while the cell has this type; ice laid over it afterwards
    // replaces the type and so holds the count.
    spriteType = SpriteType::BalloonBomb;
    SetHitArea(false);
    isFilled = true;
    isAvailable = false;
    isBalloonBomb = true;
    if (blockImage) blockImage->set_enabled(false);
}

void Block::PlaceIceBomb(int remainCounter) {
    if (thisIceBomb) return;
    engine::GameObject* go = scene().Instantiate(LevelTemplates::kIceBomb, ItemParent());
    if (!go) return;
    // The ice bomb hangs under the shared item parent rather than the cell, so its world position
    // is copied from the cell.
    go->transform()->set_position(transform()->position());
    Register(go);
    thisIceBomb = go->GetComponent<::IceBomb>();
    if (::IceBomb* bomb = thisIceBomb.get()) {
        bomb->block = this;
        bomb->SetCounter(remainCounter);
    }
    go->SetActive(true);
    Grow(go->transform());
    spriteType = SpriteType::IceBomb;
    SetHitArea(false);
    isFilled = true;
    isAvailable = false;
    isIceBomb = true;
    if (blockImage) blockImage->set_enabled(false);
}

// Used for cells the shop covers. The MilkBottle type is what makes a balloon bomb call
// `collectMilkBottle` instead of ClearBlock.
void Block::OccupyForMilkShop(LevelItem* shop) {
    SetHitArea(false);
    milkShop = shop;
    isFilled = true;
    isAvailable = false;
    hasMilkShop = true;
    AddToBlockers();
    spriteType = SpriteType::MilkBottle;
}

// Undoes OccupyForMilkShop step by step, so a field set there needs its counterpart here. The tag
// returns to the default so the cell reads as empty again.
void Block::FreeFromMilkShop() {
    SetHitArea(true);
    milkShop.reset();
    isFilled = false;
    isAvailable = true;
    hasMilkShop = false;
    RemoveFromBlockers();
    spriteType = SpriteType::Empty;
    assignedSpriteTag = defaultSpriteTag;
    if (blockImage) blockImage->set_enabled(false);
}

void Block::SetShellOpen(bool open) {
    // Cells that have since been cleared, or whose shell is still under ice, have another type and
    // are left alone.
    if (spriteType != SpriteType::OpenShell && spriteType != SpriteType::CloseShell) return;
    spriteType = open ? SpriteType::OpenShell : SpriteType::CloseShell;
    assignedSpriteTag = open ? "OpenShell" : "CloseShell";
    // Both the shown and the default sprite change, so a later redraw from the default does not
    // bring back the old state.
    if (blockImage) blockImage->sprite = defaultSprite = ThemeSprite(assignedSpriteTag);
    // Only an open shell can be collected, so only it counts as a target on the board.
    if (open)
        AddToBlockers();
    else
        RemoveFromBlockers();
}

void Block::PlaceIceMachine(int remainCounter, bool staged, int stageValue) {
    hasStages = staged;
    stage = stageValue;
    spriteType = SpriteType::IceMachine;
    engine::GameObject* go = scene().Instantiate(LevelTemplates::kIceMachine, ItemParent());
    std::string tag = "IceMachine";
    // Stage 2 gives "IceMachineStage2". The same tag is used for the cell and for the item's
    // picture.
    if (staged) tag = StageTag("IceMachine", stageValue);
    assignedSpriteTag = tag;
    SetHitArea(false);
    if (go) {
        go->transform()->set_position(transform()->position());
        thisIceMachine = go->GetComponent<LevelItem>();
        if (LevelItem* item = thisIceMachine.get()) {
            item->block = this;
            // The machine's picture belongs to the item, not to the cell's image; ClearBlock
            // updates it the same way when a stage is lost.
            item->ShowTag(tag);
            item->SetCounter(remainCounter);
        }
        go->SetActive(true);
        Grow(go->transform());
        Register(go);
    }
    // The cell becomes a filled obstacle even if the item object could not be made.
    AddToBlockers();
    isFilled = true;
    isAvailable = false;
    isIceMachine = true;
}

void Block::PlaceMusicalPlayer() { PlaceAnchoredItem(LevelTemplates::kMusicalPlayer, thisMusicalPlayer); }

void Block::PlaceMagicHat() { PlaceAnchoredItem(LevelTemplates::kMagicHat, thisMagicHat); }

// An item that stands over this cell, fills it and answers its hits (musical player, magic hat).
void Block::PlaceAnchoredItem(const char* templateName, engine::Ref<::LevelItem>& link) {
    engine::GameObject* go = scene().Instantiate(templateName, ItemParent());
    // Returns before the cell is filled, so a failed item does not leave a blocked cell with
    // nothing on it.
    if (!go) return;
    go->transform()->set_position(transform()->position());
    // `link` refers to the cell's own member, either `thisMusicalPlayer` or `thisMagicHat`, so
    // this stores the item on the cell.
    link = go->GetComponent<LevelItem>();
    if (LevelItem* item = link.get()) item->block = this;
    go->SetActive(true);
    Grow(go->transform());
    // Uses the cell's current type: a hat placed under ice is tagged "Ice", one standing free
    // "Hat".
    MarkFilledAs(std::string(EnumName(spriteType)));
    Register(go);
}

// ---- one hit ----

void Block::IceStep() {
    --stage;
    // Runs before the layer is redrawn, so the fragments show the stage that just broke. Going
    // from 3 to 2, they use the old picture and the layer then shows "IceStage2".
    PlaySimpleBlockBreakEffect(blockImageLayer2 ? blockImageLayer2->sprite : nullptr);
    ShowOnLayer(blockImageLayer2, StageTag("Ice", stage));
    assignedSpriteTag = StageTag(EnumName(spriteType), stage);
}

// Applies one hit according to the cell's current type. A staged content loses a stage and
// returns, a cover gives way to what it hides, and other contents are reported, cleared or left
// standing. The type may change on the way, so the next hit can take another branch.
void Block::ClearBlock() {
    GamePlay* gp = Board();
    auto hideLayer = [](engine::Image* layer) {
        if (layer) layer->set_enabled(false);
    };
    auto breakLayer2 = [&] {
        PlaySimpleBlockBreakEffect(blockImageLayer2 ? blockImageLayer2->sprite : nullptr);
    };
    switch (spriteType) {
        case SpriteType::Ice:
            if (secondarySpriteType == SpriteType::IceBomb)
                if (IceBomb* bomb = thisIceBomb.get()) bomb->PauseSpark(false);
            // Staged ice at 3 needs three hits: two lower the stage to 1, and the third breaks it
            // below.
            if (hasStages && stage > 1) {
                IceStep();
                return;
            }
            breakLayer2();
            ReportTarget(SpriteType::Ice);
            // The ice's stages must be reset before DecodeSpriteType, which may set new ones for
            // the panda that was beneath.
            hasStages = false;
            stage = 0;
            hideLayer(blockImageLayer2);
            // A shell uncovered here skips the next open/close change.
            if (secondarySpriteType == SpriteType::OpenShell ||
                secondarySpriteType == SpriteType::CloseShell)
                justBorn = true;
            // Must come before the secondary type is copied: it turns a type such as PandaStage3
            // into Panda, and the cell should end up with the plain type.
            DecodeSpriteType(secondarySpriteType);
            spriteType = secondarySpriteType;
            secondarySpriteType = SpriteType::Empty;
            assignedSpriteTag = EnumName(spriteType);
            RemoveFromBlockers();
            // What lay under the ice stays; an empty iced cell is empty again.
            if (spriteType == SpriteType::Empty && !isFilled) assignedSpriteTag = defaultSpriteTag;
            if (spriteType == SpriteType::Empty && isFilled && !defaultSprite) Clear();
            return;
        case SpriteType::Hat:
            // `birdCount` is shared by the whole board, not kept per hat. Each hit on a hat takes
            // one bird, and when the last goes every hat is cleared. At 0 further hits do nothing.
            if (gp && gp->birdCount >= 1) {
                --gp->birdCount;
                ReportTarget(SpriteType::Hat);
                if (gp->birdCount < 1) gp->ClearAllBlockHat();
            }
            return;
        // Both withstand hits, so a hit has no effect on the cell.
        case SpriteType::JewelMachine:
        case SpriteType::Diamond:
            return;
        case SpriteType::MagnetWithBubble:
            RemoveFromBlockers();
            hideLayer(blockImageLayer1);
            hideLayer(blockImageLayer2);
            ReportTarget(SpriteType::Bubble);
            PlayBubbleBreakEffect();
            Clear();
            return;
        case SpriteType::Magnet:
            RemoveFromBlockers();
            hideLayer(blockImageLayer1);
            ReportTarget(SpriteType::Magnet);
            // A magnet lying on a coloured block reports three times: the magnet, that colour, and
            // the target that counts blocks of any colour.
            if (secondarySpriteType != SpriteType::Empty) {
                ReportTarget(secondarySpriteType);
                ReportTarget(SpriteType::AllColourBlock);
            }
            Clear();
            return;
        case SpriteType::Bubble:
            RemoveFromBlockers();
            hideLayer(blockImageLayer2);
            ReportTarget(SpriteType::Bubble);
            PlayBubbleBreakEffect();
            switch (secondarySpriteType) {
                case SpriteType::Kite:
                case SpriteType::ColouredJewel:
                case SpriteType::UnColouredJewel:
                case SpriteType::Spell:
                case SpriteType::HorizontalSpell:
                case SpriteType::VerticalSpell:
                    // The bubble held a content of its own: it takes the hit now.
                    spriteType = secondarySpriteType;
                    // The recursion ends after one step, because the new type is one of the six
                    // listed above and none of them is Bubble.
                    secondarySpriteType = SpriteType::Empty;
                    ClearBlock();
                    return;
                default:
                    Clear();
                    return;
            }
        case SpriteType::Kite: {
            RemoveFromBlockers();
            hideLayer(blockImage);
            if (secondarySpriteType == SpriteType::Bubble) ReportTarget(SpriteType::Bubble);
            // The kite is a separate object that starts from the cell's position, so clearing the
            // cell afterwards does not take it along.
            LaunchKite();
            Clear();
            return;
        }
        case SpriteType::MusicalNode:
            RemoveFromBlockers();
            ReportTarget(SpriteType::MusicalNode);
            hideLayer(blockImageLayer1);
            Clear();
            return;
        // The link is a general LevelItem. If it holds a MusicalPlayer a note is produced; any
        // other item just gets its own hit.
        case SpriteType::MusicalPlayer:
            // The player stands; each hit sends a note out.
            if (auto* player = dynamic_cast<::MusicalPlayer*>(thisMusicalPlayer.get()))
                player->ProduceMusicalNote();
            else if (LevelItem* item = thisMusicalPlayer.get())
                item->Hit();
            return;
        case SpriteType::IceMachine:
            // At stage 3 a hit leaves stage 2 and the machine stays. Once the stage is 1, or there
            // are no stages, the hit removes it.
            if (hasStages && stage > 1) {
                --stage;
                const std::string tag = StageTag("IceMachine", stage);
                if (LevelItem* item = thisIceMachine.get()) item->ShowTag(tag);
                PlaySimpleBlockBreakEffect(ThemeSprite(tag));
                assignedSpriteTag = tag;
                return;
            }
            RemoveFromBlockers();
            hasStages = false;
            stage = 0;
            justBorn = true;
            Clear();
            return;
        case SpriteType::ColouredJewel:
            ReportTarget(SpriteType::ColouredJewel);
            RemoveFromBlockers();
            Clear();
            return;
        // Cleared like the coloured jewel, but without reporting a target.
        case SpriteType::UnColouredJewel:
            RemoveFromBlockers();
            Clear();
            return;
        case SpriteType::MagnetWithIce:
            if (hasStages && stage > 1) {
                IceStep();
                return;
            }
            ReportTarget(SpriteType::Ice);
            hasStages = false;
            stage = 0;
            hideLayer(blockImageLayer2);
            // From here on the cell is a plain magnet, so code reached by the line check below
            // sees it as one and not as an iced cell.
            spriteType = SpriteType::Magnet;
            breakLayer2();
            if (::Magnet* magnet = ::Magnet::Instance()) magnet->CheckForRowOrColoumClear(RowId, ColumnId);
            assignedSpriteTag = "Magnet";
            return;
        case SpriteType::OpenShell:
            ReportTarget(SpriteType::OpenShell);
            RemoveFromBlockers();
            Clear();
            return;
        case SpriteType::CloseShell:
            // A boxing glove's hit does not open a closed shell. The flag is used up here, so the
            // next ordinary hit does.
            if (isHitByBoxingGlove) {
                isHitByBoxingGlove = false;
                return;
            }
            // The shell can be collected from now on; its picture follows at the next
            // open/close change.
            spriteType = SpriteType::OpenShell;
            assignedSpriteTag = "OpenShell";
            return;
        case SpriteType::Spell:
            // The spell's own cell is cleared before its lines, because those lines run through
            // this cell and a spell still standing there could be set off again.
            Clear();
            PlayColoumBreakingEffect(ColumnId);
            PlayRowBreakingEffect(RowId);
            return;
        case SpriteType::HorizontalSpell:
            Clear();
            PlayRowBreakingEffect(RowId);
            return;
        case SpriteType::VerticalSpell:
            Clear();
            PlayColoumBreakingEffect(ColumnId);
            return;
        case SpriteType::Star:
            ReportTarget(SpriteType::Star);
            hideLayer(blockImageLayer1);
            RemoveFromBlockers();
            Clear();
            return;
        // YellowGiftBox is not among these; it falls to the default case and goes with any hit
        // that reaches it.
        case SpriteType::RedGiftBox:
        case SpriteType::BlueGiftBox:
        case SpriteType::GreenGiftBox:
        case SpriteType::CyanGiftBox:
        case SpriteType::PurpleGiftBox:
        case SpriteType::PinkGiftBox: {
            // The box opens when the completed line has its colour. A line with no colour tag does
            // not match, and the box then needs one of the forced hits.
            const bool colourMatches = gp && gp->completedLineSpriteTag &&
                                       *gp->completedLineSpriteTag == GiftBoxColourTag(spriteType);
            const bool forced = isHitByKite || isHitByBoxingGlove || isHittedByBalloonBomb ||
                                (gp && gp->isRowCompletedByPlacingMagnet);
            // An unmatched hit changes nothing: the box stays filled and stays in the blockers
            // list.
            if (!colourMatches && !forced) return;
            RemoveFromBlockers();
            spriteType = SpriteType::Empty;
            // Reports what was inside, stored by SetUpFromLevelCell, rather than the box.
            ReportTarget(defaultSpritetype);
            Clear();
            return;
        }
        case SpriteType::StarWithIce:
            if (hasStages && stage > 1) {
                IceStep();
                return;
            }
            breakLayer2();
            ReportTarget(SpriteType::Ice);
            hasStages = false;
            stage = 0;
            hideLayer(blockImageLayer2);
            // Only the ice goes with this hit; the star underneath needs another one to be
            // collected.
            spriteType = SpriteType::Star;
            assignedSpriteTag = "Star";
            return;
        case SpriteType::BubbleWithIce:
            // Goes by the stage alone, so stages 0 and 1 both break the ice now, while stage 2 or
            // more loses one stage.
            if (stage < 2) {
                breakLayer2();
                ReportTarget(SpriteType::Ice);
                hasStages = false;
                stage = 0;
                hideLayer(blockImageLayer2);
                spriteType = SpriteType::Bubble;
                assignedSpriteTag = "Bubble";
                // Layer 2 held the ice and was just hidden; it is used again for the bubble, which
                // takes a further hit to burst.
                ShowOnLayer(blockImageLayer2, "Bubble");
                return;
            }
            IceStep();
            return;
        // Plain blocks, pandas and the bombs come through here.
        default:
            if (hasStages && stage > 1) {
                --stage;
                const std::string tag = StageTag(EnumName(spriteType), stage);
                // At stage 3 a panda becomes "PandaStage2". The default sprite, shown sprite and
                // tag change together so that they keep describing the same stage.
                defaultSprite = ThemeSprite(tag);
                if (blockImage) blockImage->sprite = defaultSprite;
                assignedSpriteTag = tag;
                PlaySimpleBlockBreakEffect(defaultSprite);
                return;
            }
            ReportTarget(spriteType);
            hasStages = false;
            stage = 0;
            RemoveFromBlockers();
            Clear();
            return;
    }
}

// Splits a panda type that has its stage in the name: PandaStage3 becomes Panda with stage 3.
// PandaStage1 becomes a Panda without stages, which one hit clears. Other types return at once and
// the cell is unchanged.
void Block::DecodeSpriteType(SpriteType t) {
    int pandaStage = 0;
    switch (t) {
        case SpriteType::PandaStage1: pandaStage = 1; break;
        case SpriteType::PandaStage2: pandaStage = 2; break;
        case SpriteType::PandaStage3: pandaStage = 3; break;
        case SpriteType::PandaStage4: pandaStage = 4; break;
        case SpriteType::PandaStage5: pandaStage = 5; break;
        default: return;
    }
    secondarySpriteType = SpriteType::Panda;
    hasStages = pandaStage > 1;
    stage = pandaStage > 1 ? pandaStage : 0;
    AddToBlockers();
    const std::string tag = hasStages ? StageTag("Panda", stage) : "Panda";
    FillWith(tag, ThemeSprite(tag));
}

int Block::GetRemainingCounter() const {
    // A balloon bomb on the cell answers with its own count; otherwise the game screen's blast
    // mode counter is used, or 0 when there is no screen.
    if (const ::BalloonBomb* bomb = thisBalloonBomb.get()) return bomb->remainingCounter;
    GamePlayUI* ui = GamePlayUI::InstanceIfExists();
    return ui ? ui->blastModeCounter() : 0;
}

// ---- tear-down ----

void Block::ClearSpecialContent() {
    // Balloon bombs, ice bombs and jewels vanish at once, while the time bomb, ice machine,
    // musical player and hat shrink away first. For those destroyed here the registry entry goes
    // before the object.
    if (engine::GameObject* go = thisBalloonBomb ? thisBalloonBomb->gameObject() : nullptr) {
        Unregister(go);
        scene().Destroy(go);
    }
    thisBalloonBomb.reset();
    isBalloonBomb = false;
    if (engine::GameObject* go = thisIceBomb ? thisIceBomb->gameObject() : nullptr) {
        Unregister(go);
        scene().Destroy(go);
    }
    thisIceBomb.reset();
    isIceBomb = false;
    // Either sign is enough, so a flag left without its bomb is reset as well.
    if (hasTimeBomb || thisTimeBomb) {
        hasTimeBomb = false;
        ClearBomb();
    }
    if (isIceMachine || thisIceMachine) {
        isIceMachine = false;
        ClearIceMachine();
    }
    if (thisMusicalPlayer) DestroyMusicalPlayer();
    if (thisMagicHat) DestroyMagicHat();
    if (engine::GameObject* go = jewel ? jewel->gameObject() : nullptr) {
        Unregister(go);
        scene().Destroy(go);
    }
    jewel.reset();
    hasJewel = false;
    PlayBubbleBreakEffect();
}

void Block::ClearBomb() {
    ::Bomb* bomb = thisTimeBomb.get();
    // The link is dropped before the animation, so the cell can take a new bomb while the old one
    // is still shrinking.
    thisTimeBomb.reset();
    if (!bomb) return;
    if (UIFeedback* feedback = UIFeedback::InstanceIfExists()) feedback->PlayHapticHeavy();
    // The object lives on for another 0.25 s while it shrinks, so it is defused first and cannot
    // go off in that time.
    bomb->Defuse();
    ShrinkAndDestroy(bomb->gameObject(), kBombShrinkTime);
}

// Shrinks the bomb away over 0.15 s, where ClearSpecialContent removes it at once. It leaves the
// cell's filled state and type as they were.
void Block::ClearIceBomb() {
    ::IceBomb* bomb = thisIceBomb.get();
    thisIceBomb.reset();
    isIceBomb = false;
    if (!bomb) return;
    ShrinkAndDestroy(bomb->gameObject(), kIceBombShrinkTime);
}

// Empties the cell itself instead of going through Clear: state, hit area, tag, type and picture
// are reset here, and then the bomb shrinks away.
void Block::ClearBombExplicitly() {
    isFilled = false;
    isAvailable = true;
    SetHitArea(true);
    assignedSpriteTag = defaultSpriteTag;
    spriteType = SpriteType::Empty;
    hasTimeBomb = false;
    if (blockImage) blockImage->set_enabled(false);
    ClearBomb();
}

void Block::ClearIceMachine() {
    LevelItem* item = thisIceMachine.get();
    // The link goes first, so later hits cannot reach a machine that is already shrinking.
    thisIceMachine.reset();
    RemoveFromBlockers();
    if (item) ShrinkAndDestroy(item->gameObject(), kItemGrowTime);
}

void Block::DestroyMusicalPlayer() {
    LevelItem* item = thisMusicalPlayer.get();
    thisMusicalPlayer.reset();
    if (item) ShrinkAndDestroy(item->gameObject(), kItemGrowTime);
}

// Also takes the cell off the blockers list, where SetBlock put it, so a removed hat no longer
// counts as an obstacle.
void Block::DestroyMagicHat() {
    LevelItem* item = thisMagicHat.get();
    thisMagicHat.reset();
    RemoveFromBlockers();
    if (item) ShrinkAndDestroy(item->gameObject(), kItemGrowTime);
}

// ---- effects ----

void Block::LaunchKite() {
    engine::GameObject* go = scene().Instantiate(LevelTemplates::kKite, ItemParent());
    if (!go) return;
    go->transform()->set_position(transform()->position());
    go->SetActive(true);
    Register(go);
    // The flying kite is listed on its own, because the cell it came from no longer refers to it.
    if (GamePlay* gp = Board()) gp->movingKitesList.emplace_back(go);
}

void Block::PlaySimpleBlockBreakEffect(engine::SpriteHandle sprite) {
    // The effect is optional: with no template name, or one the scene does not know, the hit goes
    // on without it.
    if (m_simpleBlockBreakEffect.empty() || !scene().HasTemplate(m_simpleBlockBreakEffect)) return;
    engine::GameObject* go = scene().Instantiate(m_simpleBlockBreakEffect, ItemParent());
    if (!go) return;
    go->transform()->set_position(transform()->position());
    for (auto* ps : go->GetComponentsInChildren<engine::ParticleSystem>()) {
        // A null sprite keeps the picture the particle template came with.
        if (sprite) ps->sprite = sprite;
        // The seed depends on the cell alone, so the same cell breaks the same way each time while
        // neighbours differ: row 2, column 3 gives 7 + 262 + 51 = 320.
        ps->seed = static_cast<std::uint32_t>(7 + RowId * 131 + ColumnId * 17);
        ps->Play();
    }
    // Removed by a timed destroy after 2 s, so the effect is not put in the item registry.
    scene().Destroy(go, kSimpleBreakLifetime);
}

void Block::PlayVariousBlockBreakEffect() {
    // The coloured break of a plain block is the game screen's line-clear effect.
}

void Block::PlayRowBreakingEffect(int rowId) {
    GamePlay* gp = Board();
    if (!gp) return;
    const auto& row = gp->GetEntireRow(rowId);
    // The bolt spans the row from its first to its last cell. An empty row gets none, but ClearRow
    // is still called.
    if (!row.empty()) InstantiateLightning(row.front(), row.back());
    gp->ClearRow(rowId);
}

// The same as PlayRowBreakingEffect, turned to the column.
void Block::PlayColoumBreakingEffect(int coloumId) {
    GamePlay* gp = Board();
    if (!gp) return;
    const auto& column = gp->GetEntirColumn(coloumId);
    if (!column.empty()) InstantiateLightning(column.front(), column.back());
    gp->ClearColoum(coloumId);
}

void Block::InstantiateLightning(Block* start, Block* end) {
    if (!start || !end || !scene().HasTemplate(LevelTemplates::kLightningBolt)) return;
    engine::GameObject* go = scene().Instantiate(LevelTemplates::kLightningBolt, ItemParent());
    if (!go) return;
    go->transform()->set_position(transform()->position());
    if (auto* bolt = go->GetComponent<engine::LineEffect>()) {
        // The ends follow the transforms of the two cells, so the bolt's own position does not set
        // its length.
        bolt->start = start->transform();
        bolt->end = end->transform();
        // Fixed for a given cell: row 2, column 3 gives 1 + 24 + 3 = 28.
        bolt->seed = static_cast<std::uint32_t>(1 + RowId * 12 + ColumnId);
    }
    go->SetActive(true);
    scene().Destroy(go, kLightningLifetime);
}

}  // namespace Orvane
