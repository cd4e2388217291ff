// Layout of the power-up row: one round button per power-up with a stock or price badge and a
// cross while selected; markers over the tray slots for rotate; the hint strip above the row.
#include "scene/PowerUpsPanel.h"

#include "game/BlockShapesController.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "powerups/PowerUpContextPanel.h"
#include "powerups/PowerUpsController.h"
#include "powerups/RotatePowerUp.h"
#include "powerups/SingleBlockPowerUp.h"
#include "scene/SceneWidgets.h"

#include <string>

namespace Orvane::Scene {

namespace {

using Widgets::IconButton;
using Widgets::Node;
using Widgets::TextStyle;
using Widgets::ThemedImage;
using Widgets::ThemedText;

constexpr float kButtonSide = 150;
constexpr float kButtonSpacing = 220;
constexpr float kRowY = -235;  // under the tray, in the tray's scale
constexpr float kBadgeSide = 64;
constexpr float kHintY = 200;

// A button, its badges and cross, bound to the shared power-up protocol.
engine::Button* BuildButton(engine::Scene& scene, engine::Transform* row, const std::string& name,
                            float x, const std::string& icon, PaidPowerUp& power) {
    engine::Button* button = IconButton(scene, name, row, {x, kRowY}, kButtonSide, "Panel");
    engine::Transform* t = button->transform();
    power.panelButton = button;
    power.iconSprite =
        ThemedImage(scene, name + "Icon", t, {0, 0}, {110, 110}, icon)->gameObject();
    power.cancelSprite =
        ThemedImage(scene, name + "Cancel", t, {0, 0}, {90, 90}, "Close")->gameObject();
    const engine::Vector2 corner{kButtonSide / 2 - 12, -kButtonSide / 2 + 12};
    auto* value = ThemedImage(scene, name + "Stock", t, corner, {kBadgeSide, kBadgeSide},
                              "WhiteSprite", "Accent");
    power.valueSprite = value->gameObject();
    power.valueText = ThemedText(scene, name + "StockText", value->transform(), {0, 0},
                                 {kBadgeSide, kBadgeSide}, "0", TextStyle{38, "Text", engine::TextAnchor::MiddleCenter, true});
    auto* price = Node(scene, name + "Price", t, {0, -kButtonSide / 2 + 8}, {150, 56});
    power.freeWithCoinSprite = price;
    ThemedImage(scene, name + "PriceCoin", price->transform(), {-45, 0}, {48, 48}, "Coin");
    power.priceText = ThemedText(scene, name + "PriceText", price->transform(), {20, 0}, {90, 56},
                                 "50", TextStyle{40, "Text", engine::TextAnchor::MiddleLeft, true});
    return button;
}

}  // namespace

void BuildPowerUpsPanel(engine::Scene& scene, engine::GameObject* panel,
                        BlockShapesController* tray) {
    engine::Transform* row = panel->transform();
    auto* controller = panel->AddComponent<PowerUpsController>();
    controller->m_blockShapesController = tray;

    auto* rotate = panel->AddComponent<RotatePowerUp>();
    auto* single = panel->AddComponent<SingleBlockPowerUp>();
    engine::Button* rotateButton =
        BuildButton(scene, row, "btnRotatePowerUp", -kButtonSpacing / 2, "PowerUpRotate", rotate->power);
    rotateButton->onClick.Add(rotate, [rotate] { rotate->OnRotateUpButton(); });
    engine::Button* singleButton = BuildButton(scene, row, "btnSingleBlockPowerUp", kButtonSpacing / 2,
                                               "PowerUpSingleBlock", single->power);
    singleButton->onClick.Add(single, [single] { single->OnSingleBlockButton(); });
    controller->powerUpButtons = {rotateButton, singleButton};

    // Markers over the tray slots while rotate is selected.
    for (int i = 0; i < BlockShapesController::kSlotCount; ++i) {
        auto* marker = ThemedImage(scene, "RotateMarker" + std::to_string(i), tray->transform(),
                                   {0, 0}, {70, 70}, "PowerUpRotate");
        marker->raycastTarget = false;
        marker->gameObject()->SetActive(false);
        rotate->rotationItems.push_back(marker->gameObject());
    }

    // The hint strip, between the board and the tray.
    auto* hint = ThemedImage(scene, "PowerUpContextPanel", row, {0, kHintY}, {900, 110},
                             "Panel", {}, true);
    hint->raycastTarget = false;
    auto* context = hint->gameObject()->AddComponent<PowerUpContextPanel>();
    context->panelInfoImage =
        ThemedImage(scene, "PowerUpContextIcon", hint->transform(), {-390, 0}, {90, 90}, {});
    context->panelText = ThemedText(scene, "PowerUpContextText", hint->transform(), {50, 0},
                                    {760, 100}, "", TextStyle{40, "Text", engine::TextAnchor::MiddleLeft, false});
    hint->gameObject()->SetActive(false);
    controller->contextPanel = hint->gameObject();
}

}  // namespace Orvane::Scene
