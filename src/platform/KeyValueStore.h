// The persistent key-value store: the interface, the in-memory store and the PlayerPrefs facade.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <variant>

namespace engine {

// A flat store of string keys holding either an int or a string value.
//
// Types: each key holds exactly one value. Setting an int replaces a string stored under the same
// key and vice versa. GetInt on a key holding a string (and GetString on a key holding an int)
// returns the default, as if the key held nothing of that type; HasKey is true for both types.
//
// Durability: a persistent implementation makes every Set and Delete durable before it returns;
// Save() exists for callers that want an explicit flush point and may be a no-op.
class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;

    virtual int GetInt(const std::string& key, int defaultValue = 0) const = 0;
    virtual void SetInt(const std::string& key, int value) = 0;
    virtual std::string GetString(const std::string& key,
                                  const std::string& defaultValue = "") const = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual bool HasKey(const std::string& key) const = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    virtual void DeleteAll() = 0;
    virtual void Save() = 0;
    // Moves whatever `from` holds to `to` (replacing what `to` held) and deletes `from`; nothing
    // when `from` is absent. Keeps the value as stored, also a kind the getters cannot read, so a
    // record set aside for diagnosis loses nothing. This default copies an int or a string.
    virtual void MoveKey(const std::string& from, const std::string& to);

    // Runs `writes` as one durable transaction: after a crash either every write in it is on disk
    // or none is (a purchase that takes coins and grants an item). Batches may nest; the
    // outermost one commits. The in-memory stores simply run the writes.
    virtual void Batch(const std::function<void()>& writes) { writes(); }

    // The start-up span: between DeferSync and EndDeferredSync every write still commits when it
    // is made (a killed or crashed process keeps it), but the disk is flushed once at the end
    // instead of at each write; only a power cut inside the span can lose its writes. The
    // in-memory stores have nothing to flush.
    virtual void DeferSync() {}
    virtual void EndDeferredSync() {}

    // The process-wide store the game uses. Never null: while no store is set (or after
    // SetCurrent(nullptr)) an in-memory fallback answers, so early or test code cannot crash.
    // The store set here is observed, not owned; it must outlive its time as current.
    static KeyValueStore& Current();
    static void SetCurrent(KeyValueStore* store);
};

// Keeps everything in memory: for tests and as the fallback current store.
class MemoryStore : public KeyValueStore {
public:
    int GetInt(const std::string& key, int defaultValue = 0) const override;
    void SetInt(const std::string& key, int value) override;
    std::string GetString(const std::string& key,
                          const std::string& defaultValue = "") const override;
    void SetString(const std::string& key, const std::string& value) override;
    bool HasKey(const std::string& key) const override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    void Save() override {}
    void MoveKey(const std::string& from, const std::string& to) override;

    std::size_t size() const { return m_values.size(); }

private:
    std::map<std::string, std::variant<int, std::string>, std::less<>> m_values;
};

// The static facade the game code calls (PlayerPrefs::GetInt("CurrentLevel", 1)); every call
// goes to KeyValueStore::Current().
class PlayerPrefs {
public:
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetInt(const std::string& key, int value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    static void Save();
    static void MoveKey(const std::string& from, const std::string& to);
    static void Batch(const std::function<void()>& writes);
};

}  // namespace engine
