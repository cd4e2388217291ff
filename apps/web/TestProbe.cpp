// The page tests' probe: answers from the game driver's state and the scene's positions.
#include "TestProbe.h"

#include "automation/Bot.h"
#include "automation/GameDriver.h"
#include "game/Block.h"
#include "game/BlockShape.h"
#include "game/BlockShapesController.h"
#include "game/GamePlay.h"
#include "profile/LocalizationManager.h"
#include "tutorial/Block.h"
#include "tutorial/BlockShape.h"
#include "tutorial/BlockShapesController.h"
#include "tutorial/GamePlay.h"
#include "tutorial/GamePlayUI.h"
#include "profile/ThemeManager.h"

#include "platform/EventSystem.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "platform/web/WebApp.h"

#include <emscripten/emscripten.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>

// Lets the page's tests question the running game. The script function copies the question into
// the module's memory, the exported C function passes it to Answer, and the JSON reply travels
// back as a heap string that the script parses and frees. Answer reads the scene, the app and the
// driver through one global record, which InstallTestProbe must fill before the first question.
// Positions are answered in page coordinates, so a test can aim touches with them.
EM_JS(void, orvane_web_install_probe, (), {
    OrvaneWeb.probe = function (question) {
        const q = allocateUTF8(question);
        const r = _orvane_web_probe(q);
        _free(q);
        const text = UTF8ToString(r);
        // The reply was allocated on the C++ side and belongs to this caller; it may be freed now
        // because UTF8ToString has made a copy.
        _free(r);
        return JSON.parse(text);
    };
});

namespace orvane_web {

namespace {

// The pointers are borrowed except for the driver, which InstallTestProbe creates; the refs are a
// copy. The scene and the app must outlive the last question.
struct Probe {
    engine::Scene* scene = nullptr;
    Orvane::Scene::GameSceneRefs refs;
    engine::web::WebApp* app = nullptr;
    Orvane::Automation::GameDriver* driver = nullptr;
};
Probe g_probe;

// Goes from world to screen to page. The inner pair list becomes a JSON object with the fields x
// and y.
nlohmann::json PagePoint(engine::Vector2 world) {
    const engine::Vector2 page =
        g_probe.app->ScreenToPage(g_probe.scene->WorldToScreenPoint(world));
    return {{"x", page.x}, {"y", page.y}};
}

// A tray piece: its first block, its size, and where a player presses (its middle).
nlohmann::json PiecePoints(const std::vector<engine::Image*>& blocks, engine::Transform* piece) {
    // A piece without active blocks has no first block and would divide by zero below, so it
    // answers null.
    if (blocks.empty()) return nullptr;
    nlohmann::json p = PagePoint(blocks.front()->transform()->position());
    p["blocks"] = blocks.size();
    // In its slot: a dealt piece waits beside the screen before it slides in, still and out of
    // a finger's reach.
    const engine::Vector2 local = piece->localPosition();
    // The local position is the offset from the slot, so less than half a unit on both axes counts
    // as arrived.
    p["resting"] = std::fabs(local.x) < 0.5f && std::fabs(local.y) < 0.5f;
    engine::Vector2 middle{};
    for (const auto* b : blocks) middle += b->transform()->position();
    // The press point is the average of the block positions: blocks at x = 0, 10 and 20 give x =
    // 10.
    p["press"] = PagePoint(middle * (1.0f / static_cast<float>(blocks.size())));
    return p;
}

// Returns null when the tutorial does not exist, is hidden or has finished; the tray and cell
// questions then fall back to the main game.
Orvane::Tutorial::GamePlayUI* ShownTutorial() {
    auto* tutorial = Orvane::Tutorial::GamePlayUI::InstanceIfExists();
    return tutorial && tutorial->gameObject()->activeInHierarchy() && !tutorial->Finished()
               ? tutorial
               : nullptr;
}

// The last active, drawn text reading exactly `label` in drawing order: the one on top.
void FindText(engine::Transform* t, const std::string& label, engine::Text*& found) {
    engine::GameObject* go = t->gameObject();
    // Returning here skips the whole subtree, so children of a hidden or dying object are not
    // searched.
    if (!go->activeInHierarchy() || go->destroyRequested()) return;
    if (auto* text = go->GetComponent<engine::Text>())
        if (text->enabled() && text->text() == label) found = text;
    // Children are visited after their parent and in order, and each match overwrites the one
    // before, which leaves the topmost.
    for (engine::Transform* child : t->children()) FindText(child, label, found);
}

// The first word picks the question and the rest is read as that question needs it. Null mostly
// means "nothing there", while an object with an error field reports a question that could not be
// served.
nlohmann::json Answer(const std::string& question) {
    std::istringstream in(question);
    std::string what;
    in >> what;
    const auto& refs = g_probe.refs;
    if (what == "state") {
        // Starts from the driver's state and adds the frame figures that only the web app knows.
        nlohmann::json s = g_probe.driver->State();
        s["frameMs"] = g_probe.app->stats().lastFrameMs;
        s["framesStepped"] = g_probe.app->stats().frames;
        s["framesDrawn"] = g_probe.app->stats().drawn;
        return s;
    }
    // While the first-start tutorial shows, "tray" and "cell" answer for its tray and board.
    Orvane::Tutorial::GamePlayUI* tutorial = ShownTutorial();
    if (what == "tray") {
        // Empty slots are pushed as null instead of being skipped, so an index in the array is
        // also the slot's index.
        nlohmann::json slots = nlohmann::json::array();
        if (tutorial && tutorial->blockShapesController) {
            for (const auto& slot : tutorial->blockShapesController->allShapeContainers)
                slots.push_back(slot.blockShape ? PiecePoints(slot.blockShape->activeBlocks,
                                                              slot.blockShape->transform())
                                                : nlohmann::json(nullptr));
            return slots;
        }
        // Without a controller the answer is an empty array, not null.
        if (!refs.blockShapesController) return slots;
        for (const auto& slot : refs.blockShapesController->allShapeContainers)
            slots.push_back(slot.blockShape ? PiecePoints(slot.blockShape->activeBlocks,
                                                          slot.blockShape->transform())
                                            : nlohmann::json(nullptr));
        return slots;
    }
    if (what == "cell") {
        // Missing numbers stay 0: "cell 3" asks for row 3, column 0.
        int row = 0, col = 0;
        in >> row >> col;
        if (tutorial && tutorial->gamePlay) {
            const Orvane::Tutorial::Block* cell = tutorial->gamePlay->GetBlock(row, col);
            // The tutorial's lookup may yield no block, which becomes null.
            return cell ? PagePoint(cell->transform()->position()) : nlohmann::json(nullptr);
        }
        Orvane::GamePlay* gp = refs.gamePlay;
        // The main board's block is dereferenced unchecked below, so the range is tested first: on
        // a board of size 8, valid indexes run from 0 to 7.
        if (!gp || row < 0 || col < 0 || row >= gp->BoardSize() || col >= gp->BoardSize())
            return nullptr;
        return PagePoint(gp->GetBlock(row, col)->transform()->position());
    }
    if (what == "object") {
        std::string name;
        // Skips the blank after the keyword, then takes the rest of the line, so names may contain
        // spaces.
        std::getline(in >> std::ws, name);
        engine::GameObject* go = g_probe.scene->Find(name);
        if (!go || !go->activeInHierarchy()) return nullptr;
        engine::Vector2 world = go->transform()->position();
        // Where there is a rectangle, its centre replaces the transform's position.
        if (auto* rt = go->rectTransform()) world = rt->worldRect().center();
        return PagePoint(world);
    }
    if (what == "text") {
        std::string label;
        std::getline(in >> std::ws, label);
        // Must start as null, since FindText writes it only on a match. It is carried across the
        // roots, so a match under a later root wins.
        engine::Text* found = nullptr;
        for (engine::Transform* root : g_probe.scene->roots()) FindText(root, label, found);
        if (!found || !found->rectTransform()) return nullptr;
        return PagePoint(found->rectTransform()->worldRect().center());
    }
    if (what == "hit") {
        // What a touch at page point (X, Y) would reach, topmost first.
        float x = 0, y = 0;
        in >> x >> y;
        // The page point is converted to screen space before the raycast. Without a current event
        // system the array stays empty.
        nlohmann::json names = nlohmann::json::array();
        if (engine::EventSystem* es = engine::EventSystem::current())
            for (const auto& r : es->RaycastAll(g_probe.app->PageToScreen({x, y})))
                if (r.gameObject) names.push_back(r.gameObject->name);
        return names;
    }
    if (what == "plan") {
        // Only reports the chosen move; the test has to carry it out with touches.
        const auto move = Orvane::Automation::ChooseMove(*g_probe.driver);
        if (!move) return nullptr;
        return {{"slot", move->slot}, {"row", move->row}, {"col", move->col}};
    }
    // Until the settings screens can be reached by touch, the test switches through the same
    // manager calls their buttons make.
    if (what == "language" || what == "theme") {
        std::string name;
        in >> name;
        if (what == "language") {
            // Names are compared exactly and the first match is applied. An unknown name falls
            // through to the error object after both branches.
            auto* lm = Orvane::Localization::LocalizationManager::InstanceIfExists();
            if (!lm) return {{"error", "no localization manager"}};
            for (const auto& l : lm->allLocalizedLanaguages)
                if (l.languageName == name) {
                    lm->SetLocalizedLanguage(l);
                    return true;
                }
        } else {
            auto* tm = Orvane::ThemeManager::InstanceIfExists();
            if (!tm) return {{"error", "no theme manager"}};
            // The manager keeps no catalogue once started; the theme list loads its own.
            const Orvane::UIThemeSettingsResult catalogue = Orvane::LoadUIThemeSettings();
            // A catalogue that failed to load is treated like one without the theme.
            if (catalogue.value)
                for (const auto& t : catalogue.value->allThemeConfigs)
                    if (t.themeName == name) {
                        tm->SetTheme(t);
                        return true;
                    }
        }
        return {{"error", what + " \"" + name + "\" not found"}};
    }
    return {{"error", "unknown question: " + question}};
}

}  // namespace

// Call it once the scene is built. The record is filled before the script function is installed,
// so no question can meet null pointers. The driver is never deleted and lasts as long as the
// page.
void InstallTestProbe(engine::Scene& scene, const Orvane::Scene::GameSceneRefs& refs,
                      engine::web::WebApp& app) {
    g_probe.scene = &scene;
    g_probe.refs = refs;
    g_probe.app = &app;
    // The driver only reads here (State); it never steps the page's scene.
    g_probe.driver = new Orvane::Automation::GameDriver(scene, refs);
    orvane_web_install_probe();
}

}  // namespace orvane_web

// Returns a malloc'ed string that the caller must free. A null question is treated as empty and
// gets the unknown-question error. Standard exceptions become an error object here, so they do not
// cross into the page's script.
extern "C" EMSCRIPTEN_KEEPALIVE char* orvane_web_probe(const char* question) {
    std::string text;
    try {
        text = orvane_web::Answer(question ? question : "").dump();
    } catch (const std::exception& e) {
        text = nlohmann::json{{"error", e.what()}}.dump();
    }
    // The extra byte holds the terminating zero, which the copy below includes: the reply null
    // takes 5 bytes.
    char* out = static_cast<char*>(std::malloc(text.size() + 1));
    std::memcpy(out, text.c_str(), text.size() + 1);
    return out;
}
