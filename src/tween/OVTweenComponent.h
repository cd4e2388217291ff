// OVTweenComponent: what every tween component shares: timing fields, the start step, the frame
// step with its loops and callbacks, pause and the eased progress.
#pragma once

#include "platform/AnimationCurve.h"
#include "platform/Component.h"
#include "platform/LiveCounts.h"
#include "platform/Routine.h"
#include "tween/TweenEnums.h"

#include <functional>
#include <vector>

namespace engine {
class Scene;
}

namespace Orvane::UITween {

// A tween lives on the node it animates and dies with it: the scene advances it in its Update
// (scaled frame time, only while the node is active) and removes it at the end of the frame in
// which it finishes. The value written for a time is a pure function of that time
// (UpdateAnimation), so it can be asked for at any chosen time.
class OVTweenComponent : public engine::Behaviour {
public:
    float delay = 0;
    int loopCount = 0;  // 0 or 1: one pass; 2 or more: that many passes; negative: endless
    Ease easeType = Ease::EaseIn;
    engine::AnimationCurve animationCurve;  // used by Ease::Custom
    LoopType loopType = LoopType::PingPong;
    std::function<void()> OnCompleteDeletegate;
    std::function<void(int)> OnLoopCompleteDelegate;
    bool isPlaying = false;
    bool isPaused = false;
    float elapsedTime = 0;
    float duration = 1;
    int elapsedLoop = 0;
    engine::AnimationCurve linearAnimationCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    AnimationType animationType = AnimationType::AnchorX;

    // The start step: at the end of this frame the tween starts playing, at once or after
    // `delay` seconds (the delayed call "PlayAfterDelay"). On a hidden node it waits until the
    // node is shown.
    void Play();
    void PlayAfterDelay() { isPlaying = true; }
    void Pause() { isPaused = true; }
    void Resume() { isPaused = false; }
    // Ends the tween where it stands, without its callbacks: something else now owns the value.
    void Kill();

    // Eased progress for `time` seconds into the current pass.
    float GetLerpT(float time) const;
    // Writes the value for `time` seconds into the current pass.
    virtual void UpdateAnimation(float time) = 0;

    // One frame step of `deltaTime` seconds; Update runs it with the scene's scaled frame time.
    void Advance(float deltaTime);

    OVTweenComponent() : m_registryIndex(s_all.size()) {
        s_all.push_back(this);
        engine::LiveCounts::Add(engine::LiveKind::Tweens);
    }
    ~OVTweenComponent() override;
    // Whether any tween of `scene` moves frame by frame now (lets a headless driver know when it
    // may cross idle time in long frames). Cheap: walks only the live tweens.
    static bool AnyPlaying(const engine::Scene& scene);

protected:
    void OnEnable() override;
    void Update() override;

    // Finds the animated target on this component's own node (and captures what it needs).
    virtual void BindTarget() = 0;
    // False once the target is gone; the tween then drops itself without callbacks.
    virtual bool HasTarget() const = 0;
    // Ping-pong: the next pass runs from the end value back to the start value.
    virtual void SwapEnds() = 0;
    // True for the components whose Play does nothing while their own node is inactive.
    virtual bool StartsOnlyWhenActive() const { return false; }

    // Removes this component from its node at the end of the frame; the node and the values
    // written stay.
    void DestroyThis();

private:
    engine::Routine StartStep();
    void BeginStartStep();

    static inline std::vector<OVTweenComponent*> s_all;  // every live tween, for AnyPlaying
    std::size_t m_registryIndex;
    bool m_startPending = false;  // Play was called and the start step has not yet run
    engine::RoutineId m_startRoutine = 0;
};

}  // namespace Orvane::UITween
