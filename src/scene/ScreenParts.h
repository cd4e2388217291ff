// Small behaviours the menu screens are built from: the open and close animation of a screen,
// fitting to the safe area, a vertical list layout and the pointing hand's bob.
#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

namespace engine {
class CanvasGroup;
class Transform;
}  // namespace engine

namespace Orvane::Scene {

// Gives its object an Animator with "Open" (fade in, panel slides up into place) and "Close" (fade
// out, panel slides down) and plays "Open" whenever the object is shown; "Shown" skips to the end
// (the first screen of the program appears at once). The close animation ends
// inside the 0.3 s that UIExtentions::Deactivate waits.
class ScreenAnimation : public engine::Behaviour {
public:
    engine::Transform* panel = nullptr;  // scaled part; null fades only
    // Full screens open and close without a fade: their opaque background stays a plain copy for
    // the software renderer (a fading full-screen picture is redrawn into a new copy each frame).
    bool fade = false;
    static constexpr float kOpenSeconds = 0.22f;
    static constexpr float kCloseSeconds = 0.25f;
    static constexpr float kSlide = 90;  // canvas units the panel travels

    // Adds the animation (and a CanvasGroup when missing) to `target`.
    static ScreenAnimation* AddTo(engine::GameObject* target, engine::Transform* panel,
                                  bool fade = false);

protected:
    void OnEnable() override;

private:
    void Open();
    void ShowAtOnce();
    void Close();
    engine::Vector2 m_rest;  // the panel's place
};

// Stretches its rectangle over the screen's safe area, following changes of size and insets.
class SafeAreaFit : public engine::Behaviour {
protected:
    void Start() override { Apply(); }
    void LateUpdate() override;

private:
    void Apply();
    int m_width = -1, m_height = -1;
    engine::Rect m_safe;
};

// Lays its active children out top to bottom, `spacing` apart, centred horizontally.
class VerticalStack : public engine::Behaviour {
public:
    float spacing = 20;
    float top = 0;  // from the top edge of this rectangle

protected:
    void LateUpdate() override;

private:
    int m_lastCount = -1;
};

// Moves its object up and down around where it was placed, on the scene clock.
class HandBob : public engine::Behaviour {
public:
    float amplitude = 24;
    float period = 1.0f;

protected:
    void Start() override;
    void Update() override;

private:
    engine::Vector2 m_rest;
};

}  // namespace Orvane::Scene
