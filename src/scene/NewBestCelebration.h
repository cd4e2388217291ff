// A new best score's moment: a "New best score!" banner pops up and fades, a fanfare plays with a
// pulse, and a burst of stars flies from the banner. One on the game screen (the first time a game
// passes the best), one on the end panel (a game that ended with a new best).
#pragma once

#include "platform/Component.h"

#include <string>

namespace engine {
class ParticleSystem;
class Scene;
class Text;
class Transform;
}  // namespace engine

namespace Orvane::Scene {

class NewBestCelebration : public engine::Behaviour {
public:
    static constexpr float kPopTime = 0.25f;
    static constexpr float kHoldTime = 1.2f;  // on screen at full size before the fade
    static constexpr float kFadeTime = 0.4f;

    engine::Text* banner = nullptr;
    engine::ParticleSystem* burst = nullptr;
    // Follow the score's first pass of the best (the game screen's); the end panel calls Play.
    bool followScore = false;
    // The end panel keeps its banner up; the game screen's fades out.
    bool fadeOut = true;

    // Builds the banner (hidden) with its burst under `parent`, centred at `position`.
    static NewBestCelebration* Build(engine::Scene& scene, engine::Transform* parent,
                                     const std::string& name, float fontSize, float y);

    void Play();
    void Hide();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Orvane::Scene
