// The level guide's picture, message and lifted cells.
#include "level/GuideScreen.h"

#include "data/SharedSettings.h"
#include "game/Block.h"
#include "game/GamePlay.h"
#include "game/GamePlayUI.h"
#include "level/Diamond.h"
#include "level/LevelItem.h"
#include "level/MilkShop.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/KeyValueStore.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "profile/InputManager.h"
#include "profile/LocalizationManager.h"
#include "profile/UIFeedback.h"

#include <string>

using Orvane::Block;
using Orvane::SpriteType;

bool GuideScreen::ShouldShowFor(int levelNumber) {
    return engine::PlayerPrefs::GetInt(kShownKeyPrefix + std::to_string(levelNumber), 0) == 0;
}

void GuideScreen::MarkShown(int levelNumber) {
    engine::PlayerPrefs::SetInt(kShownKeyPrefix + std::to_string(levelNumber), 1);
}

void GuideScreen::OnEnable() {
    using Orvane::Localization::LocalizationManager;
    // A level started at once after launch shows its guide before the language is chosen.
    LocalizationManager::OnLocalizationInitializedEvent.Add(
        this, [this](const auto&, bool) { ShowMessage(); });
    LocalizationManager::OnLanguageChangedEvent.Add(this, [this](const auto&) { ShowMessage(); });
    blockObjectList.clear();
    instantiatedObjectList.clear();
    SetUpGuide();
}

void GuideScreen::OnDisable() {
    using Orvane::Localization::LocalizationManager;
    LocalizationManager::OnLocalizationInitializedEvent.Remove(this);
    LocalizationManager::OnLanguageChangedEvent.Remove(this);
    Restore();
}

void GuideScreen::ShowMessage() {
    if (!guideMessage) return;
    // The record names a text of the language files; a text that is none is shown as it is.
    auto* loc = Orvane::Localization::LocalizationManager::InstanceIfExists();
    const auto text = loc && !m_message.empty() ? loc->GetTextWithTag(m_message) : std::nullopt;
    guideMessage->set_text(text && !text->empty() ? *text : m_message);
}

void GuideScreen::SetUpGuide() {
    auto* session = Orvane::GamePlayUI::InstanceIfExists();
    const Orvane::LevelSO& levels = levelSO ? *levelSO : Orvane::SharedSettings::GetLevelSettings();
    const Orvane::Level* level = session ? levels.GetLevel(session->levelToLoad) : nullptr;
    if (!level) return;
    const SpriteType g = level->guide.guideSprite;
    const std::string name(Orvane::EnumName(g));
    if (guideSprite) {
        guideSprite->sprite = Block::ThemeSprite(g == SpriteType::IceMachine ? name + "Stage1" : name);
        guideSprite->set_enabled(guideSprite->sprite != nullptr);
    }
    m_message = level->guide.guideMessage;
    ShowMessage();
    auto* gp = Orvane::GamePlay::InstanceIfExists();
    if (!gp) return;
    if (g == SpriteType::Diamond || g == SpriteType::MilkBottle)
        for (const auto& ref : gp->instantiatedGameObjects) {
            engine::GameObject* go = ref.get();
            if (!go) continue;
            const bool match = g == SpriteType::Diamond ? go->GetComponent<Diamond>() != nullptr
                                                        : go->GetComponent<MilkShop>() != nullptr;
            if (match) LiftObject(*go);
        }
    // The belts' guide names the right-running belt's picture; a level whose belt runs another
    // way shows the arrow of its first belt cell instead, so the picture and the board agree.
    bool arrowPicked = g != SpriteType::ConveyorRight || !guideSprite;
    for (const auto& row : gp->allRows)
        for (Block* cell : row) {
            if (!cell) continue;
            const SpriteType t = cell->spriteType;
            const bool onBelt = cell->conveyorImage && cell->conveyorImage->enabled();
            // A diamond or a milk shop is lifted as its own object above.
            if (t == g && g != SpriteType::Diamond && g != SpriteType::MilkBottle)
                Lift(*cell, true);
            else if (t == SpriteType::Kite || t == SpriteType::RedGiftBox || t == SpriteType::BlueGiftBox)
                Lift(*cell, false);
            else if (onBelt)
                Lift(*cell, false);
            // Every belt cell is lifted by one of the branches above.
            if (!arrowPicked && onBelt && cell->conveyorImage->sprite) {
                guideSprite->sprite = cell->conveyorImage->sprite;
                guideSprite->set_enabled(true);
                arrowPicked = true;
            }
        }
}

void GuideScreen::Lift(Block& cell, bool withItems) {
    blockObjectList.emplace_back(&cell);
    CopyImages(*cell.gameObject());
    if (!withItems) return;
    for (const engine::Ref<LevelItem>* link :
         {&cell.thisIceMachine, &cell.thisMusicalPlayer, &cell.thisMagicHat, &cell.jewel})
        if (LevelItem* item = link->get()) CopyImages(*item->gameObject());
}

void GuideScreen::LiftObject(engine::GameObject& object) {
    instantiatedObjectList.emplace_back(&object);
    CopyImages(object);
}

// The lift itself: each picture the source shows is drawn again at the same place over the
// dimming, so the board's own drawing order never changes. The copies follow their pictures
// while the game screen still slides in.
void GuideScreen::CopyImages(const engine::GameObject& source) {
    if (!liftHolder) return;
    for (engine::Image* image : source.GetComponentsInChildren<engine::Image>()) {
        if (!image->enabled() || !image->sprite || !image->rectTransform()) continue;
        engine::GameObject* copy = scene().CreateUIObject("Lifted", liftHolder);
        auto* picture = copy->AddComponent<engine::Image>();
        picture->sprite = image->sprite;
        picture->color = image->color;
        picture->preserveAspect = image->preserveAspect;
        picture->raycastTarget = false;
        m_copies.push_back({image, picture});
        Follow(*image, *picture);
    }
}

void GuideScreen::Follow(const engine::Image& source, engine::Image& copy) {
    const engine::Rect world = source.rectTransform()->worldRect();
    const engine::Vector3 scale = liftHolder->lossyScale();
    auto* rt = copy.rectTransform();
    rt->pivot = source.rectTransform()->pivot;
    rt->sizeDelta = {world.width / (scale.x != 0 ? scale.x : 1), world.height / (scale.y != 0 ? scale.y : 1)};
    copy.transform()->set_position(source.transform()->position());
}

void GuideScreen::LateUpdate() {
    for (const auto& [source, copy] : m_copies)
        if (source && copy) Follow(*source.get(), *copy.get());
}

void GuideScreen::Restore() {
    m_copies.clear();
    if (liftHolder)
        for (engine::Transform* child : liftHolder->children()) scene().Destroy(child->gameObject());
    blockObjectList.clear();
    instantiatedObjectList.clear();
}

void GuideScreen::OnCancel() {
    if (!Orvane::InputManager::PassButtonGate()) return;
    if (auto* feedback = Orvane::UIFeedback::InstanceIfExists()) feedback->PlayButtonPressEffect();
    if (close) close();
}
