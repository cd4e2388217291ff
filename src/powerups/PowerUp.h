// The power-ups' hint tags: each member's name is the theme sprite and text tag of its hint.
#pragma once

#include <cstdint>
#include <string>

enum class PowerUp : std::int32_t {
    RotatePowerUpIcon = 0,
    BombPowerUpIcon = 1,
    SinglePowerUpIcon = 2,
    BoxingGlove = 3,
    BoxingGlove1 = 4,
    BoxingGlove2 = 5,
    BoxingGlove3 = 6,
};

inline std::string PowerUpName(PowerUp p) {
    switch (p) {
        case PowerUp::RotatePowerUpIcon: return "RotatePowerUpIcon";
        case PowerUp::BombPowerUpIcon: return "BombPowerUpIcon";
        case PowerUp::SinglePowerUpIcon: return "SinglePowerUpIcon";
        case PowerUp::BoxingGlove: return "BoxingGlove";
        case PowerUp::BoxingGlove1: return "BoxingGlove1";
        case PowerUp::BoxingGlove2: return "BoxingGlove2";
        case PowerUp::BoxingGlove3: return "BoxingGlove3";
    }
    return "RotatePowerUpIcon";
}
