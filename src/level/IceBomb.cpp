// The ice bomb's countdown and the ice it spreads.
#include "level/IceBomb.h"

#include "game/Block.h"
#include "game/GamePlay.h"
#include "game/GamePlayUI.h"
#include "level/BalloonBomb.h"
#include "platform/GameObject.h"
#include "platform/ParticleSystem.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "tween/OVTweenExtentions.h"

#include <algorithm>
#include <string>

using Orvane::Block;
using Orvane::GamePlay;
using Orvane::SpriteType;

namespace {

namespace IceTw = Orvane::UITween::OVTweenExtentions;

constexpr float kEffectLifetime = 2.0f;
constexpr float kSpreadWait = 0.1f;
// In seconds. This wait outlasts the 0.15 s flight of a belt's pictures, which the shorter one
// would not.
constexpr float kSpreadWaitWithMovers = 0.3f;

// Turns a panda's stage number into the type that can be stored under ice; anything outside 2 to 5
// gives stage 1.
SpriteType PandaStageType(int stage) {
    switch (stage) {
        case 2: return SpriteType::PandaStage2;
        case 3: return SpriteType::PandaStage3;
        case 4: return SpriteType::PandaStage4;
        case 5: return SpriteType::PandaStage5;
        default: return SpriteType::PandaStage1;  // an unstaged panda is a one-hit panda
    }
}

}  // namespace

void IceBomb::SetCounter(int remainCounter) {
    remainingCounter = remainCounter;
    if (txtCounter) txtCounter->set_text(std::to_string(remainCounter));
}

void IceBomb::PauseSpark(bool paused) {
    if (!iceSparkParticle) return;
    if (auto* ps = iceSparkParticle->GetComponent<engine::ParticleSystem>()) {
        if (paused)
            ps->Stop(false);
        else
            ps->Play();
    }
}

void IceBomb::OnEnable() {
    Orvane::GamePlayUI::OnShapePlacedEvent.Add(this, [this] { GamePlayUI_OnShapePlacedEvent(); });
}

void IceBomb::OnDisable() { Orvane::GamePlayUI::OnShapePlacedEvent.Remove(this); }

// A placed shape counts only while the cell's type is still IceBomb, and no longer once the burst
// has begun.
void IceBomb::GamePlayUI_OnShapePlacedEvent() {
    Block* cell = block.get();
    if (m_bursting || !cell || cell->spriteType != SpriteType::IceBomb) return;
    StartCoroutine(Tick());
}

// The count drops at once and the label catches up: going from 3 to 2, the text shrinks to
// nothing, is rewritten while invisible and grows back. The callback reads the counter when it
// fires, so it shows the latest value, and it holds a Ref because the bomb may be gone by then.
engine::Routine IceBomb::Tick() {
    --remainingCounter;
    if (txtCounter) {
        engine::Ref<IceBomb> self(this);
        IceTw::LocalScale(txtCounter->transform(), {0, 0, 1}, kLabelTime)->OnComplete([self] {
            if (IceBomb* b = self.get(); b && b->txtCounter) {
                b->SetCounter(b->remainingCounter);
                IceTw::LocalScale(b->txtCounter->transform(), {1, 1, 1}, kLabelTime);
            }
        });
    } else {
        SetCounter(remainingCounter);
    }
    if (remainingCounter > 0) co_return;
    // Set before the first wait, so a shape placed during the animation cannot start a second
    // burst.
    m_bursting = true;
    // Covers the label's shrink and regrowth, so the final number is seen before the bomb itself
    // shrinks.
    co_await engine::WaitForSeconds{2 * kLabelTime};
    IceTw::LocalScale(transform(), {0, 0, 1}, kShrinkTime);
    co_await engine::WaitForSeconds{kShrinkTime};
    // Read after both waits, so the ice starts from the cell the bomb belongs to at this moment.
    engine::Ref<Block> cell = block;
    if (Block* b = cell.get()) {
        b->thisIceBomb.reset();
        b->isIceBomb = false;
    }
    // The delay must outlast the spread wait, up to 0.3 s, because SpreadIce still uses this
    // object's block and transform.
    scene().Destroy(gameObject(), kDestroyDelay);
    co_await SpreadIce(cell);
}

engine::Routine IceBomb::SpreadIce(engine::Ref<Block> cell) {
    bool movers = false;
    if (auto* session = Orvane::GamePlayUI::InstanceIfExists())
        movers = session->currentLevel.ConveyorBelts.enabled || session->currentLevel.JewelMachine.enabled;
    co_await engine::WaitForSeconds{movers ? kSpreadWaitWithMovers : kSpreadWait};
    Block* own = cell.get();
    if (!own) co_return;
    PlayIceBombBlastEffect();
    own->SetBlock(SpriteType::Ice, SpriteType::Pink, false, 0);
    for (Block* b : GetDestroyableBlocks()) AddIceLayer(*b);
}

std::vector<Block*> IceBomb::GetDestroyableBlocks() const {
    const Block* me = block.get();
    return me ? BalloonBomb::AreaAround(*me, true) : std::vector<Block*>{};
}

// Adds one layer by rewriting the cell through SetBlock. An ice machine is left alone. A panda's
// stage moves into the secondary type, since the stage number now counts ice: a panda at stage 3
// becomes Ice over PandaStage3 with stage 1.
void IceBomb::AddIceLayer(Block& b) {
    const int s = b.stage;
    switch (b.spriteType) {
        case SpriteType::IceMachine:
            return;
        case SpriteType::Panda:
            b.SetBlock(SpriteType::Ice, PandaStageType(b.hasStages ? s : 1), true, 1);
            return;
        default:
            break;
    }
    // A cell already at the limit stays exactly as it is.
    if (s + 1 > kMaxIceLayers) return;
    int next = s + 1;
    SpriteType type = b.spriteType;
    SpriteType secondary = b.secondarySpriteType;
    // Already iced types keep both types and only gain a stage; unstaged ice at stage 0 goes to 2.
    // Bubble and Star have iced types of their own, while other blocks become Ice with their old
    // type as the secondary one.
    switch (b.spriteType) {
        case SpriteType::Ice:
        case SpriteType::StarWithIce:
        case SpriteType::BubbleWithIce:
            // Ice without stages already counts as one layer.
            if (!b.hasStages) next = s + 2;
            break;
        case SpriteType::Hat:
            type = SpriteType::Ice;
            secondary = SpriteType::HatWithIce;
            break;
        case SpriteType::Bubble:
            type = SpriteType::BubbleWithIce;
            break;
        case SpriteType::Star:
            type = SpriteType::StarWithIce;
            break;
        default:
            type = SpriteType::Ice;
            secondary = b.spriteType;
            break;
    }
    // The clamp matters for unstaged ice, whose step of two can pass the limit even after the
    // check above.
    b.SetBlock(type, secondary, true, std::min(next, kMaxIceLayers));
}

// Runs while the bomb still exists, as the effect takes its position, but the effect is a separate
// object with its own lifetime.
void IceBomb::PlayIceBombBlastEffect() {
    GamePlay* gp = GamePlay::InstanceIfExists();
    if (m_iceBombBreakEffect.empty() || !scene().HasTemplate(m_iceBombBreakEffect)) return;
    engine::GameObject* go = scene().Instantiate(
        m_iceBombBreakEffect, gp ? gp->instantiatedGameObjectsParent : nullptr);
    if (!go) return;
    go->transform()->set_position(transform()->position());
    for (auto* ps : go->GetComponentsInChildren<engine::ParticleSystem>()) ps->Play();
    scene().Destroy(go, kEffectLifetime);
}
