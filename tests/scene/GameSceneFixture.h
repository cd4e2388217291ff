// The built game scene on an in-memory store with the repository's content and a fixed seed.
#pragma once

#include "data/SharedSettings.h"
#include "platform/KeyValueStore.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "scene/GameScene.h"
#include "support/SceneFixture.h"

#include <cstdlib>

namespace scene_test {

// Gives each test a freshly built game scene, with Seed fixing the random deals. The store and
// seed are set before the settings load and the scene is built, so both start from known state.
// Settings that fail to load stop the setup, and the test body doesn't run.
template <unsigned Seed>
class GameSceneFixture : public testing_support::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        engine::KeyValueStore::SetCurrent(&store);
        engine::Random::SetSeed(Seed);
        const char* content = std::getenv("ORVANE_CONTENT");
        engine::Resources::SetContentRoot(content ? content : "content");
        Orvane::SharedSettings::Reset();
        ASSERT_TRUE(Orvane::SharedSettings::LoadAll().empty());
        Orvane::Scene::StoreFirstStartDone(store);
        refs = Orvane::Scene::BuildGameScene(*scene);
        Frame();
    }
    void TearDown() override {
        // The scene goes first, while its store is still current; the refs point to nothing usable
        // afterwards.
        scene.reset();
        engine::KeyValueStore::SetCurrent(nullptr);
        Orvane::SharedSettings::Reset();
        engine::Random::SeedFromClock();
    }
    engine::MemoryStore store;
    Orvane::Scene::GameSceneRefs refs;
};

}  // namespace scene_test
