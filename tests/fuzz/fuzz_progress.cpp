// The saved endless game through the real restore path: the input is stored as the mode's
// "gameProgress_" record and the game scene starts that mode, as after a restart.
#include "FuzzSupport.h"

#include "automation/GameDriver.h"
#include "data/SharedSettings.h"
#include "game/GameProgressTracker.h"
#include "game/ProgressData.h"
#include "platform/JsonText.h"
#include "platform/KeyValueStore.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "scene/GameScene.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace {
struct World {
    engine::MemoryStore store;
    engine::Scene scene{"LimitedMoves"};
    Orvane::Scene::GameSceneRefs refs;
    std::unique_ptr<Orvane::Automation::GameDriver> driver;
};
World* g_world = nullptr;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_support::Setup();
    engine::Random::SetSeed(1);
    if (!Orvane::SharedSettings::LoadAll().empty()) std::abort();
    g_world = new World;  // lives for the whole run, like the game's own scene
    engine::KeyValueStore::SetCurrent(&g_world->store);
    Orvane::Scene::StoreFirstStartDone(g_world->store);
    g_world->refs = Orvane::Scene::BuildGameScene(g_world->scene);
    g_world->driver = std::make_unique<Orvane::Automation::GameDriver>(g_world->scene, g_world->refs);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const char* const kModes[] = {"Classic", "Timed", "Blast", "Advance"};
    const std::string text(reinterpret_cast<const char*>(data), size);
    const char* mode = kModes[size % 4];
    g_world->store.SetString(std::string("gameProgress_") + mode, text);
    g_world->driver->Start(mode, 0);
    // A resumed game must run and print; one placement when the input is long enough to be a
    // real record (placing costs a second of game time, so short inputs skip it).
    g_world->driver->Frames(1);
    if (size > 600) {
        g_world->driver->Drag(static_cast<int>(data[size / 2] % 3), data[size / 3] % 10, data[size / 4] % 10);
        g_world->driver->Wait(1.1);
    }
    (void)engine::DumpJson(g_world->driver->State());
    return 0;
}
