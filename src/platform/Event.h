// Static multicast events. Subscribers are keyed (usually by `this`) so they can unsubscribe.
// Subscribing or unsubscribing while the event is being raised is safe: a handler added during a
// raise is first called by the next raise; a handler removed during a raise is not called again.
#pragma once

#include "platform/LiveCounts.h"

#include <cstddef>
#include <functional>
#include <unordered_map>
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
        ++m_keys[key];
        ++m_alive;
        LiveCounts::Add(LiveKind::Subscriptions);
    }

    // Removes every handler registered under this key. A screen's objects unsubscribe one by
    // one as it hides, mostly in the order they subscribed: the search starts at the first live
    // handler and stops at the key's last one, and gaps are swept out only once they outnumber
    // the live handlers, so hiding a screen stays linear in its objects.
    void Remove(const void* key) {
        const auto found = m_keys.find(key);
        if (found == m_keys.end()) return;
        int left = found->second;
        m_keys.erase(found);
        ++m_depth;  // a dropped handler's captures may unsubscribe as they go
        for (std::size_t i = m_firstAlive; i < m_entries.size() && left > 0; ++i)
            if (m_entries[i].alive && m_entries[i].key == key) {
                Drop(m_entries[i]);
                --left;
            }
        --m_depth;
        Tidy();
    }

    void Raise(Args... args) {
        ++m_depth;
        const std::size_t n = m_entries.size();
        for (std::size_t i = m_firstAlive; i < n; ++i) {
            if (!m_entries[i].alive) continue;
            // Copy: the handler may unsubscribe itself, or push and reallocate the list.
            Handler h = m_entries[i].handler;
            h(args...);
        }
        --m_depth;
        Tidy();
    }
    void operator()(Args... args) { Raise(std::forward<Args>(args)...); }

    std::size_t count() const { return m_alive; }
    bool Contains(const void* key) const { return m_keys.count(key) != 0; }
    void Clear() {
        ++m_depth;
        for (std::size_t i = 0; i < m_entries.size(); ++i) Drop(m_entries[i]);
        --m_depth;
        m_keys.clear();
        Tidy();
    }

private:
    struct Entry {
        const void* key;
        Handler handler;
        bool alive;
    };
    void Drop(Entry& e) {
        if (!e.alive) return;
        e.alive = false;
        // Its captures go now (a running raise holds its own copy), last: their destructors
        // may subscribe and move the list.
        Handler gone = std::move(e.handler);
        e.handler = nullptr;
        --m_alive;
        LiveCounts::Remove(LiveKind::Subscriptions);
    }
    // Moves the first-live mark past removed handlers; outside a raise, sweeps the removed
    // ones out once they are the majority.
    void Tidy() {
        while (m_firstAlive < m_entries.size() && !m_entries[m_firstAlive].alive) ++m_firstAlive;
        if (m_depth != 0 || m_entries.size() - m_alive <= m_alive) return;
        std::erase_if(m_entries, [](const Entry& e) { return !e.alive; });
        m_firstAlive = 0;
    }
    std::vector<Entry> m_entries;
    std::unordered_map<const void*, int> m_keys;  // live handlers per key
    std::size_t m_alive = 0;
    std::size_t m_firstAlive = 0;  // entries before it are all removed
    int m_depth = 0;
};

}  // namespace engine
