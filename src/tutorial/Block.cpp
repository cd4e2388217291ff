// The tutorial cell's operations and its template.
#include "tutorial/Block.h"

#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "tween/OVTweenExtentions.h"

namespace Orvane::Tutorial {

namespace tw = UITween::OVTweenExtentions;

// Keeps a tutorial cell's flags, picture and collider in step as blocks are previewed, placed and
// removed. A preview sets isFilled but leaves isAvailable alone, which lets Reset tell an empty
// cell from a placed one. PlaceBlock, Highlight and Empty raise m_fillSerial, so the end of an
// older Clear animation can see that the picture is no longer its own.
void Block::SetBlockLocation(int row, int column) {
    _rowId = row;
    _columnId = column;
}

void Block::PlaceBlock(engine::SpriteHandle sprite, const std::string& spriteTag) {
    ++m_fillSerial;
    if (thisCollider) thisCollider->set_enabled(false);
    if (blockImage) {
        // Copied here because the handle is moved into defaultSprite below; moving it first would
        // leave the picture without its sprite.
        blockImage->sprite = sprite;
        blockImage->color = engine::Color::white();
        blockImage->set_enabled(true);
    }
    defaultSprite = std::move(sprite);
    assignedSpriteTag = spriteTag;
    isFilled = true;
    isAvailable = false;
}

// Over an empty cell the preview makes both IsEmpty and IsPlaced false until Reset.
void Block::Highlight(engine::SpriteHandle sprite) {
    ++m_fillSerial;
    if (blockImage) {
        blockImage->sprite = std::move(sprite);
        blockImage->color = engine::Color::white();
        blockImage->set_enabled(true);
    }
    isFilled = true;
}

void Block::Reset() {
    if (isAvailable) {
        if (blockImage) blockImage->set_enabled(false);
        isFilled = false;
    } else if (blockImage) {
        // A placed block gets its own picture back and stays filled.
        blockImage->sprite = defaultSprite;
        blockImage->set_enabled(true);
    }
}

void Block::Clear() {
    // Must come before the flags change below, as IsPlaced would then be false and the effect
    // would never run.
    if (onClearEffects && IsPlaced()) onClearEffects(*this);
    if (background) {
        background->color = background->color.WithAlpha(0);
        // The background starts transparent, waits 0.3 s and fades in over 0.35 s, so it is whole
        // again after 0.65 s.
        tw::SetAlpha(background, 1, 0.35f)->SetDelay(0.3f);
    }
    if (blockImage && blockImage->enabled()) {
        engine::Transform* t = blockImage->transform();
        const std::uint32_t serial = m_fillSerial;
        tw::LocalScale(t, {0, 0, 1}, 0.35f)->OnComplete([this, t, serial] {
            // The scale is restored even when the serial has changed, or a block placed meanwhile
            // would stay shrunk to nothing. If Clear saw serial 3 and PlaceBlock made it 4, the
            // callback stops after this and leaves the new picture visible.
            t->set_localScale({1, 1, 1});
            if (serial != m_fillSerial) return;
            if (blockImage) blockImage->set_enabled(false);
            if (clearParticle) {
                clearParticle->set_enabled(true);
                clearParticle->color = engine::Color::white().WithAlpha(0.8f);
                tw::SetAlpha(clearParticle, 0, 0.3f)->OnComplete([this] {
                    if (clearParticle) clearParticle->set_enabled(false);
                });
            }
        });
        tw::LocalRotationToZ(t, 90, 0.2f)->OnComplete([t] { t->set_localEulerAngles({0, 0, 0}); });
        tw::SetAlpha(blockImage, 0.5f, 0.3f);
    }
    // The flags change now, not when the tweens end, so the cell can take a new block while the
    // old picture is still shrinking.
    isFilled = false;
    isAvailable = true;
    if (thisCollider) thisCollider->set_enabled(true);
    assignedSpriteTag = defaultSpriteTag;
}

void Block::Empty() {
    // Makes a clear still in progress skip its flash when it ends.
    ++m_fillSerial;
    if (blockImage) blockImage->set_enabled(false);
    isFilled = false;
    isAvailable = true;
    if (thisCollider) thisCollider->set_enabled(true);
    assignedSpriteTag = defaultSpriteTag;
}

void Block::RegisterTemplate(engine::Scene& scene) {
    scene.RegisterTemplate(kTemplateName, [](engine::Scene& s, engine::Transform* parent) {
        engine::GameObject* root = s.CreateUIObject("Block", parent);
        auto* background = root->AddComponent<engine::Image>();
        auto* collider = root->AddComponent<engine::BoxCollider2D>();
        auto layer = [&](const char* name) {
            engine::GameObject* go = s.CreateUIObject(name, root->transform());
            go->rectTransform()->StretchToParent();
            auto* image = go->AddComponent<engine::Image>();
            image->raycastTarget = false;
            // Both layers start hidden; the cell's methods enable them when there is something to
            // show.
            image->set_enabled(false);
            return image;
        };
        auto* block = root->AddComponent<Block>();
        block->background = background;
        block->thisCollider = collider;
        block->blockImage = layer("BlockImage");
        block->clearParticle = layer("ClearParticle");
        return root;
    });
}

}  // namespace Orvane::Tutorial
