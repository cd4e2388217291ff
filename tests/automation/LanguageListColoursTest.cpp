// The language list's entries stand on the secondary button picture, so their names take the
// colour of every other secondary button's label in each theme (in Light the primary buttons'
// white label vanished on the pale grey picture).
#include "automation/GameDriver.h"
#include "data/SharedSettings.h"
#include "platform/GameObject.h"
#include "platform/KeyValueStore.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "profile/ThemeManager.h"
#include "scene/GameScene.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// Each theme gets its own store, settings and scene. The expected colour is read from a menu
// button's label in that same scene, not written down here, so a changed palette needs no change
// to the test.
TEST(LanguageListColours, NamesAreColouredLikeTheOtherSecondaryButtonsLabels) {
    for (const char* theme : {"Light", "Dark", "Ocean"}) {
        engine::MemoryStore store;
        engine::KeyValueStore::SetCurrent(&store);
        const char* content = std::getenv("ORVANE_CONTENT");
        engine::Resources::SetContentRoot(content ? content : "content");
        engine::Random::SetSeed(3);
        // Drops what the previous theme's pass loaded, so LoadAll starts afresh each time.
        Orvane::SharedSettings::Reset();
        ASSERT_TRUE(Orvane::SharedSettings::LoadAll().empty());
        {
            engine::Scene scene;
            Orvane::Scene::StoreFirstStartDone(store);
            // The theme name has to be in the store before BuildGameScene, so that the scene is
            // built with it already chosen.
            store.SetString(Orvane::ThemeManager::kCurrentThemeNameKey, theme);
            const auto refs = Orvane::Scene::BuildGameScene(scene);
            Orvane::Automation::GameDriver driver(scene, refs);
            driver.Wait(1);
            engine::GameObject* classic = scene.Find("btnClassic");
            ASSERT_NE(classic, nullptr) << theme;
            const auto* label = classic->GetComponentInChildren<engine::Text>(true);
            ASSERT_NE(label, nullptr) << theme;
            ASSERT_TRUE(driver.Tap("btnOptionLanguage")) << theme;
            driver.Wait(0.6);
            int names = 0;
            // The search covers the texts of the whole scene, so entries are picked by object
            // name; EXPECT lets one run report each wrong entry.
            for (const engine::Text* text : scene.FindObjectsOfType<engine::Text>())
                if (text->gameObject()->name == "txtLanguageName") {
                    ++names;
                    EXPECT_EQ(text->color, label->color) << theme << ": " << text->text();
                }
            // Without a minimum, a list that never opened or a renamed object would compare
            // nothing and pass.
            EXPECT_GE(names, 9) << theme;
        }
        engine::KeyValueStore::SetCurrent(nullptr);
        Orvane::SharedSettings::Reset();
    }
}

}  // namespace
