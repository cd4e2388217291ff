// Static multicast events. Subscribers are keyed (usually by `this`) so they can unsubscribe.
// Subscribing or unsubscribing while the event is being raised is safe: a handler added during a
// raise is first called by the next raise; a handler removed during a raise is not called again.
#pragma once

#include "platform/LiveCounts.h"

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    // An event is a fixed place handlers register at: never copied, so no handler runs twice.
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    ~Event() { Clear(); }

    void Add(const void* key, Handler handler) {
        m_entries.push_back({key, std::move(handler), true});
        LiveCounts::Add(LiveKind::Subscriptions);
    }

    // Removes every handler registered under this key.
    void Remove(const void* key) {
        for (auto& e : m_entries)
            if (e.key == key) Drop(e);
        if (m_depth == 0) Sweep();
    }

    void Raise(Args... args) {
        ++m_depth;
        const std::size_t n = m_entries.size();
        for (std::size_t i = 0; i < n; ++i) {
            if (!m_entries[i].alive) continue;
            // Copy: the handler may unsubscribe itself, or push and reallocate the list.
            Handler h = m_entries[i].handler;
            h(args...);
        }
        if (--m_depth == 0) Sweep();
    }
    void operator()(Args... args) { Raise(std::forward<Args>(args)...); }

    std::size_t count() const {
        std::size_t n = 0;
        for (const auto& e : m_entries) n += e.alive ? 1 : 0;
        return n;
    }
    bool Contains(const void* key) const {
        for (const auto& e : m_entries)
            if (e.alive && e.key == key) return true;
        return false;
    }
    void Clear() {
        for (auto& e : m_entries) Drop(e);
        if (m_depth == 0) Sweep();
    }

private:
    struct Entry {
        const void* key;
        Handler handler;
        bool alive;
    };
    static void Drop(Entry& e) {
        if (!e.alive) return;
        e.alive = false;
        LiveCounts::Remove(LiveKind::Subscriptions);
    }
    void Sweep() {
        std::erase_if(m_entries, [](const Entry& e) { return !e.alive; });
    }
    std::vector<Entry> m_entries;
    int m_depth = 0;
};

}  // namespace engine
