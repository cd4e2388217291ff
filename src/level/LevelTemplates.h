// The templates of the campaign's item objects, flying pictures and effects, registered on the
// game scene by name.
#pragma once

namespace engine {
class Scene;
}

namespace Orvane::LevelTemplates {

inline constexpr const char* kBomb = "Bomb";
inline constexpr const char* kBalloonBomb = "BalloonBomb";
inline constexpr const char* kIceBomb = "IceBomb";
inline constexpr const char* kIceMachine = "IceMachine";
inline constexpr const char* kMusicalPlayer = "MusicalPlayer";
inline constexpr const char* kMagicHat = "MagicHat";
inline constexpr const char* kDiamond = "Diamond";
inline constexpr const char* kMilkShop = "MilkShop";
inline constexpr const char* kJewel = "Jewel";
inline constexpr const char* kJewelMoverBlock = "JewelMoverBlock";
inline constexpr const char* kKite = "FlyingKite";
inline constexpr const char* kRocket = "Rocket";
inline constexpr const char* kMusicalNote = "MusicalNote";
inline constexpr const char* kLightningBolt = "LightningBolt";
inline constexpr const char* kSimpleBlockBreakEffect = "SimpleBlockBreakEffect";
inline constexpr const char* kIceBombBreakEffect = "IceBombBreakEffect";
inline constexpr const char* kTarget = "Target";
inline constexpr const char* kVerticalBlockerStick = "VerticalBlockerStick";
inline constexpr const char* kHorizontalBlockerStick = "HorizontalBlockerStick";
inline constexpr const char* kDestroyingBlock = "DestroyingBlock";

// cellSize: the campaign's cell side in board units (items are drawn at that size).
void Register(engine::Scene& scene, float cellSize);

}  // namespace Orvane::LevelTemplates
