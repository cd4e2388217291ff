// Entry point of the browser build: the store and the content pack the page loaded, the same
// scene the desktop builds, and the web run loop.
#include "TestProbe.h"

#include "data/Enums.h"
#include "data/SharedSettings.h"
#include "scene/GameScene.h"

#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/web/WebApp.h"
#include "platform/web/WebContent.h"
#include "platform/web/WebStore.h"

#include <emscripten/emscripten.h>

#include <cstdlib>
#include <memory>
#include <string>

EM_JS(void, orvane_web_fatal, (const char* text), { OrvaneWeb.fatal(UTF8ToString(text)); });
EM_JS(void, orvane_web_mark, (const char* name), { OrvaneWeb.mark(UTF8ToString(name)); });
// A query parameter of the page's address ("" when absent): ?mode=Classic&seed=7 start a game
// directly, as --mode and --seed do on the desktop.
EM_JS(char*, orvane_web_query, (const char* name), {
    const v = new URLSearchParams(location.search).get(UTF8ToString(name)) || "";
    const size = lengthBytesUTF8(v) + 1;
    const ptr = _malloc(size);
    stringToUTF8(v, ptr, size);
    return ptr;
});

namespace {

std::string Query(const char* name) {
    char* p = orvane_web_query(name);
    std::string v = p ? p : "";
    std::free(p);
    return v;
}

void Fatal(const std::string& text) {
    engine::Log::Error("{}", text);
    orvane_web_fatal(text.c_str());
}

}  // namespace

int main() {
    orvane_web_mark("main");
    if (const std::string seed = Query("seed"); !seed.empty()) {
        char* end = nullptr;
        const unsigned long long v = std::strtoull(seed.c_str(), &end, 10);
        if (end && *end == '\0') engine::Random::SetSeed(v);
    }
    // Everything below lives as long as the page: the loop runs from browser callbacks after
    // main returns.
    if (std::string error; !engine::web::InstallContentPack(error)) {
        Fatal("Orvane Blocks cannot start: " + error + ". Reload the page.");
        return 1;
    }
    orvane_web_mark("content");
    auto* store = new engine::web::WebStore();
    engine::KeyValueStore::SetCurrent(store);

    if (const auto errors = Orvane::SharedSettings::LoadAll(); !errors.empty()) {
        std::string text = "The game's content is broken:";
        for (const auto& e : errors) text += "\n" + e;
        Fatal(text);
        return 1;
    }
    orvane_web_mark("settings");
    std::string error;
    std::unique_ptr<engine::web::WebApp> app = engine::web::WebApp::Create({}, error);
    if (!app) {
        Fatal("Orvane Blocks cannot run here: " + error + ".");
        return 1;
    }
    auto* scene = new engine::Scene("LimitedMoves");
    const auto game = Orvane::Scene::BuildGameScene(*scene);
    if (const std::string mode = Query("mode"); !mode.empty()) {
        const auto parsed = Orvane::EnumFromName<Orvane::GameMode>(mode);
        const int level = std::atoi(Query("level").c_str());
        if (!parsed) {
            engine::Log::Warn("unknown mode \"{}\" in the address; showing the menus", mode);
        } else if (auto problem = Orvane::Scene::StartGame(game, *parsed, level > 0 ? level : 1)) {
            engine::Log::Warn("{}", *problem);
        }
    }
    orvane_web_mark("scene");
    engine::web::WebApp* running = app.release();
    orvane_web::InstallTestProbe(*scene, game, *running);
    running->Start(*scene);
    return 0;
}
