// The campaign's item, flight and effect templates, built in code.
#include "level/LevelTemplates.h"

#include "level/BalloonBomb.h"
#include "level/BlockerStick.h"
#include "level/Bomb.h"
#include "level/Diamond.h"
#include "level/IceBomb.h"
#include "level/IceMachine.h"
#include "level/Jewel.h"
#include "level/JewelMoverBlock.h"
#include "level/Kite.h"
#include "level/LevelItem.h"
#include "level/MilkShop.h"
#include "level/MusicalPlayer.h"
#include "level/Rocket.h"
#include "level/Target.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/LineEffect.h"
#include "platform/ParticleSystem.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "profile/ImageSpriteTag.h"
#include "profile/TextColorTag.h"

#include <string>

namespace Orvane::LevelTemplates {

namespace {

// Registers builder functions with the scene, each of which makes one kind of item, flight or
// effect object and returns its root. Register calls RegisterItem for objects that share a
// picture-and-counter layout and writes out the others by hand. All of them draw on TaggedImage,
// CounterText and Burst for their parts. Sizes are mostly fractions of the cell side, so the
// objects scale with the board. Builders capture their values by copy, because they may run after
// Register has returned.
engine::Image* TaggedImage(engine::Scene& s, const std::string& name, engine::Transform* parent,
                           const std::string& tag, float side) {
    engine::GameObject* go = s.CreateUIObject(name, parent);
    go->rectTransform()->sizeDelta = {side, side};
    auto* image = go->AddComponent<engine::Image>();
    image->raycastTarget = false;
    image->preserveAspect = true;
    if (!tag.empty()) go->AddComponent<ImageSpriteTag>()->spriteTag = tag;
    return image;
}

// Box and font both follow the side: for the goal's 110 the box is 110 by 66 and the font 46, as
// the cast drops the fraction of 46.2.
engine::Text* CounterText(engine::Scene& s, engine::Transform* parent, float side,
                          engine::Vector2 at) {
    engine::GameObject* go = s.CreateUIObject("txtCounter", parent);
    go->rectTransform()->sizeDelta = {side, side * 0.6f};
    go->rectTransform()->anchoredPosition = at;
    auto* t = go->AddComponent<engine::Text>();
    // The label must not take touches meant for what lies under it.
    t->raycastTarget = false;
    t->set_fontSize(static_cast<int>(side * 0.42f));
    t->set_alignment(engine::TextAnchor::MiddleCenter);
    // Overflow both ways lets a long number run past its box instead of wrapping or being cut.
    t->set_horizontalOverflow(engine::HorizontalWrapMode::Overflow);
    t->set_verticalOverflow(engine::VerticalWrapMode::Overflow);
    t->set_fontStyle(engine::FontStyle::Bold);
    t->color = engine::Color::white();
    return t;
}

// Sets up a one-shot spray in all directions that falls under gravity. It returns the system so
// that a caller can change single settings afterwards, as the ice bomb's effect does with gravity.
engine::ParticleSystem* Burst(engine::GameObject* go, int count, float speed, float size,
                              float lifetime) {
    auto* ps = go->AddComponent<engine::ParticleSystem>();
    ps->loop = false;
    // Stays silent until something plays it; the bomb's ring turns this back on for itself.
    ps->playOnAwake = false;
    ps->duration = 0.1f;
    // No steady stream: the particles all come from the single burst at time 0.
    ps->rateOverTime = 0;
    ps->bursts = {{0, count}};
    // A little room above the burst, so the cap does not cut it: 24 particles get a cap of 28.
    ps->maxParticles = count + 4;
    ps->startLifetime = lifetime;
    ps->startLifetimeRandom = lifetime * 0.2f;
    ps->startSpeed = speed;
    ps->startSpeedRandom = speed * 0.4f;
    ps->startSize = size;
    ps->startSizeRandom = size * 0.25f;
    ps->startRotationRandom = 90;
    ps->spreadAngle = 360;
    ps->gravity = {0, -900};
    ps->endSizeMultiplier = 0.4f;
    // The finished effect is disabled rather than destroyed, so the object is still there to be
    // used again.
    ps->stopAction = engine::ParticleSystem::StopAction::Disable;
    return ps;
}

// An item standing on a cell: its picture, and a counter when it counts moves.
// `labelY`: the counter's height over the item's middle, in item sides (the picture leaves room
// for it there).
template <class Item>
void RegisterItem(engine::Scene& scene, const char* name, const char* tag, float side,
                  bool counter, float labelY = -0.08f) {
    // The name and tag are captured as bare pointers, so they must outlive the scene's templates;
    // string literals and constants do.
    scene.RegisterTemplate(name, [name, tag, side, counter, labelY](engine::Scene& s, engine::Transform* parent) {
        (void)counter;  // items without a counter text never read these (clang warns otherwise)
        (void)labelY;
        engine::GameObject* root = s.CreateUIObject(name, parent);
        root->rectTransform()->sizeDelta = {side, side};
        engine::Image* image = TaggedImage(s, "Image", root->transform(), tag, side);
        // The picture follows the root from here on, so resizing the item resizes its picture too.
        image->rectTransform()->StretchToParent();
        auto* item = root->AddComponent<Item>();
        // These checks are made at compile time against the item's class: a part is wired only if
        // the class has a member of that name. Kite, for one, has neither an image nor a counter,
        // so those lines vanish for it. Renaming such a member drops its wiring without a compile
        // error.
        if constexpr (requires { item->image; }) item->image = image;
        if constexpr (requires { item->txtCounter; })
            if (counter) item->txtCounter = CounterText(s, root->transform(), side, {0, side * labelY});
        // A jewel's light facets take a dark counter.
        if constexpr (requires { item->m_flag; })
            if (item->txtCounter) item->txtCounter->color = {0.11f, 0.13f, 0.2f, 1};
        // The milk shop's four bottles, over the 2 x 2 cells it grows to.
        if constexpr (requires { item->bottles; })
            for (auto [x, y] : {std::pair{-0.45f, 0.4f}, {0.45f, 0.4f}, {-0.45f, -0.4f}, {0.45f, -0.4f}}) {
                engine::Image* bottle = TaggedImage(s, "Bottle", root->transform(), "MilkBottle", side * 0.6f);
                // Offsets are in item sides: with a side of 100 the first bottle sits at (-45, 40)
                // and is 60 wide, leaving 30 between the two columns.
                bottle->rectTransform()->anchoredPosition = {x * side, y * side};
                item->bottles.push_back(bottle->gameObject());
            }
        // The ice machine's shot: a shard of ice flying to its target.
        if constexpr (requires { item->trailEffect; }) {
            engine::Image* shard = TaggedImage(s, "Trail", root->transform(), "Ice", side * 0.45f);
            // Hidden until a shot needs it, so a standing machine shows no shard.
            shard->gameObject()->SetActive(false);
            item->trailEffect = shard->gameObject();
        }
        return root;
    });
}

}  // namespace

// Call this with the board's cell size before any of these templates is instantiated; a different
// cell size needs a new registration.
void Register(engine::Scene& scene, float cellSize) {
    const float side = cellSize;
    scene.RegisterTemplate(kBomb, [side](engine::Scene& s, engine::Transform* parent) {
        engine::GameObject* root = s.CreateUIObject(kBomb, parent);
        root->rectTransform()->sizeDelta = {side, side};
        TaggedImage(s, "Image", root->transform(), "Bomb", side)->rectTransform()->StretchToParent();
        auto* bomb = root->AddComponent<::Bomb>();
        bomb->txtCounter = CounterText(s, root->transform(), side, {0, -side * 0.08f});
        engine::GameObject* ring = s.CreateUIObject("Ring", root->transform());
        // The burst is set to play on waking while its object is switched off below, so activating
        // the ring is what sets it off.
        Burst(ring, 10, 160, side * 0.16f, 0.4f)->playOnAwake = true;
        ring->SetActive(false);
        bomb->ringParticle = ring;
        return root;
    });
    // Five units smaller than the cell, which leaves a narrow rim of the cell visible around it.
    RegisterItem<::BalloonBomb>(scene, kBalloonBomb, "BalloonBomb", side - 5, true);
    scene.RegisterTemplate(kIceBomb, [side](engine::Scene& s, engine::Transform* parent) {
        engine::GameObject* root = s.CreateUIObject(kIceBomb, parent);
        root->rectTransform()->sizeDelta = {side, side};
        TaggedImage(s, "Image", root->transform(), "IceBomb", side)->rectTransform()->StretchToParent();
        auto* bomb = root->AddComponent<::IceBomb>();
        bomb->txtCounter = CounterText(s, root->transform(), side, {0, -side * 0.08f});
        engine::GameObject* spark = s.CreateUIObject("Spark", root->transform());
        auto* ps = spark->AddComponent<engine::ParticleSystem>();
        ps->loop = true;
        // Six sparks a second living half a second means about three alive at once, well under the
        // cap of 8.
        ps->rateOverTime = 6;
        ps->startLifetime = 0.5f;
        ps->startSpeed = 40;
        ps->startSize = side * 0.1f;
        ps->maxParticles = 8;
        bomb->iceSparkParticle = spark;
        return root;
    });
    // The counter stands on the machine's dark display, below its window.
    RegisterItem<::IceMachine>(scene, kIceMachine, "IceMachine", side, true, -0.12f);
    RegisterItem<::MusicalPlayer>(scene, kMusicalPlayer, "MusicalPlayer", side, false);
    scene.RegisterTemplate(kMusicalNote, [side](engine::Scene& s, engine::Transform* parent) {
        engine::Image* image = TaggedImage(s, kMusicalNote, parent, "MusicalNode", side * 0.8f);
        image->gameObject()->AddComponent<::MusicalNote>();
        return image->gameObject();
    });
    // The hat needs no class of its own here; the base item supplies its picture and hit count.
    RegisterItem<LevelItem>(scene, kMagicHat, "Hat", side, false);
    RegisterItem<::Diamond>(scene, kDiamond, "Diamond", side * 0.88f, false);
    RegisterItem<::MilkShop>(scene, kMilkShop, "MilkShop", side, false);
    // The positive height puts the jewel's number just above the middle, where the default would
    // put it below.
    RegisterItem<::Jewel>(scene, kJewel, "ColouredJewel", side - 6, true, 0.02f);
    // A moving copy of a cell in a jewel machine's column: the cell's three picture layers.
    scene.RegisterTemplate(kJewelMoverBlock, [side](engine::Scene& s, engine::Transform* parent) {
        engine::GameObject* root = s.CreateUIObject(kJewelMoverBlock, parent);
        root->rectTransform()->sizeDelta = {side, side};
        auto* mover = root->AddComponent<::JewelMoverBlock>();
        // Pointers to the mover's fields let one loop create and store all three layers. They
        // carry no sprite tag and start disabled, because their pictures depend on the content
        // carried.
        engine::Image** layers[] = {&mover->m_blockImage, &mover->m_blockLayerImage1, &mover->m_blockLayerImage2};
        for (engine::Image** layer : layers) {
            *layer = TaggedImage(s, "Image", root->transform(), "", side);
            (*layer)->rectTransform()->StretchToParent();
            (*layer)->set_enabled(false);
        }
        return root;
    });
    // Kites and rockets share the item layout only for their root and picture; they get no
    // counter.
    RegisterItem<::Kite>(scene, kKite, "Kite", side, false);
    RegisterItem<::Rocket>(scene, kRocket, "Rocket", side, false);
    // The spawner sizes a wall to its cell border; the picture fills it.
    for (const char* name : {kVerticalBlockerStick, kHorizontalBlockerStick})
        scene.RegisterTemplate(name, [name](engine::Scene& s, engine::Transform* parent) {
            engine::GameObject* root = s.CreateUIObject(name, parent);
            // The template name doubles as the sprite tag, so each direction has its own picture.
            // The size of 0 does not matter, since the picture stretches to its parent next.
            engine::Image* image = TaggedImage(s, "Image", root->transform(), name, 0);
            image->rectTransform()->StretchToParent();
            // A wall must fill its border exactly, so the picture may be distorted, unlike the
            // other images here.
            image->preserveAspect = false;
            root->AddComponent<::BlockerStick>();
            return root;
        });

    scene.RegisterTemplate(kLightningBolt, [side](engine::Scene& s, engine::Transform* parent) {
        engine::GameObject* go = s.CreateUIObject(kLightningBolt, parent);
        auto* bolt = go->AddComponent<engine::LineEffect>();
        bolt->width = side * 0.12f;
        // Side to side the bolt strays up to a scale of 0.3 cell, and it is redrawn every 0.05 s,
        // about 20 times a second, which makes it flicker.
        bolt->jitter = side * 0.3f;
        bolt->segments = 10;
        bolt->refreshInterval = 0.05f;
        bolt->color = {0.75f, 0.9f, 1, 1};
        return go;
    });
    scene.RegisterTemplate(kSimpleBlockBreakEffect, [side](engine::Scene& s, engine::Transform* parent) {
        engine::GameObject* go = s.CreateUIObject(kSimpleBlockBreakEffect, parent);
        Burst(go, 6, 320, side * 0.3f, 0.5f);
        return go;
    });
    scene.RegisterTemplate(kIceBombBreakEffect, [side](engine::Scene& s, engine::Transform* parent) {
        engine::GameObject* go = s.CreateUIObject(kIceBombBreakEffect, parent);
        auto* ps = Burst(go, 24, 520, side * 0.22f, 0.7f);
        // Overrides the downward pull set by Burst, so the ice shards keep flying straight
        // outward.
        ps->gravity = {0, 0};
        ps->startColor = {0.7f, 0.9f, 1, 1};
        return go;
    });
    scene.RegisterTemplate(kTarget, [](engine::Scene& s, engine::Transform* parent) {
        // A goal has a fixed size, as it is not drawn on a board cell and does not follow the cell
        // side.
        constexpr float kGoalSide = 110;
        engine::GameObject* root = s.CreateUIObject(kTarget, parent);
        root->rectTransform()->sizeDelta = {kGoalSide, kGoalSide + 50};
        auto* target = root->AddComponent<::Target>();
        target->image = TaggedImage(s, "Image", root->transform(), "", kGoalSide);
        // Raised by 22 to make room for the number: the picture reaches from -33 to 77 inside a
        // root that spans -80 to 80.
        target->image->rectTransform()->anchoredPosition = {0, 22};
        engine::Text* text = CounterText(s, root->transform(), kGoalSide, {0, -kGoalSide * 0.5f});
        // Replaces the size CounterText worked out from the side, which would be 46.
        text->set_fontSize(48);
        text->gameObject()->AddComponent<TextColorTag>()->colorTag = "ScoreText";
        target->targetText = text;
        engine::Image* tick = TaggedImage(s, "TickMark", root->transform(), "TickMark", 56);
        // Stands at the same spot as the number, so the two are meant to be shown in turn; the
        // tick starts hidden.
        tick->rectTransform()->anchoredPosition = {0, -kGoalSide * 0.5f};
        target->tickMark = tick->gameObject();
        target->tickMark->SetActive(false);
        return root;
    });
    scene.RegisterTemplate(kDestroyingBlock, [side](engine::Scene& s, engine::Transform* parent) {
        // The image object is itself the root here, with no sprite tag, so whoever creates it has
        // to supply the picture.
        return TaggedImage(s, kDestroyingBlock, parent, "", side)->gameObject();
    });
}

}  // namespace Orvane::LevelTemplates
