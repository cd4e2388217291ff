// A repeating delayed call that is rescheduled must leave every other pending wait and call in
// the time heap intact, whatever slots and generations they hold.
#include "platform/GameObject.h"
#include "platform/Routine.h"
#include "platform/Scene.h"
#include "support/SceneFixture.h"

#include <string>
#include <vector>

namespace {

class RepeatHost : public engine::Behaviour {
public:
    std::vector<std::string> log;
    int ticks = 0;
    RepeatHost() {
        RegisterMethod("Tick", [this] { ++ticks; });
        RegisterMethod("Once", [this] { log.push_back("once@" + Now()); });
        RegisterMethod("Spare", [] {});
    }
    std::string Now() const { return std::to_string(static_cast<int>(scene().time().time + 0.5)); }
    engine::Routine Wait(float seconds, std::string name) {
        co_await engine::WaitForSeconds{seconds};
        log.push_back(name + "@" + Now());
    }
};

class SchedulerRepeat : public testing_support::SceneFixture {};

TEST_F(SchedulerRepeat, ReschedulingATickLosesNoOtherWaitOrCall) {
    auto* host = scene->CreateGameObject("Host")->AddComponent<RepeatHost>();
    Frame();
    // Used and freed slots carry later generations than fresh ones.
    for (int i = 0; i < 6; ++i) host->Invoke("Spare", 0);
    Frames(2);
    host->InvokeRepeating("Tick", 1, 1);
    for (int i = 0; i < 5; ++i)
        host->StartCoroutine(host->Wait(3.0f + i, "wait" + std::to_string(i)));
    for (int i = 0; i < 5; ++i) host->Invoke("Once", 3.5f + i);
    Seconds(9);
    EXPECT_GE(host->ticks, 8);
    int waits = 0, onces = 0;
    for (const auto& entry : host->log) {
        waits += entry.rfind("wait", 0) == 0;
        onces += entry.rfind("once", 0) == 0;
    }
    EXPECT_EQ(waits, 5);
    EXPECT_EQ(onces, 5);
}

}  // namespace
