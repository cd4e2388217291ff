// The key-value store of the browser build: IndexedDB, mirrored in memory.
#pragma once

#include "platform/KeyValueStore.h"

#include <string>

namespace engine::web {

// The page reads the whole IndexedDB store before the program starts; this store begins from
// that copy and sends every Set and Delete to IndexedDB at once, as a transaction of its own, so
// a placement's save is on its way before the call returns and survives the tab closing.
// Where the browser gives no storage (private windows, storage denied) the store still works in
// memory and the page shows a notice that progress will not be kept.
class WebStore : public KeyValueStore {
public:
    WebStore();  // loads the page's copy

    int GetInt(const std::string& key, int defaultValue = 0) const override;
    void SetInt(const std::string& key, int value) override;
    std::string GetString(const std::string& key,
                          const std::string& defaultValue = "") const override;
    void SetString(const std::string& key, const std::string& value) override;
    bool HasKey(const std::string& key) const override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    void Save() override {}

    // False when the browser keeps nothing (the values live only as long as the tab).
    bool persistent() const { return m_persistent; }

private:
    MemoryStore m_memory;
    bool m_persistent = false;
};

}  // namespace engine::web
