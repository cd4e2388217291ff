// What the browser test asks the running game: its state and where things are on the page.
#pragma once

#include "scene/GameScene.h"

namespace engine {
class Scene;
namespace web {
class WebApp;
}
}  // namespace engine

namespace orvane_web {

// Makes `OrvaneWeb.probe(question)` answer JSON for the page's tests (the test plays with real touch
// events; the probe only reads, but for the language and theme switches):
//   "state"        the state fields of the headless `state` command, plus "frameMs"
//   "tray"         per slot: null, or the page position of the piece's first block
//   "cell R C"     the page position of board cell (R, C)
//   "object NAME"  the page position of the active object NAME, or null
//   "text LABEL"   the page position of the topmost active text reading LABEL, or null
//   "hit X Y"      the names of what a touch at page point (X, Y) reaches, topmost first
//   "plan"         the built-in player's next move {slot, row, col}, or null
//   "language L"   switches to language L ("French") as the language list does; false if none
//   "theme T"      switches to theme T as the theme list does; false if none
void InstallTestProbe(engine::Scene& scene, const Orvane::Scene::GameSceneRefs& refs,
                      engine::web::WebApp& app);

}  // namespace orvane_web
