// The break of one cell: colour, haptic pulse and particles.
#include "scene/LineClearEffect.h"

#include "game/Block.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/ParticleSystem.h"
#include "platform/Scene.h"
#include "profile/OrvaneFeedbacks.h"
#include "profile/UIFeedback.h"

namespace Orvane::Scene {

namespace {

// Answers each cleared cell with a haptic pulse, a change of sprite and a particle burst. While
// enabled, the component fills the static hook on Block, which leads to OnCellCleared and from
// there to PlayBurst. PlayBurst is static and needs no component: it creates an object from the
// template named by the feedbacks object, colours and seeds its particle systems, and schedules
// its removal. Templates have to be registered first, because an unknown name makes PlayBurst
// return without effect.
constexpr engine::Color BreakRgb(int r, int g, int b) {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
            static_cast<float>(b) / 255.0f, 1};
}

}  // namespace

// Matches are exact and case-sensitive, with two tags for each colour. "b6" gives 244, 12, 22, or
// about 0.96, 0.05, 0.09 after scaling to the 0 to 1 range.
std::optional<engine::Color> LineClearEffect::BreakColour(std::string_view tag) {
    if (tag == "Red" || tag == "b6") return BreakRgb(244, 12, 22);
    if (tag == "Blue" || tag == "b1") return BreakRgb(4, 126, 226);
    if (tag == "Green" || tag == "b3") return BreakRgb(44, 214, 25);
    if (tag == "Cyan" || tag == "b2") return BreakRgb(10, 212, 246);
    if (tag == "Purple" || tag == "b5") return BreakRgb(125, 38, 205);
    if (tag == "Pink" || tag == "b4") return BreakRgb(252, 67, 153);
    return std::nullopt;
}

void LineClearEffect::RegisterTemplate(engine::Scene& scene) {
    scene.RegisterTemplate(kTemplateName, [](engine::Scene& s, engine::Transform* parent) {
        engine::GameObject* go = s.CreateUIObject(kTemplateName, parent);
        auto* ps = go->AddComponent<engine::ParticleSystem>();
        // One short burst of squares thrown up and out, falling back under gravity.
        ps->loop = false;
        ps->playOnAwake = false;
        ps->duration = 0.1f;
        ps->rateOverTime = 0;
        // With a rate of zero, this burst at time zero is the whole effect. PlayBurst may replace
        // the count, which should stay within maxParticles.
        ps->bursts = {{0, 8}};
        ps->maxParticles = 12;
        ps->startLifetime = 0.55f;
        ps->startLifetimeRandom = 0.12f;
        ps->startSpeed = 420;
        ps->startSpeedRandom = 160;
        ps->startSize = 30;
        ps->startSizeRandom = 8;
        ps->startRotationRandom = 45;
        ps->directionAngle = 90;
        ps->spreadAngle = 160;
        ps->shapeRadius = 20;
        ps->gravity = {0, -1900};
        ps->endSizeMultiplier = 0.3f;
        // Finishing only disables the object; the timed Destroy in PlayBurst removes it.
        ps->stopAction = engine::ParticleSystem::StopAction::Disable;
        return go;
    });
}

void LineClearEffect::OnEnable() {
    // The hook is a single slot, so this replaces any handler already there. It captures this
    // object and must be cleared before the object goes.
    Block::onClearEffects = [this](Block& cell) { OnCellCleared(cell); };
}

// Clears the slot whoever filled it, so keep only one instance enabled at a time.
void LineClearEffect::OnDisable() { Block::onClearEffects = nullptr; }

void LineClearEffect::OnCellCleared(Block& cell) {
    // The pulse comes before the filter, so cells that get no burst here are still felt.
    if (UIFeedback* feedback = UIFeedback::Instance()) feedback->PlayHapticLight();
    // Attached items (bombs and the like) have their own break.
    if (!cell.isFilled || cell.isIceBomb || cell.isBalloonBomb) return;
    // The whole line breaks in the colour of the piece that completed it.
    if (cell.blockImage && cell.blockImage->enabled())
        if (auto sprite = Block::ThemeSprite(cell.assignedSpriteTag))
            cell.blockImage->sprite = sprite;

    // The seed gives neighbouring cells different but repeatable scatter: row 2, column 3 gives 1
    // + 262 + 51 = 314.
    PlayBurst(scene(), effectParent ? effectParent : transform(), cell.transform()->position(),
              cell.assignedSpriteTag, static_cast<std::uint32_t>(1 + cell.RowId * 131 + cell.ColumnId * 17),
              particlesPerCell);
}

void LineClearEffect::PlayBurst(engine::Scene& scene, engine::Transform* parent,
                                engine::Vector3 position, std::string_view colourTag,
                                std::uint32_t seed, int particles) {
    auto* feedbacks = Feedbacks::OrvaneFeedbacks::Instance();
    if (!feedbacks) return;
    // The effect name is prepared on first use; it has to be filled before the template lookup
    // below.
    if (feedbacks->currentBlockBreakEffect.empty()) feedbacks->PrepareBlockBreakEffect();
    const std::string& name = feedbacks->currentBlockBreakEffect;
    if (name.empty() || !scene.HasTemplate(name)) return;
    engine::GameObject* go = scene.Instantiate(name, parent);
    if (!go) return;
    go->transform()->set_position(position);
    for (auto* ps : go->GetComponentsInChildren<engine::ParticleSystem>()) {
        // An unknown tag leaves the template's own start colour.
        if (auto colour = BreakColour(colourTag)) ps->startColor = *colour;
        ps->sprite = Block::ThemeSprite("WhiteSprite");
        ps->seed = seed;
        // Zero or a negative number keeps the template's count.
        if (particles > 0 && !ps->bursts.empty()) ps->bursts[0].count = particles;
        ps->Play();
    }
    scene.Destroy(go, kEffectLifetime);
}

}  // namespace Orvane::Scene
