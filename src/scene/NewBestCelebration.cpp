// The new-best banner, its sound and its stars.
#include "scene/NewBestCelebration.h"

#include "game/ScoreManager.h"
#include "platform/GameObject.h"
#include "platform/ParticleSystem.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "profile/AudioController.h"
#include "profile/ThemeManager.h"
#include "profile/UIFeedback.h"
#include "scene/SceneWidgets.h"
#include "tween/OVTweenExtentions.h"

namespace Orvane::Scene {

namespace {
namespace Tw = UITween::OVTweenExtentions;
}  // namespace

// Builds and plays the celebration for a new best score: a banner that pops up, a star burst, a
// sound and a haptic pulse. Build creates the objects and leaves the banner hidden. Play can be
// called directly, or by the score event when followScore is set. Each output is skipped if its
// object or manager is absent, so the others still run.
NewBestCelebration* NewBestCelebration::Build(engine::Scene& scene, engine::Transform* parent,
                                              const std::string& name, float fontSize, float y) {
    engine::GameObject* root = scene.CreateUIObject(name, parent);
    root->rectTransform()->anchoredPosition = {0, y};
    root->rectTransform()->sizeDelta = {760, fontSize * 1.4f};
    auto* self = root->AddComponent<NewBestCelebration>();
    self->banner = Widgets::ThemedText(
        scene, "txtNewBestScore", root->transform(), {0, 0}, {760, fontSize * 1.4f},
        "New best score!",
        {static_cast<int>(fontSize), "BestScoreText", engine::TextAnchor::MiddleCenter, true},
        "txtNewBestScore");
    // The box is 760 wide and 1.4 times the font size high, so size 80 gives 112; longer
    // translations shrink to fit.
    self->banner->set_resizeTextForBestFit(true);
    // Only the banner is hidden. The root stays active so that the component can keep listening
    // for the score event.
    self->banner->gameObject()->SetActive(false);

    engine::GameObject* stars = scene.CreateUIObject("NewBestStars", root->transform());
    auto* ps = stars->AddComponent<engine::ParticleSystem>();
    ps->loop = false;
    ps->playOnAwake = false;
    ps->duration = 0.2f;
    ps->rateOverTime = 0;
    ps->bursts = {{0, 28}};
    ps->maxParticles = 40;
    ps->startLifetime = 0.9f;
    ps->startLifetimeRandom = 0.25f;
    ps->startSpeed = 620;
    ps->startSpeedRandom = 260;
    ps->startSize = 34;
    ps->startSizeRandom = 12;
    ps->startRotationRandom = 180;
    ps->directionAngle = 90;
    ps->spreadAngle = 200;
    ps->shapeRadius = 120;
    ps->gravity = {0, -1500};
    ps->endSizeMultiplier = 0.4f;
    ps->startColor = {1.0f, 0.82f, 0.25f, 1};
    self->burst = ps;
    return self;
}

void NewBestCelebration::OnEnable() {
    // The flag is read only at this moment, so a later change takes effect the next time the
    // component is enabled.
    if (followScore)
        ScoreManager::OnNewBestScoreEvent.Add(this, [this](GameMode, int) { Play(); });
}

// Does not test followScore, so the subscription goes even if the flag was cleared in the
// meantime.
void NewBestCelebration::OnDisable() { ScoreManager::OnNewBestScoreEvent.Remove(this); }

void NewBestCelebration::Play() {
    if (banner) {
        engine::GameObject* go = banner->gameObject();
        go->SetActive(true);
        // Tweens left from an earlier Play are stopped first, or an old fade would go on dimming
        // the banner that is being shown again.
        Tw::Kill(banner, UITween::AnimationType::Alpha);
        Tw::Kill(banner->transform(), UITween::AnimationType::LocalScale);
        // A finished fade leaves alpha at zero, so it has to be restored before the banner can be
        // seen.
        banner->color.a = 1;
        banner->transform()->set_localScale({0.3f, 0.3f, 1});
        Tw::LocalScale(banner->transform(), {1, 1, 1}, kPopTime)->SetEase(UITween::Ease::EaseOut);
        // The fade waits 0.25 + 1.2 = 1.45 seconds and takes 0.4, so the banner is switched off
        // about 1.85 seconds after Play. Without fadeOut it stays up until Hide.
        if (fadeOut)
            Tw::SetAlpha(banner, 0, kFadeTime)
                ->SetDelay(kPopTime + kHoldTime)
                ->OnComplete([go] { go->SetActive(false); });
    }
    if (burst) {
        // Looked up on each Play so the stars follow the current theme; with no theme manager the
        // burst keeps the sprite it has.
        if (const ThemeManager* theme = ThemeManager::InstanceIfExists())
            burst->sprite = theme->GetBlockSpriteWithTag("Star");
        burst->Play();
    }
    if (AudioController* audio = AudioController::InstanceIfExists())
        audio->PlayClip(audio->newBestScoreSound);
    if (UIFeedback* feedback = UIFeedback::InstanceIfExists()) feedback->PlayHapticMedium();
}

void NewBestCelebration::Hide() {
    if (banner) banner->gameObject()->SetActive(false);
    if (burst) burst->Stop(true);
}

}  // namespace Orvane::Scene
