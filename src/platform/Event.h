// Static multicast events. Subscribers are keyed (usually by `this`) so they can unsubscribe.
// Subscribing or unsubscribing while the event is being raised is safe: a handler added during a
// raise is first called by the next raise; a handler removed during a raise is not called again.
#pragma once

#include "platform/LiveCounts.h"

#include <cstddef>
#include <functional>
#include <memory>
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
        ++m_alive;
        if (m_keys)
            ++(*m_keys)[key];
        else if (m_alive > kIndexedFrom && m_depth == 0)
            IndexKeys();
        LiveCounts::Add(LiveKind::Subscriptions);
    }

    // Removes every handler registered under this key. A screen's objects unsubscribe one by
    // one as it hides, mostly in the order they subscribed: the search starts at the first live
    // handler and stops at the key's last one (a short list is searched to its end), and gaps
    // are swept out only once they outnumber the live handlers, so hiding a screen stays linear
    // in its objects.
    void Remove(const void* key) {
        // Handlers added meanwhile (by a dropped one's captures) come after `end` and stay.
        const std::size_t end = m_entries.size();
        std::size_t left = end;
        if (m_keys) {
            const auto found = m_keys->find(key);
            if (found == m_keys->end()) return;
            left = static_cast<std::size_t>(found->second);
            m_keys->erase(found);
        }
        ++m_depth;  // a dropped handler's captures may unsubscribe as they go
        for (std::size_t i = m_firstAlive; i < end && i < m_entries.size() && left > 0; ++i)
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
    bool Contains(const void* key) const {
        if (m_keys) return m_keys->count(key) != 0;
        for (std::size_t i = m_firstAlive; i < m_entries.size(); ++i)
            if (m_entries[i].alive && m_entries[i].key == key) return true;
        return false;
    }
    void Clear() {
        ++m_depth;
        for (std::size_t i = 0; i < m_entries.size(); ++i) Drop(m_entries[i]);
        --m_depth;
        m_keys.reset();
        Tidy();
    }

private:
    // Most events (a button's clicks) have a handler or two, searched in place; past this many
    // a count of live handlers per key lets a removal stop at the key's last one.
    static constexpr std::size_t kIndexedFrom = 8;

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
    // Counts the live handlers per key (made outside a raise or removal, so every live handler
    // is counted once).
    void IndexKeys() {
        m_keys = std::make_unique<std::unordered_map<const void*, int>>();
        for (std::size_t i = m_firstAlive; i < m_entries.size(); ++i)
            if (m_entries[i].alive) ++(*m_keys)[m_entries[i].key];
    }
    std::vector<Entry> m_entries;
    std::unique_ptr<std::unordered_map<const void*, int>> m_keys;  // live handlers per key, or null
    std::size_t m_alive = 0;
    std::size_t m_firstAlive = 0;  // entries before it are all removed
    int m_depth = 0;
};

}  // namespace engine
