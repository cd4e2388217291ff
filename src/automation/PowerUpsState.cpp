// Reads the power-ups' own fields; an absent power-up reports nothing selected.
#include "automation/PowerUpsState.h"

#include "powerups/PowerUpsController.h"
#include "powerups/RotatePowerUp.h"
#include "powerups/SingleBlockPowerUp.h"
#include "platform/Button.h"
#include "platform/GameObject.h"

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
    std::string selected;
    if (auto* rotate = RotatePowerUp::InstanceIfExists()) {
        s["rotate"] = Kind(rotate->power);
        if (rotate->IsActive()) selected = "rotate";
    }
    if (auto* single = SingleBlockPowerUp::InstanceIfExists()) {
        s["singleBlock"] = Kind(single->power);
        if (single->IsActive()) selected = "singleBlock";
    }
    s["selected"] = selected.empty() ? nlohmann::json(nullptr) : nlohmann::json(selected);
    return s;
}

}  // namespace Orvane
