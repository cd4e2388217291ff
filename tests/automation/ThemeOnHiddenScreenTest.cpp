// A screen hidden while the player switches theme shows the new theme when it is shown again:
// its tagged elements were not listening while hidden and must catch up as they are enabled.
#include "automation/GameDriver.h"
#include "data/SharedSettings.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/KeyValueStore.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "profile/ImageColorTag.h"
#include "profile/ImageSpriteTag.h"
#include "profile/TextColorTag.h"
#include "profile/ThemeManager.h"
#include "scene/GameScene.h"
#include "screens/UIController.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

using Orvane::ThemeManager;

// One tagged element of the level map: whether it shows the current theme's value for its tag,
// and whether that value differs from the one it showed before the switch.
struct TaggedElement {
    // Object name and tag joined by a colon, used to tell which element failed.
    std::string name;
    std::function<bool()> showsCurrentTheme;
    std::function<bool()> showsSameAsBefore;
};

// Gathers the elements under a screen that carry one kind of tag, with two checks to run later.
// The member pointers say where the tag keeps its target and its name and which field of the
// target it paints; lookup gives the theme's value for a name. One body thus serves sprites, image
// colours and text colours.
template <class Tag, class Target, class Owner, class Value>
void Collect(engine::GameObject* screen, std::vector<TaggedElement>& out,
             engine::Ref<Target> Tag::*target, std::string Tag::*tag, Value Owner::*field,
             Value (*lookup)(const std::string&)) {
    // The screen is hidden when this runs, so inactive children are asked for as well.
    for (Tag* t : screen->template GetComponentsInChildren<Tag>(true)) {
        Target* element = (t->*target).get();
        const std::string name = t->*tag;
        if (!element || name.empty()) continue;
        const Value before = element->*field;
        if (!(before == lookup(name))) continue;  // repainted by its screen's code: not the tag's
        // The lambdas copy the element pointer, the name and the old value, but call lookup anew
        // each time. They therefore compare with the theme current at the time of the call, and
        // must not be run after the scene is gone.
        out.push_back({t->gameObject()->name + ":" + name,
                       [=] { return element->*field == lookup(name); },
                       [=] { return element->*field == before; }});
    }
}

engine::SpriteHandle SpriteOf(const std::string& tag) {
    return ThemeManager::Instance()->GetThemeSpriteWithTag(tag);
}
engine::Color ColorOf(const std::string& tag) {
    return ThemeManager::Instance()->GetThemeColorWithTag(tag);
}

TEST(ThemeOnHiddenScreen, LevelMapHiddenDuringASwitchInTheThemeListShowsTheNewTheme) {
    engine::MemoryStore store;
    // The store is a local object and the current store is a bare pointer to it, so the pointer is
    // cleared at the end of the test.
    engine::KeyValueStore::SetCurrent(&store);
    const char* content = std::getenv("ORVANE_CONTENT");
    engine::Resources::SetContentRoot(content ? content : "content");
    engine::Random::SetSeed(3);
    ASSERT_TRUE(Orvane::SharedSettings::LoadAll().empty());
    {
        // The inner block destroys the driver and the scene before the store is detached and the
        // shared settings are reset.
        engine::Scene scene;
        Orvane::Scene::StoreFirstStartDone(store);
        const auto refs = Orvane::Scene::BuildGameScene(scene);
        Orvane::Automation::GameDriver driver(scene, refs);
        driver.Wait(1);
        refs.ui->LoadLevelSelectionScreen();
        driver.Wait(1);
        engine::GameObject* map = refs.ui->levelSelectionScreen;
        ASSERT_TRUE(map->activeInHierarchy());
        driver.Back();
        driver.Wait(1);
        ASSERT_FALSE(map->activeInHierarchy()) << "the map is hidden before the switch";
        ASSERT_EQ(ThemeManager::Instance()->GetCurrentThemeName(), "Dark");

        // Collected after the map is hidden and before the theme changes, so the remembered values
        // are the Dark ones.
        std::vector<TaggedElement> elements;
        Collect(map, elements, &Orvane::ImageSpriteTag::thisImage,
                &Orvane::ImageSpriteTag::spriteTag, &engine::Image::sprite, &SpriteOf);
        Collect(map, elements, &Orvane::ImageColorTag::thisImage, &Orvane::ImageColorTag::colorTag,
                &engine::Image::color, &ColorOf);
        Collect(map, elements, &Orvane::TextColorTag::thisText, &Orvane::TextColorTag::colorTag,
                &engine::Text::color, &ColorOf);

        ASSERT_TRUE(driver.Tap("btnOptionTheme"));
        driver.Wait(0.5);
        ASSERT_TRUE(driver.Tap("Light"));
        driver.Wait(0.5);
        ASSERT_EQ(ThemeManager::Instance()->GetCurrentThemeName(), "Light");
        driver.Back();
        driver.Wait(1);

        refs.ui->LoadLevelSelectionScreen();
        driver.Wait(1);
        ASSERT_TRUE(map->activeInHierarchy());
        // Counts elements whose value really differs from the Dark one. Without it the test would
        // also pass with an empty list, or if both themes gave the same values for these tags.
        int changed = 0;
        for (const auto& e : elements) {
            EXPECT_TRUE(e.showsCurrentTheme()) << e.name << " still shows Dark";
            if (!e.showsSameAsBefore()) ++changed;
        }
        EXPECT_GT(changed, 5) << "Light should repaint the map's frame, buttons and texts";
    }
    engine::KeyValueStore::SetCurrent(nullptr);
    Orvane::SharedSettings::Reset();
}

}  // namespace
