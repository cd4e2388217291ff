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
#include "platform/ParticleSystem.h"
#include "powerups/BombPowerUps.h"
#include "powerups/BoxingGlove.h"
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

constexpr float kButtonSide = 120;
constexpr float kButtonSpacing = 220;
constexpr float kBarWidth = 104;
// The cross of the bomb and the glove, in a corner so the dragged picture stays in sight.
constexpr float kCrossSide = 50;
constexpr engine::Vector2 kCrossCorner{kButtonSide / 2 - 10, kButtonSide / 2 - 10};
constexpr float kBarHeight = 22;
constexpr float kRowY = 0;  // the layout gives the row its own place under the tray
constexpr float kBadgeSide = 56;
constexpr float kHintAboveTray = 200;

// A button's icon, badges and cross, bound to the shared power-up protocol.
void DressButton(engine::Scene& scene, engine::Button* button, const std::string& name,
                 const std::string& icon, PaidPowerUp& power) {
    engine::Transform* t = button->transform();
    power.panelButton = button;
    power.iconSprite =
        ThemedImage(scene, name + "Icon", t, {0, 0}, {92, 92}, icon)->gameObject();
    power.cancelSprite =
        ThemedImage(scene, name + "Cancel", t, {0, 0}, {76, 76}, "Close")->gameObject();
    const engine::Vector2 corner{kButtonSide / 2 - 12, -kButtonSide / 2 + 12};
    auto* value = ThemedImage(scene, name + "Stock", t, corner, {kBadgeSide, kBadgeSide},
                              "WhiteSprite", "Accent");
    power.valueSprite = value->gameObject();
    power.valueText = ThemedText(scene, name + "StockText", value->transform(), {0, 0},
                                 {kBadgeSide, kBadgeSide}, "0", TextStyle{34, "Text", engine::TextAnchor::MiddleCenter, true});
    auto* price = Node(scene, name + "Price", t, {0, -kButtonSide / 2 + 6}, {130, 48});
    power.freeWithCoinSprite = price;
    ThemedImage(scene, name + "PriceCoin", price->transform(), {-38, 0}, {42, 42}, "Coin");
    power.priceText = ThemedText(scene, name + "PriceText", price->transform(), {18, 0}, {80, 48},
                                 "50", TextStyle{36, "Text", engine::TextAnchor::MiddleLeft, true});
    power.ShowIdle();
}

engine::Button* BuildButton(engine::Scene& scene, engine::Transform* row, const std::string& name,
                            float x, const std::string& icon, PaidPowerUp& power) {
    engine::Button* button = IconButton(scene, name, row, {x, kRowY}, kButtonSide, "Panel");
    DressButton(scene, button, name, icon, power);
    return button;
}

}  // namespace

void BuildPowerUpsPanel(engine::Scene& scene, engine::GameObject* panel,
                        BlockShapesController* tray, float rowBelowTray) {
    engine::Transform* row = panel->transform();
    auto* controller = panel->AddComponent<PowerUpsController>();
    controller->m_blockShapesController = tray;

    auto* rotate = panel->AddComponent<RotatePowerUp>();
    auto* single = panel->AddComponent<SingleBlockPowerUp>();
    engine::Button* rotateButton = BuildButton(scene, row, "btnRotatePowerUp",
                                               -1.5f * kButtonSpacing, "PowerUpRotate", rotate->power);
    rotateButton->onClick.Add(rotate, [rotate] { rotate->OnRotateUpButton(); });
    engine::Button* singleButton = BuildButton(scene, row, "btnSingleBlockPowerUp", -0.5f * kButtonSpacing,
                                               "PowerUpSingleBlock", single->power);
    singleButton->onClick.Add(single, [single] { single->OnSingleBlockButton(); });

    // The bomb: its button is what the player drags over the board.
    BombPowerUps* bomb = nullptr;
    {
        engine::Button* button = IconButton(scene, "btnBombPowerUp", row,
                                            {0.5f * kButtonSpacing, kRowY}, kButtonSide, "Panel");
        bomb = button->gameObject()->AddComponent<BombPowerUps>();
        DressButton(scene, button, "btnBombPowerUp", "PowerUpBomb", bomb->power);
        // The bomb itself is what the player drags: while selected its cross sits in a corner.
        if (auto* cross = bomb->power.cancelSprite ? bomb->power.cancelSprite->rectTransform() : nullptr) {
            cross->anchoredPosition = kCrossCorner;
            cross->sizeDelta = {kCrossSide, kCrossSide};
        }
        button->onClick.Add(bomb, [bomb] { bomb->OnPowerUpButton(); });
        // The blast where the bomb is released: a burst of embers.
        engine::GameObject* blast = Node(scene, "BombExplosion", row, {0, 0}, {10, 10});
        auto* ps = blast->AddComponent<engine::ParticleSystem>();
        ps->loop = false;
        ps->playOnAwake = false;
        ps->duration = 0.1f;
        ps->rateOverTime = 0;
        ps->bursts = {{0, 28}};
        ps->maxParticles = 32;
        ps->startLifetime = 0.5f;
        ps->startLifetimeRandom = 0.15f;
        ps->startSpeed = 900;
        ps->startSpeedRandom = 350;
        ps->startSize = 42;
        ps->startSizeRandom = 14;
        ps->startColor = engine::Color{1.0f, 0.55f, 0.15f, 1};
        ps->spreadAngle = 360;
        ps->shapeRadius = 30;
        ps->endSizeMultiplier = 0.2f;
        ps->simulationSpace = engine::ParticleSystem::SimulationSpace::World;
        ps->seed = 23;
        bomb->bombExplosion = ps;
    }

    // The glove: a picture per charge level, a cross while selected and the charge bar under it.
    BoxingGlove* glove = nullptr;
    engine::Button* gloveButton = IconButton(scene, "btnBoxingGlove", row,
                                             {1.5f * kButtonSpacing, kRowY}, kButtonSide, "Panel");
    {
        engine::Transform* t = gloveButton->transform();
        glove = gloveButton->gameObject()->AddComponent<BoxingGlove>();
        glove->m_gloveButton = gloveButton;
        engine::GameObject* holder = Node(scene, "BoxingGloveHolder", t, {0, 6}, {100, 100});
        glove->m_gloveHolder = holder->transform();
        glove->m_gloveImage = ThemedImage(scene, "BoxingGloveIcon", holder->transform(), {0, 0},
                                          {94, 94}, BoxingGlove::SpriteTag(0));
        glove->m_gloveImage->raycastTarget = false;
        glove->cancelSprite = ThemedImage(scene, "btnBoxingGloveCancel", t, kCrossCorner,
                                          {kCrossSide, kCrossSide}, "Close")->gameObject();
        glove->cancelSprite->SetActive(false);
        auto* back = ThemedImage(scene, "BoxingGloveBar", t, {0, -kButtonSide / 2 + 4},
                                 {kBarWidth, kBarHeight}, "ProgressBarBG", {}, true);
        back->raycastTarget = false;
        auto* fill = ThemedImage(scene, "BoxingGloveBarFill", back->transform(), {0, 0},
                                 {kBarWidth, kBarHeight}, "ProgressBarFill");
        fill->raycastTarget = false;
        fill->type = engine::Image::Type::Filled;
        fill->fillMethod = engine::Image::FillMethod::Horizontal;
        fill->fillOrigin = 0;
        fill->set_fillAmount(0);
        glove->m_progressBar = fill;
    }
    gloveButton->onClick.Add(glove, [glove] { glove->OnBoxingGloveButtonPress(); });
    controller->powerUpButtons = {rotateButton, singleButton, bomb->power.panelButton, gloveButton};

    // Markers over the tray slots while rotate is selected.
    for (int i = 0; i < BlockShapesController::kSlotCount; ++i) {
        auto* marker = ThemedImage(scene, "RotateMarker" + std::to_string(i), tray->transform(),
                                   {0, 0}, {70, 70}, "PowerUpRotate");
        marker->raycastTarget = false;
        marker->gameObject()->SetActive(false);
        rotate->rotationItems.push_back(marker->gameObject());
    }

    // The hint strip, between the board and the tray.
    auto* hint = ThemedImage(scene, "PowerUpContextPanel", row, {0, kHintAboveTray + rowBelowTray}, {900, 130},
                             "Panel", {}, true);
    hint->raycastTarget = false;
    auto* context = hint->gameObject()->AddComponent<PowerUpContextPanel>();
    context->panelInfoImage =
        ThemedImage(scene, "PowerUpContextIcon", hint->transform(), {-390, 0}, {90, 90}, {});
    context->panelText = ThemedText(scene, "PowerUpContextText", hint->transform(), {50, 0},
                                    {760, 124}, "", TextStyle{36, "Text", engine::TextAnchor::MiddleLeft, false});
    // A long sentence takes two lines; only one too long even for two shrinks to the strip.
    context->panelText->set_horizontalOverflow(engine::HorizontalWrapMode::Wrap);
    context->panelText->set_resizeTextForBestFit(true);
    hint->gameObject()->SetActive(false);
    controller->contextPanel = hint->gameObject();
}

}  // namespace Orvane::Scene
