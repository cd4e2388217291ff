// One goal item: picture, count and tick mark.
#include "level/Target.h"

#include "game/Block.h"
#include "game/GamePlay.h"
#include "level/TargetController.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "tween/OVTweenExtentions.h"

#include <algorithm>
#include <string>

using Orvane::SpriteType;

namespace {
// Shows one goal of the panel and counts it down to zero. Initialize sets type, number and picture
// and hands note and bird totals to GamePlay. After that UpdateTargetCount changes only the
// number, and the text and tick mark follow when PlayTargetShakeEffect is called.
constexpr float kShakeScale = 1.25f;
constexpr float kShakeTime = 0.12f;
}  // namespace

void Target::Initialize(int targetCount, SpriteType type) {
    goalType = type;
    spriteType = type;
    target = targetCount;
    if (targetText) targetText->gameObject()->SetActive(true);
    if (tickMark) tickMark->SetActive(false);
    UpdateSprite();
    UpdateTargetText();
    SetSpriteType(type);
    if (Orvane::GamePlay* gp = Orvane::GamePlay::InstanceIfExists()) {
        // MusicalPlayer draws on this count: a goal of 5 lets five notes out before the players
        // are cleared.
        if (type == SpriteType::MusicalNode) gp->musicNoteCount = targetCount;
        if (type == SpriteType::Bird) gp->birdCount = targetCount;
    }
}

void Target::SetSpriteType(SpriteType type) {
    // Only spriteType changes to Hat; goalType stays Bird, and UpdateSprite picks the picture from
    // that.
    spriteType = type == SpriteType::Bird ? SpriteType::Hat : type;
}

void Target::UpdateSprite() {
    if (!image) return;
    const SpriteType shown = goalType == SpriteType::MusicalNode ? SpriteType::MusicalNodeGoal : goalType;
    image->sprite = Orvane::Block::ThemeSprite(Orvane::EnumName(shown));
}

void Target::UpdateTargetText() {
    if (targetText) targetText->set_text(std::to_string(target));
}

void Target::UpdateTargetCount() {
    const int before = target;
    target = std::max(target - 1, 0);
    // Tests the count before the step: 2 to 1 reports nothing, 1 to 0 reports the goal as
    // completed.
    if (before <= 1)
        if (TargetController* tc = TargetController::InstanceIfExists())
            tc->AddCompletedTarget(spriteType);
}

void Target::PlayTargetShakeEffect() {
    UpdateTargetText();
    PlayShakeAnimation();
    if (target <= 0) {
        if (tickMark) tickMark->SetActive(true);
        if (targetText) targetText->gameObject()->SetActive(false);
    }
}

void Target::PlayShakeAnimation() {
    namespace tw = Orvane::UITween::OVTweenExtentions;
    engine::Transform* t = transform();
    // Shrinking starts when growing completes, so the two tweens do not compete for the scale.
    tw::LocalScale(t, {kShakeScale, kShakeScale, 1}, kShakeTime)->OnComplete([t] {
        tw::LocalScale(t, {1, 1, 1}, kShakeTime);
    });
}
