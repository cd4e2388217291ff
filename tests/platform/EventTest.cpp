// Static events: subscribing and unsubscribing while a raise is running.
#include "platform/Event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(EventTest, ChangesDuringRaiseTakeEffectSafely) {
    engine::Event<int> ev;
    std::vector<std::string> log;
    int a, b, c, d;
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
    int key;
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

}  // namespace
