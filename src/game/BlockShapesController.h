// The tray: three slots under the board, the piece and colour decks of the game, dealing,
// refilling or compacting after a placement, the restored tray of a saved game, bomb drops on a
// placement count, and the tray operations the power-ups and the rescue use.
#pragma once

#include "data/BlockShapeTemplate.h"
#include "data/GamePlaySettings.h"
#include "data/Level.h"
#include "game/ProgressData.h"
#include "game/TrayRest.h"
#include "platform/Component.h"
#include "platform/Math.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Transform;
}

namespace Orvane {

class BlockShape;
class BlockShapePlacementChecker;
class GamePlay;

// One tray slot.
struct ShapeContainer {
    engine::Transform* blockParent = nullptr;  // the slot's area; its piece is parented here
    BlockShape* blockShape = nullptr;
    void Reset();  // destroys the piece, if any, and empties the slot
};

// A tray piece as the single-block power-up remembers it.
struct ShapeData {
    bool isAdvanceShape = false;
    std::string shapeName;
    float shapeRotation = 0;
    bool isSpecialShape = false;
    SpriteType spriteType = SpriteType::Empty;
    int specialBlockIndex = -1;
};

class BlockShapesController : public engine::Behaviour {
public:
    static constexpr int kSlotCount = 3;
    static constexpr float kSlideInFrom = 1500;
    static constexpr float kTrayUpdateDelay = 0.1f;
    static constexpr float kTrayUpdateDelayWithMovers = 0.6f;
    static constexpr float kFitCheckDelay = 1.0f;
    static constexpr const char* kBombTipKey = "bombTip";
    static constexpr const char* kFirstFailKey = "firstFailClassicMode";

    // A pool entry: the catalogue entry and which catalogue it came from.
    struct PooledShape {
        BlockShapeInfo info;
        bool isAdvanceShape = false;
    };

    std::vector<ShapeContainer> allShapeContainers;
    BlockShapePlacementChecker* blockShapePlacementChecker = nullptr;
    std::vector<PooledShape> blockShapesPoolFromLevel;
    std::vector<PooledShape> upcomingBlockShapesFromLevel;
    std::vector<BlockShapeProbabilityInfo> blockShapesPoolFromGameMode;
    std::vector<BlockShapeProbabilityInfo> upcomingBlockShapesFromGameMode;
    std::vector<std::string> blockColoursPool;
    std::vector<std::string> upcomingBlockColoursPool;
    engine::Vector3 shapeInactiveScale{0.5f, 0.5f, 0.5f};
    bool hasInitialized = false;
    int totalShapesPlaced = 0;
    std::vector<BlockShapeInfo> fixedBlockShapeInfo;
    const Level* m_currentLevel = nullptr;
    int blockShapeCount = 0;  // pieces since the last special piece; kept across games
    const GamePlaySettings* m_gamePlaySettings = nullptr;
    const BlockShapeTemplates* shapeTemplates = nullptr;  // loaded at creation if not set
    int m_spawnedBlockShape = 0;
    int m_index = -1;
    bool m_pickBlockShapeFromLevel = false;
    bool m_pickColoursFromLevel = false;
    float slotSpacing = 360;  // layout of slots the controller creates itself
    TrayRest restSize;  // the resting size of pieces; its height follows the power-up row
    // The scale of a piece at rest in its slot, for its turn.
    float RestScale(const BlockShape& shape) const;
    // Sets a piece to that scale.
    void ScaleToRest(BlockShape& shape) const;
    // A new height for resting pieces (the power-up row came or went): resting pieces follow.
    void SetRestHeight(float height);

    // Feedback and campaign hooks; unset hooks do nothing.
    enum class Feedback { Pick, Place, Return };
    std::function<void(Feedback)> onShapeFeedback;
    std::function<void()> onShapeUsedPowerUp;  // ends an active rotate or single-block power-up
    static inline std::function<bool()> isObstacleMoving;  // jewels, kites, conveyors moving

    // Catalogues of the game in play.
    std::vector<BlockShapeInfo> GetStandardBlockShapes() const;
    std::vector<BlockShapeInfo> GetAdvancedBlockShapes() const;
    std::vector<BlockShapeInfo> GetStandardBlockShapesInfo() const;
    std::vector<BlockShapeInfo> GetAdvancedBlockShapesInfo() const;
    std::vector<BlockShapeInfo> GetFixedBlockShapesInfo() const;
    std::optional<BlockShapeInfo> GetSingleBlockShape() const;
    std::vector<BlockShapeProbabilityInfo> GetLevelBlockShapeInfo() const;
    std::vector<std::string> GetColoursTag() const;

    void PrepareShapeContainer(const ProgressData* progressData);
    void FillAllShapeContainers();
    void FillShapeInContainer(int slot);
    void FillLastShapeContainer();
    void ReorderShapeContainer();
    void UpdateShapeContainers();
    bool IsAllShapeContainerEmpty() const;

    // What the next deal is, without creating it.
    struct Deal {
        std::string shapeName;
        float rotation = 0;
        bool isAdvanceShape = false;
    };
    std::optional<Deal> NextDeal();
    BlockShape* GetBlockShape(engine::Transform* parent);
    std::string GetSpriteTag();
    std::string GetRandomColor() const;

    bool CheckBlockShapeCanPlaced();
    void CheckAllShapesCanbePlaced();

    // Per slot; an empty slot gives none.
    std::vector<std::optional<ShapeInfo>> GetCurrentShapesInfo() const;
    std::vector<std::optional<ShapeData>> GetCurrentShapesInfoWithSpecialSpriteType() const;
    std::vector<std::string> GetAllSpriteTags() const;
    std::array<float, kSlotCount> GetAllBlockShapeRotations() const;
    void SetAllBlockShapeRotations(const std::array<float, kSlotCount>& rotations);
    void SetSingleBlock(const std::vector<std::string>& spriteTags);
    void RevertSingleBlock(const std::vector<std::optional<ShapeData>>& originalBlockShapes,
                           const std::vector<std::string>& spriteTags);
    void SetAllBlockShapesToSingleBlockShape(int slot, std::string tag);
    void RevertAllBlockShapeToOriginalValue(int slot, const std::optional<ShapeData>& data,
                                            const std::string& tag);
    void ToggleBlockShapeContainer(bool value);
    void ResetAllShapesPosition();
    // A pause takes the piece out of the player's hand: it goes back to its slot.
    void CancelDrags();
    engine::Vector3 GetMiddleBlockShapePosition() const;
    void DisableBlockShapeContainerInput(BlockShape* blockShape);
    void DisableAllBlockShapeContainerInput();
    void EnableAllBlockShapeContainerInput();
    // Touches are ignored for this long (the turn of a piece).
    void BlockInputFor(float seconds);

    // A placed piece leaves its slot (it is destroyed by itself).
    void RemoveShape(BlockShape* blockShape);
    BlockShape* ShapeInSlot(int slot) const;
    void ResetGame();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnShapePlaced();
    void PrepareShapePool();
    void PrepareColourPool();
    void PrepareUpcomingShapes();
    void PrepareUpcomingColourPool();
    void RestoreShapeContainers(const ProgressData& progressData);
    const BlockShapeTemplate* FindTemplate(const std::string& name) const;
    // The global catalogue entry of that name (advanced or standard), if the template exists.
    const BlockShapeTemplate* FindCatalogueTemplate(const std::string& name, bool advanced) const;
    BlockShape* CreateShape(const BlockShapeTemplate& t, int slot, float rotation,
                            const std::string& tag, bool isAdvance);
    void SlideIn(BlockShape* shape, float fromX, float time, float delay);
    const GamePlaySettings& Settings() const;
    const GameModeSettings& ModeSettings() const;
    GameMode Mode() const;
    int LevelToLoad() const;
    bool HasMovers() const;

    int m_inputBlocks = 0;       // pending timed input locks
    bool m_fillingLast = false;  // the last slot slides in from nearer
};

}  // namespace Orvane
