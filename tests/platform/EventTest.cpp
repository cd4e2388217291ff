// Static events: subscribing and unsubscribing while a raise is running.
#include "platform/Event.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

TEST(EventTest, ChangesDuringRaiseTakeEffectSafely) {
    engine::Event<int> ev;
    std::vector<std::string> log;
    int a = 0, b = 0, c = 0, d = 0;
    ev.Add(&a, [&](int v) {
        log.push_back("a" + std::to_string(v));
        ev.Remove(&b);                                                  // later one: skipped now
        ev.Add(&d, [&](int w) { log.push_back("d" + std::to_string(w)); });  // next raise only
    });
    ev.Add(&b, [&](int v) { log.push_back("b" + std::to_string(v)); });
    ev.Add(&c, [&](int v) {
        log.push_back("c" + std::to_string(v));
        ev.Remove(&c);  // itself
    });
    ev.Raise(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "c1"}));
    log.clear();
    ev.Remove(&a);
    ev.Raise(2);
    EXPECT_EQ(log, (std::vector<std::string>{"d2"}));
    EXPECT_EQ(ev.count(), 1u);
}

TEST(EventTest, NestedRaiseAndClear) {
    engine::Event<> ev;
    int calls = 0;
    int key = 0;
    ev.Add(&key, [&] {
        if (++calls == 1) ev.Raise();
        ev.Clear();
    });
    ev.Raise();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(ev.count(), 0u);
    ev.Raise();
    EXPECT_EQ(calls, 2);
}

// A screen's objects unsubscribe as it hides, in any order, some keys twice registered: the rest
// still run, in the order they subscribed, and a key subscribed again runs once more.
TEST(EventTest, ManyRemovalsKeepTheRestInOrder) {
    constexpr int kKeys = 200;
    int keys[kKeys] = {};
    for (const bool backwards : {false, true}) {
        engine::Event<> ev;
        std::vector<int> ran;
        for (int i = 0; i < kKeys; ++i) ev.Add(&keys[i], [&ran, i] { ran.push_back(i); });
        for (int i = 0; i < kKeys; i += 10) ev.Add(&keys[i], [&ran, i] { ran.push_back(1000 + i); });
        for (int n = 0; n < kKeys; ++n) {
            const int i = backwards ? kKeys - 1 - n : n;
            if (i % 3 != 0) ev.Remove(&keys[i]);
        }
        ev.Remove(&keys[1]);  // already gone
        EXPECT_FALSE(ev.Contains(&keys[1]));
        ASSERT_TRUE(ev.Contains(&keys[30]));
        ev.Add(&keys[1], [&ran] { ran.push_back(-1); });
        ev.Raise();
        std::vector<int> want;
        for (int i = 0; i < kKeys; i += 3) want.push_back(i);
        for (int i = 0; i < kKeys; i += 30) want.push_back(1000 + i);
        want.push_back(-1);
        EXPECT_EQ(ran, want) << (backwards ? "removed backwards" : "removed in order");
        EXPECT_EQ(ev.count(), want.size());
    }
}

// A dropped handler's captures may subscribe as they go: what they add while its key is removed
// stays, runs and can be removed in turn; a clear leaves nothing. On short lists and long ones.
TEST(EventTest, HandlersTheirCapturesAddStay) {
    for (const int others : {1, 20}) {
        SCOPED_TRACE(others);
        engine::Event<> ev;
        int keys[21] = {};
        int ran = 0;
        for (int i = 1; i <= others; ++i) ev.Add(&keys[i], [] {});
        auto addWhenDropped = [&] {
            const std::shared_ptr<void> capture(nullptr, [&](void*) { ev.Add(&keys[0], [&ran] { ++ran; }); });
            ev.Add(&keys[0], [capture] {});
        };
        addWhenDropped();
        ev.Remove(&keys[0]);
        ASSERT_TRUE(ev.Contains(&keys[0]));
        ev.Raise();
        EXPECT_EQ(ran, 1);
        ev.Remove(&keys[0]);
        EXPECT_FALSE(ev.Contains(&keys[0]));
        EXPECT_EQ(ev.count(), static_cast<std::size_t>(others));

        addWhenDropped();
        ev.Clear();
        EXPECT_EQ(ev.count(), 0u);
        EXPECT_FALSE(ev.Contains(&keys[0]));
    }
}

}  // namespace
