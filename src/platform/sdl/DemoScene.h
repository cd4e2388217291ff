// A showcase scene of the drawing components, built in code (sprites, fills, texts, button,
// scroll).
#pragma once

#include "platform/Math.h"
#include "platform/Object.h"

#include <string>
#include <vector>

namespace engine {
class Scene;
class Button;
class Text;
class Image;
class ScrollRect;
class LineEffect;
class ParticleSystem;
}  // namespace engine

namespace engine::sdl {

// Places in canvas units (reference 1080 x 1920, origin at the centre, y up) that tests probe.
namespace demo {
inline constexpr Vector2 kRedBlock{-420, 760};
inline constexpr Vector2 kGreenBlock{-280, 760};
inline constexpr Vector2 kGrayBlock{140, 760};
inline constexpr Vector2 kStar{300, 760};
inline constexpr Vector2 kMissing{440, 760};
inline constexpr Vector2 kSlicedPanel{-260, 560};
inline constexpr Vector2 kFadedPanel{260, 560};
inline constexpr Vector2 kHorizontalBar{-280, 380};  // 420 x 50, filled 0.65 from the left
inline constexpr Vector2 kVerticalBar{20, 360};      // 60 x 200, filled 0.4 from the bottom
inline constexpr Vector2 kRadial360{200, 360};       // 160 x 160, 0.7 clockwise from the bottom
inline constexpr Vector2 kRadial90{410, 360};        // 160 x 160, 0.5 from the bottom-left corner
inline constexpr float kScriptTop = 230;             // first script line's top; 74 per line
inline constexpr float kScriptLine = 74;
inline constexpr Vector2 kButton{0, -600};      // 440 x 120
inline constexpr Vector2 kScrollView{0, -810};  // 900 x 240 viewport
}  // namespace demo

struct DemoScene {
    Ref<Button> button;
    Ref<Text> buttonLabel;
    Ref<Image> radial;
    Ref<ScrollRect> scroll;
    Ref<LineEffect> bolt;
    Ref<ParticleSystem> sparks;
    std::vector<Ref<Text>> scriptLines;  // one per script, in the order of kScriptSamples
    int clicks = 0;
};

// Sample sentences, one per script the font chain covers.
extern const std::vector<std::string> kScriptSamples;

// Builds the demo into an empty scene (canvas, event system and all). The returned record
// observes the interactive parts; it must outlive the scene's run (the button counts into it).
void BuildDemoScene(Scene& scene, DemoScene& out);

}  // namespace engine::sdl
