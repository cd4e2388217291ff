// Screen animation, safe-area fitting, list layout and the hand's bob.
#include "scene/ScreenParts.h"

#include "platform/Animator.h"
#include "platform/CanvasGroup.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "tween/OVTweenExtentions.h"
#include "tween/Vector2Tweener.h"
#include "tween/Vector3Tweener.h"
#include "tween/CanvasGroupAlpha.h"

#include <cmath>

namespace Orvane::Scene {

namespace tw = UITween::OVTweenExtentions;

// Moves menu parts by writing to their rectangles. ScreenAnimation registers its animations as
// animator states, and enabling the object plays "Open", so states and rest position have to be
// set up by AddTo. SafeAreaFit and VerticalStack compare a remembered state with the current one
// in LateUpdate and lay out again only on a difference. HandBob computes its offset from the scene
// clock. The panel and the hand move relative to a remembered rest position, so repeated moves
// don't add up to a drift.
ScreenAnimation* ScreenAnimation::AddTo(engine::GameObject* target, engine::Transform* panel,
                                       bool fade) {
    if (!target->GetComponent<engine::CanvasGroup>()) target->AddComponent<engine::CanvasGroup>();
    auto* animator = target->AddComponent<engine::Animator>();
    auto* self = target->AddComponent<ScreenAnimation>();
    self->panel = panel;
    self->fade = fade;
    // The rest position is read once, here, so the panel must already be in its final place when
    // AddTo is called.
    if (auto* rt = panel ? panel->gameObject()->rectTransform() : nullptr) self->m_rest = rt->anchoredPosition;
    // The component is added before its states exist; the HasState check in OnEnable covers an
    // enabling that comes that early.
    animator->AddState("Open", [self] { self->Open(); });
    animator->AddState("Close", [self] { self->Close(); });
    animator->AddState("Shown", [self] { self->ShowAtOnce(); });
    animator->SetDefaultState("Open");
    return self;
}

void ScreenAnimation::OnEnable() {
    // Every showing opens: the animator only plays its default state the first time.
    if (auto* animator = GetComponent<engine::Animator>(); animator && animator->HasState("Open"))
        animator->Play("Open");
}

void ScreenAnimation::Open() {
    if (auto* group = GetComponent<engine::CanvasGroup>(); group && !fade) {
        // Without a fade the group is made fully opaque at once, whatever alpha it had before.
        group->alpha = 1;
    } else if (group) {
        group->alpha = 0;
        tw::SetAlpha(group, 1, kOpenSeconds);
    }
    // The panel slides up into place: a move keeps every picture's drawn copy (a scale or a fade
    // would make the software renderer draw new ones each frame).
    if (auto* rt = panel ? panel->gameObject()->rectTransform() : nullptr) {
        // The start is worked out from the rest position, not the current one: a panel resting at
        // y 0 starts at -90, even if a close was cut short.
        rt->anchoredPosition = m_rest - engine::Vector2{0, kSlide};
        tw::AnchoredPosition(rt, m_rest, kOpenSeconds)->SetEase(UITween::Ease::EaseOut);
    }
}

void ScreenAnimation::ShowAtOnce() {
    // The tweens of Open are replaced by their end values.
    if (auto* group = GetComponent<engine::CanvasGroup>()) {
        tw::SetAlpha(group, 1, 0);
        // The direct write makes the end value hold at once, without waiting for the tween to be
        // updated.
        group->alpha = 1;
    }
    if (auto* rt = panel ? panel->gameObject()->rectTransform() : nullptr) {
        tw::AnchoredPosition(rt, m_rest, 0);
        rt->anchoredPosition = m_rest;
    }
}

void ScreenAnimation::Close() {
    if (auto* group = GetComponent<engine::CanvasGroup>(); group && fade)
        tw::SetAlpha(group, 0, kCloseSeconds);
    // The slide starts wherever the panel is now, so closing during an opening doesn't jump.
    if (auto* rt = panel ? panel->gameObject()->rectTransform() : nullptr)
        tw::AnchoredPosition(rt, m_rest - engine::Vector2{0, kSlide}, kCloseSeconds)
            ->SetEase(UITween::Ease::EaseIn);
}

void SafeAreaFit::LateUpdate() {
    const engine::ScreenInfo& s = scene().screen();
    if (s.width != m_width || s.height != m_height || !(s.safeArea == m_safe)) Apply();
}

void SafeAreaFit::Apply() {
    const engine::ScreenInfo& s = scene().screen();
    m_width = s.width;
    m_height = s.height;
    // The new values are remembered before the checks below, so a screen without height is not
    // tried again until something changes.
    m_safe = s.safeArea;
    engine::RectTransform* rt = rectTransform();
    if (!rt || s.height <= 0) return;
    const float h = static_cast<float>(s.height);
    // The safe area's y counts down from the top of the screen. With height 2000, y 100 and safe
    // height 1800, both insets are 100.
    const float topInset = std::max(0.0f, s.safeArea.y);
    const float bottomInset = s.safeArea.height > 0 ? std::max(0.0f, h - s.safeArea.y - s.safeArea.height) : 0;
    // Anchors count up from the bottom, so the top inset is taken from 1: the example gives 0.05
    // and 0.95. Horizontally the rectangle keeps the full width.
    rt->anchorMin = {0, bottomInset / h};
    rt->anchorMax = {1, 1 - topInset / h};
    // With no offset and no extra size the rectangle is exactly the span between its anchors.
    rt->anchoredPosition = {0, 0};
    rt->sizeDelta = {0, 0};
}

void VerticalStack::LateUpdate() {
    engine::Transform* t = transform();
    int count = 0;
    for (int i = 0; i < t->childCount(); ++i)
        if (t->GetChild(i)->gameObject()->activeSelf()) ++count;
    // Only a change in the number of active children starts a new layout; set sizes, spacing and
    // top before the first one.
    if (count == m_lastCount) return;
    m_lastCount = count;
    float y = -top;
    for (int i = 0; i < t->childCount(); ++i) {
        engine::GameObject* child = t->GetChild(i)->gameObject();
        auto* rt = child->rectTransform();
        if (!child->activeSelf() || !rt) continue;
        // Anchor and pivot at the top centre make y the child's upper edge.
        rt->anchorMin = rt->anchorMax = {0.5f, 1};
        rt->pivot = {0.5f, 1};
        rt->anchoredPosition = {0, y};
        // With top 0, spacing 20 and heights 100 and 60, the children start at 0 and -120.
        y -= rt->sizeDelta.y + spacing;
    }
}

void HandBob::Start() {
    // Place the object before Start runs; the bob swings around the position read here.
    if (auto* rt = rectTransform()) m_rest = rt->anchoredPosition;
}

void HandBob::Update() {
    auto* rt = rectTransform();
    if (!rt || period <= 0) return;
    // One period is a full turn of 2 pi. With period 1 and amplitude 24, the hand is 24 units up
    // after a quarter second. The check above keeps a zero period out of the division.
    const float phase = engine::Time::time() / period * 6.2831853f;
    rt->anchoredPosition = m_rest + engine::Vector2{0, amplitude * std::sin(phase)};
}

}  // namespace Orvane::Scene
