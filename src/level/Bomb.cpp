// The time bomb's countdown.
#include "level/Bomb.h"

#include "game/Block.h"
#include "game/GamePlayUI.h"
#include "platform/GameObject.h"
#include "platform/Text.h"
#include "tween/OVTweenExtentions.h"

#include <algorithm>
#include <string>

// Counts down by one per shape-placed event while the bomb is enabled, and asks for a rescue once
// the count reaches 0. Each event starts a Tick coroutine, which lowers the count, animates the
// label and then decides the outcome. Defuse can arrive during either wait, so Tick checks it
// after both.
void Bomb::SetCounter(int remainCounter) {
    remainingCounter = remainCounter;
    if (txtCounter) txtCounter->set_text(std::to_string(remainCounter));
}

void Bomb::OnEnable() {
    Orvane::GamePlayUI::OnShapePlacedEvent.Add(this, [this] { GamePlayUI_OnShapePlacedEvent(); });
}

void Bomb::OnDisable() { Orvane::GamePlayUI::OnShapePlacedEvent.Remove(this); }

void Bomb::GamePlayUI_OnShapePlacedEvent() {
    if (!m_defused) StartCoroutine(Tick());
}

engine::Routine Bomb::Tick() {
    namespace tw = Orvane::UITween::OVTweenExtentions;
    co_await engine::WaitForSeconds{kTickWait};
    // The line clear of the very placement may have defused the bomb meanwhile.
    if (m_defused) co_return;
    // Once gone off the bomb shows 0 while the game waits for its end.
    remainingCounter = std::max(0, remainingCounter - 1);
    if (txtCounter) {
        // The tween may finish after the bomb is gone, so its callback goes through a ref rather
        // than `this`.
        engine::Ref<Bomb> self(this);
        tw::LocalScale(txtCounter->transform(), {0, 0, 1}, kLabelTime)->OnComplete([self] {
            Bomb* b = self.get();
            if (!b || !b->txtCounter) return;
            // The text changes while the label is scaled to nothing, then grows back with the new
            // number.
            b->SetCounter(b->remainingCounter);
            if (b->ringParticle) b->ringParticle->SetActive(true);
            tw::LocalScale(b->txtCounter->transform(), {1, 1, 1}, kLabelTime);
        });
    } else {
        SetCounter(remainingCounter);
    }
    // Covers the shrink and the growth, 0.15 s each, so the new number is fully visible before the
    // game reacts to it.
    co_await engine::WaitForSeconds{2 * kLabelTime};
    if (m_defused || remainingCounter > 0) co_return;
    if (Orvane::GamePlayUI* ui = Orvane::GamePlayUI::InstanceIfExists())
        ui->TryRescueGame(Orvane::GameOverReason::BOMB_BLAST);
}
