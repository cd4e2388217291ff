// The floating score's clip.
#include "scene/FloatingScore.h"

#include "game/ScoreAnimator.h"
#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "scene/SceneWidgets.h"
#include "tween/OVTweenExtentions.h"

#include <algorithm>

namespace Orvane::Scene {

namespace {

// Builds a text with a two-state animator for the points of a drop. Animate runs a function that
// takes the text and node position already set, clamps the position, shows the text and starts
// scale, rise and fade tweens; the fade's end hides the text again. Text and position must
// therefore be in place before the state is entered.
constexpr float kFloatRise = 170;   // canvas units
constexpr float kFloatTime = 0.8f;  // seconds of the rise
constexpr float kFloatFadeDelay = 0.4f;
constexpr float kFloatMargin = 160;  // from the screen edge

}  // namespace

ScoreAnimator* BuildFloatingScore(engine::Scene& scene, engine::Transform* parent,
                                  float halfWidth) {
    namespace tw = UITween::OVTweenExtentions;
    engine::GameObject* go = Widgets::Node(scene, "FloatingScore", parent, {0, 0}, {400, 120});
    auto* animator = go->AddComponent<ScoreAnimator>();
    Widgets::TextStyle style{78, "ScoreText", engine::TextAnchor::MiddleCenter, true};
    animator->txtAnimatingScore = Widgets::ThemedText(scene, "txtAnimatingScore", go->transform(),
                                                      {0, 0}, {400, 120}, "", style);
    animator->txtAnimatingScore->set_enabled(false);
    animator->scoereAnim = go->AddComponent<engine::Animator>();
    animator->scoereAnim->AddState("Idle");
    engine::Transform* t = go->transform();
    engine::Text* text = animator->txtAnimatingScore;
    animator->scoereAnim->AddState("Animate", [t, text, halfWidth] {
        std::string shown = text->text();
        // The check keeps replays of the same text from growing: "50" becomes "+50", and "+50"
        // stays as it is.
        if (!shown.empty() && shown[0] != '+') text->set_text("+" + shown);
        engine::Vector3 p = t->localPosition();
        // At the default 540 the centre stays within -380 to 380; max keeps std::clamp's bounds in
        // order when halfWidth is under 160.
        const float limit = std::max(0.0f, halfWidth - kFloatMargin);
        p.x = std::clamp(p.x, -limit, limit);
        t->set_localPosition(p);
        text->set_enabled(true);
        text->color = text->color.WithAlpha(1);
        t->set_localScale({0.5f, 0.5f, 1});
        tw::LocalScale(t, {1, 1, 1}, 0.18f)->SetEase(UITween::Ease::EaseOut);
        tw::LocalPositionY(t, p.y + kFloatRise, kFloatTime)->SetEase(UITween::Ease::EaseOut);
        // Fades from 0.4 to 0.8 seconds, ending together with the rise.
        tw::SetAlpha(text, 0, kFloatTime - kFloatFadeDelay)
            ->SetDelay(kFloatFadeDelay)
            ->OnComplete([text] { text->set_enabled(false); });
    });
    // Lets a new drop enter the clip again while it plays.
    animator->scoereAnim->AddTransition("Animate", "Animate");
    animator->scoereAnim->SetDefaultState("Idle");
    return animator;
}

}  // namespace Orvane::Scene
