// Singleton managers: found in the scene, created on first use, duplicates removed.
#include "platform/GameObject.h"
#include "platform/Singleton.h"
#include "support/SceneFixture.h"

namespace {

class Manager : public engine::Singleton<Manager> {
public:
    // Tells the accepted instance, which is awakened once, from a duplicate, whose override is not
    // reached.
    int awakeCalls = 0;

protected:
    void Awake() override { ++awakeCalls; }
};

using SingletonTest = testing_support::SceneFixture;

TEST_F(SingletonTest, CreatedOnAHostNamedControllerOnFirstUse) {
    Manager* m = Manager::Instance();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->gameObject()->name, "Controller");
    EXPECT_EQ(Manager::Instance(), m);
    EXPECT_EQ(m->awakeCalls, 1);
}

TEST_F(SingletonTest, FoundInSceneAndSecondInstanceDestroysItsHost) {
    auto* first = scene->CreateGameObject("managers")->AddComponent<Manager>();
    auto* dupHost = scene->CreateGameObject("duplicate");
    auto* second = dupHost->AddComponent<Manager>();
    EXPECT_EQ(Manager::Instance(), first);
    EXPECT_EQ(second->awakeCalls, 0) << "a duplicate never runs its own Awake";
    // Taken before the frame that destroys the duplicate: the Ref then turns empty, while the raw
    // pointer would dangle.
    engine::Ref<engine::GameObject> dup(dupHost);
    Frame();
    EXPECT_FALSE(dup);
    EXPECT_EQ(Manager::Instance(), first);
}

TEST_F(SingletonTest, InstanceIsReleasedWithItsScene) {
    Manager* m = Manager::Instance();
    ASSERT_NE(m, nullptr);
    // The old scene has to go first, so that HasInstance, which does not create anything, can show
    // the release. The new scene must stand before Instance is asked to create a manager again.
    scene.reset();
    EXPECT_FALSE(Manager::HasInstance());
    scene = std::make_unique<engine::Scene>();
    EXPECT_NE(Manager::Instance(), nullptr);
}

}  // namespace
