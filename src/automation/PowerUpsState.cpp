// Reads the power-ups' own fields; an absent power-up reports nothing selected.
#include "automation/PowerUpsState.h"

#include "game/Block.h"
#include "game/BlockShapesController.h"
#include "game/GamePlay.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/Transform.h"
#include "powerups/BombPowerUps.h"
#include "powerups/BoxingGlove.h"
#include "powerups/PowerUpsController.h"
#include "powerups/RotatePowerUp.h"
#include "powerups/SingleBlockPowerUp.h"
#include "platform/Button.h"
#include "platform/GameObject.h"

#include <cmath>
#include <string>

namespace Orvane {

namespace {
// Where a player would put a finger on the object: its centre in screen pixels.
nlohmann::json ScreenAt(const engine::Component* c) {
    // Needs a current scene to convert world to screen; without one, or without a component, the
    // position is null. An object with a rectangle uses the rectangle's centre, since its
    // transform position need not lie in the middle. Pixels are rounded to whole numbers.
    engine::Scene* scene = engine::Scene::Current();
    if (!c || !scene) return nullptr;
    engine::Vector2 world = c->transform()->position();
    if (auto* rt = c->gameObject()->rectTransform()) world = rt->worldRect().center();
    const engine::Vector2 p = scene->WorldToScreenPoint(world);
    return {std::lround(p.x), std::lround(p.y)};
}

// Shared by the three power-ups that hold a PaidPowerUp. The badge checks selection first, then
// stock: a selected one shows "cancel" whatever its stock, an unselected one with stock 2 shows
// "stock", and with stock 0 "price". A missing button gives a null position and interactable
// false.
nlohmann::json Kind(const PaidPowerUp& p) {
    const bool interactable = p.panelButton && p.panelButton->interactable;
    return {{"at", ScreenAt(p.panelButton)},
            {"stock", p.stock},
            {"price", p.m_purchaseWithCoinAmount},
            {"selected", p.m_isActive},
            {"badge", p.m_isActive ? "cancel" : (p.stock > 0 ? "stock" : "price")},
            {"interactable", interactable}};
}
}  // namespace

// The key of a power-up is present only while its instance exists, so readers must test for it.
// The panel's own values fall back to false and 0 when there is no panel.
nlohmann::json PowerUpsState() {
    nlohmann::json s = nlohmann::json::object();
    auto* panel = PowerUpsController::InstanceIfExists();
    s["shown"] = panel && panel->gameObject()->activeInHierarchy();
    s["used"] = panel ? panel->PowerUpsUsedCount() : 0;
    // The bomb and the glove hide the tray's slots while selected.
    bool trayShown = false;
    // One slot with an active parent is enough to count the tray as shown. Without a panel or tray
    // the flag stays false.
    if (const BlockShapesController* tray = panel ? panel->m_blockShapesController : nullptr)
        for (const auto& slot : tray->allShapeContainers)
            trayShown = trayShown || (slot.blockParent && slot.blockParent->gameObject()->activeSelf());
    s["trayShown"] = trayShown;
    // Each active power-up below overwrites this name, so if several were active at once the last
    // one checked would be reported, with the glove winning over the others.
    std::string selected;
    if (auto* rotate = RotatePowerUp::InstanceIfExists()) {
        s["rotate"] = Kind(rotate->power);
        if (rotate->IsActive()) selected = "rotate";
    }
    if (auto* single = SingleBlockPowerUp::InstanceIfExists()) {
        s["singleBlock"] = Kind(single->power);
        if (single->IsActive()) selected = "singleBlock";
    }
    if (auto* bomb = BombPowerUps::InstanceIfExists()) {
        // Starts from the shared fields and adds the rows and columns the bomb currently
        // highlights.
        nlohmann::json b = Kind(bomb->power);
        b["rows"] = bomb->highlightRows;
        b["columns"] = bomb->highlightColoum;
        s["bomb"] = b;
        if (bomb->IsActive()) selected = "bomb";
    }
    if (auto* glove = BoxingGlove::InstanceIfExists()) {
        const bool interactable = glove->m_gloveButton && glove->m_gloveButton->interactable;
        // The glove has no stock or price, so it does not go through Kind. Its position is taken
        // from the glove object itself, while interactable comes from its button.
        s["glove"] = {{"at", ScreenAt(glove)},
                      {"level", glove->m_level},
                      {"lines", glove->m_totalRowCleared},
                      {"bar", std::round(glove->ShownBar() * 100) / 100},
                      {"selected", glove->m_isActive},
                      {"offered", glove->m_isBoxingGloveAlreadyActive},
                      {"rows", glove->highlightRows},
                      {"interactable", interactable}};
        if (glove->m_isActive) selected = "glove";
    }
    // The board's cells on screen, for drivers outside the program: cell (r, c) lies at
    // origin + c * column + r * row.
    if (const auto* board = GamePlay::InstanceIfExists(); board && board->BoardSize() > 1) {
        // The size test above guarantees a second row and column, which at(1, 0) and at(0, 1)
        // need.
        engine::Scene* scene = engine::Scene::Current();
        auto at = [&](int r, int c) {
            return scene->WorldToScreenPoint(board->GetBlock(r, c)->transform()->position());
        };
        // The steps are differences of unrounded points and are rounded only on output. With
        // origin (100, 600), column (40, 0) and row (0, 40), cell (2, 3) lies at (100 + 3 * 40,
        // 600 + 2 * 40) = (220, 680).
        const engine::Vector2 o = at(0, 0), col = at(0, 1) - o, row = at(1, 0) - o;
        s["board"] = {{"origin", {std::lround(o.x), std::lround(o.y)}},
                      {"column", {std::lround(col.x), std::lround(col.y)}},
                      {"row", {std::lround(row.x), std::lround(row.y)}}};
    }
    // No selection is reported as null, so readers never have to compare with an empty text.
    s["selected"] = selected.empty() ? nlohmann::json(nullptr) : nlohmann::json(selected);
    return s;
}

}  // namespace Orvane
