// The start step, the frame step with loop counting and callbacks, and the eased progress.
#include "tween/OVTweenComponent.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "tween/OVTweenUtility.h"

#include <algorithm>
#include <utility>

namespace Orvane::UITween {

void OVTweenComponent::Play() {
    if (!gameObject()) return;
    if (StartsOnlyWhenActive() && !gameObject()->activeSelf()) return;
    if (!HasTarget()) BindTarget();
    m_startPending = true;
    BeginStartStep();
}

void OVTweenComponent::BeginStartStep() {
    // A hidden node cannot run the sequence; OnEnable starts it once the node is shown.
    if (!gameObject()->activeInHierarchy() || destroyRequested()) return;
    m_startRoutine = StartCoroutine(StartStep());
}

void OVTweenComponent::OnEnable() {
    // The sequence stops when the node is hidden before the end of its frame: run it again.
    if (m_startPending && !IsRunning(m_startRoutine)) BeginStartStep();
}

engine::Routine OVTweenComponent::StartStep() {
    co_await engine::EndOfFrame{};
    m_startPending = false;
    if (delay <= 0)
        isPlaying = true;
    else
        Invoke("PlayAfterDelay", delay, [this] { PlayAfterDelay(); });
}

float OVTweenComponent::GetLerpT(float time) const {
    const float p = duration == 0 ? 1 : std::min(time, duration) / duration;
    switch (easeType) {
        case Ease::Linear:
            return linearAnimationCurve.empty() ? p : linearAnimationCurve.Evaluate(p);
        case Ease::EaseIn:
            return OVTweenUtility::EaseIn(p);
        case Ease::EaseOut:
            return OVTweenUtility::EaseOut(p);
        case Ease::Custom:
            // A custom ease without a curve moves linearly rather than standing still.
            return animationCurve.empty() ? p : animationCurve.Evaluate(p);
    }
    return p;
}

OVTweenComponent::~OVTweenComponent() {
    // Swap-remove by index: destroying many tweens at once stays linear.
    OVTweenComponent* last = s_all.back();
    s_all[m_registryIndex] = last;
    last->m_registryIndex = m_registryIndex;
    s_all.pop_back();
    engine::LiveCounts::Remove(engine::LiveKind::Tweens);
}

bool OVTweenComponent::AnyPlaying(const engine::Scene& scene) {
    for (const OVTweenComponent* t : s_all)
        if (t->isPlaying && !t->isPaused && t->gameObject() && &t->scene() == &scene &&
            t->isActiveAndEnabled())
            return true;
    return false;
}

void OVTweenComponent::Update() { Advance(scene().time().deltaTime); }

void OVTweenComponent::Advance(float deltaTime) {
    if (!isPlaying || isPaused) return;
    if (!HasTarget()) {
        isPlaying = false;
        DestroyThis();
        return;
    }
    elapsedTime += deltaTime;
    UpdateAnimation(elapsedTime);
    if (elapsedTime < duration) return;

    isPlaying = false;
    elapsedLoop += 1;
    const bool complete = loopCount >= 2 ? elapsedLoop >= loopCount : loopCount >= 0;
    if (complete) {
        // Moved out first: the callback may replace it, destroy the node or start new tweens.
        if (auto callback = std::move(OnCompleteDeletegate)) {
            const engine::Ref<OVTweenComponent> self(this);
            callback();
            if (!self) return;
        }
        DestroyThis();
        return;
    }

    int reported = 0;  // 0: no loop callback for this pass
    if (loopType == LoopType::PingPong) {
        SwapEnds();
        if (elapsedLoop % 2 == 0) reported = elapsedLoop / 2;
    } else if (loopType == LoopType::Loop) {
        reported = elapsedLoop;
    }
    if (reported > 0 && OnLoopCompleteDelegate) {
        const engine::Ref<OVTweenComponent> self(this);
        auto callback = std::move(OnLoopCompleteDelegate);
        callback(reported);
        if (!self) return;
        // Put back unless the callback set a new one.
        if (!OnLoopCompleteDelegate) OnLoopCompleteDelegate = std::move(callback);
    }
    // The time that overshot the end of the pass is dropped.
    isPlaying = true;
    elapsedTime = 0;
}

void OVTweenComponent::Kill() {
    isPlaying = false;
    m_startPending = false;
    if (m_startRoutine) StopCoroutine(m_startRoutine);
    m_startRoutine = 0;
    CancelInvoke();
    OnCompleteDeletegate = nullptr;
    OnLoopCompleteDelegate = nullptr;
    DestroyThis();
}

void OVTweenComponent::DestroyThis() {
    if (gameObject() && !destroyRequested()) scene().Destroy(this);
}

}  // namespace Orvane::UITween
