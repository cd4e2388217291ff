// One cell of the tutorial board: empty, previewed or placed, with a single picture and no
// campaign contents.
#pragma once

#include "platform/Colliders.h"
#include "platform/Component.h"
#include "platform/Image.h"
#include "platform/Sprite.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace engine {
class Scene;
class GameObject;
}  // namespace engine

namespace Orvane::Tutorial {

class Block : public engine::Behaviour {
public:
    static constexpr const char* kTemplateName = "TutorialBlock";

    int _rowId = 0;
    int _columnId = 0;
    bool isFilled = false;    // shows a block: placed, or previewed under a dragged piece
    bool isAvailable = true;  // nothing placed: the cell can take a block
    bool isBomb = false;      // the tutorial has no bombs; kept for the cell's shape
    engine::GameObject* thisBomb = nullptr;
    std::string defaultSpriteTag = "Empty";
    std::string assignedSpriteTag = "Empty";
    engine::SpriteHandle defaultSprite;  // picture of the placed block, restored after a preview
    engine::BoxCollider2D* thisCollider = nullptr;  // on while nothing is placed
    engine::Image* background = nullptr;            // the empty-cell picture
    engine::Image* blockImage = nullptr;
    engine::Image* clearParticle = nullptr;  // flashes where a block has just cleared

    // The break effect of a clearing block, installed by the scene; runs while the cell still
    // holds its colour.
    static inline std::function<void(Block&)> onClearEffects;

    void SetBlockLocation(int row, int column);
    void PlaceBlock(engine::SpriteHandle sprite, const std::string& spriteTag);
    void Highlight(engine::SpriteHandle sprite);  // preview of a dragged piece's block
    void Reset();                                 // ends a preview
    // Empties the cell at once; the picture shrinks, turns and fades after.
    void Clear();
    // Empties the cell at once, without the clear's animation (a step's board is laid anew).
    void Empty();

    bool IsEmpty() const { return isAvailable && !isFilled; }
    bool IsPlaced() const { return !isAvailable && isFilled; }

    // The cell template: background, block picture and clear flash, registered on the scene.
    static void RegisterTemplate(engine::Scene& scene);

private:
    std::uint32_t m_fillSerial = 0;  // a clear tween ending late leaves a new block alone
};

}  // namespace Orvane::Tutorial
