// Reads the power-ups' own fields; an absent power-up reports nothing selected.
#include "automation/PowerUpsState.h"

#include "game/BlockShapesController.h"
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
nlohmann::json Kind(const PaidPowerUp& p) {
    const bool interactable = p.panelButton && p.panelButton->interactable;
    return {{"stock", p.stock},
            {"price", p.m_purchaseWithCoinAmount},
            {"selected", p.m_isActive},
            {"badge", p.m_isActive ? "cancel" : (p.stock > 0 ? "stock" : "price")},
            {"interactable", interactable}};
}
}  // namespace

nlohmann::json PowerUpsState() {
    nlohmann::json s = nlohmann::json::object();
    auto* panel = PowerUpsController::InstanceIfExists();
    s["shown"] = panel && panel->gameObject()->activeInHierarchy();
    s["used"] = panel ? panel->PowerUpsUsedCount() : 0;
    // The bomb and the glove hide the tray's slots while selected.
    bool trayShown = false;
    if (const BlockShapesController* tray = panel ? panel->m_blockShapesController : nullptr)
        for (const auto& slot : tray->allShapeContainers)
            trayShown = trayShown || (slot.blockParent && slot.blockParent->gameObject()->activeSelf());
    s["trayShown"] = trayShown;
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
        nlohmann::json b = Kind(bomb->power);
        b["rows"] = bomb->highlightRows;
        b["columns"] = bomb->highlightColoum;
        s["bomb"] = b;
        if (bomb->IsActive()) selected = "bomb";
    }
    if (auto* glove = BoxingGlove::InstanceIfExists()) {
        const bool interactable = glove->m_gloveButton && glove->m_gloveButton->interactable;
        s["glove"] = {{"level", glove->m_level},
                      {"lines", glove->m_totalRowCleared},
                      {"bar", std::round(glove->ShownBar() * 100) / 100},
                      {"selected", glove->m_isActive},
                      {"offered", glove->m_isBoxingGloveAlreadyActive},
                      {"rows", glove->highlightRows},
                      {"interactable", interactable}};
        if (glove->m_isActive) selected = "glove";
    }
    s["selected"] = selected.empty() ? nlohmann::json(nullptr) : nlohmann::json(selected);
    return s;
}

}  // namespace Orvane
