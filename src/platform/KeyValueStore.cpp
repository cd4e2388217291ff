// The current-store accessor, the in-memory store and the PlayerPrefs facade.
#include "platform/KeyValueStore.h"

#include <climits>

namespace engine {

namespace {
// Routes the static PlayerPrefs calls to the current store and implements the map-backed store
// that answers while none is set. Each facade call asks Current() again, so SetCurrent takes
// effect from the next call on. Switching stores copies nothing between them.
KeyValueStore* g_currentKeyValueStore = nullptr;

// Built on first use, so calls made during static initialisation find it ready. It lives on behind
// a store set later: values written here early are hidden then, and visible again after
// SetCurrent(nullptr).
MemoryStore& FallbackKeyValueStore() {
    static MemoryStore store;
    return store;
}
}  // namespace

KeyValueStore& KeyValueStore::Current() {
    return g_currentKeyValueStore ? *g_currentKeyValueStore : FallbackKeyValueStore();
}

void KeyValueStore::SetCurrent(KeyValueStore* store) { g_currentKeyValueStore = store; }

void KeyValueStore::MoveKey(const std::string& from, const std::string& to) {
    // Without the equality test, a key moved onto itself would be rewritten and then deleted.
    if (from == to || !HasKey(from)) return;
    // A key holds an int exactly when two different defaults give the same answer.
    const int low = GetInt(from, INT_MIN);
    // A stored 5 answers 5 twice, while a string answers INT_MIN and then INT_MAX. Even a stored
    // INT_MIN passes, because the second call still returns it.
    if (low == GetInt(from, INT_MAX))
        SetInt(to, low);
    else
        SetString(to, GetString(from));
    // Deleted last, so the value is under at least one key throughout the move.
    DeleteKey(from);
}

int MemoryStore::GetInt(const std::string& key, int defaultValue) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) return defaultValue;
    // get_if gives null when the variant holds the other type, which then ends in the default just
    // like a missing key.
    const int* value = std::get_if<int>(&it->second);
    return value ? *value : defaultValue;
}

void MemoryStore::SetInt(const std::string& key, int value) { m_values[key] = value; }

std::string MemoryStore::GetString(const std::string& key, const std::string& defaultValue) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) return defaultValue;
    const std::string* value = std::get_if<std::string>(&it->second);
    return value ? *value : defaultValue;
}

void MemoryStore::SetString(const std::string& key, const std::string& value) {
    m_values[key] = value;
}

bool MemoryStore::HasKey(const std::string& key) const { return m_values.count(key) != 0; }
void MemoryStore::DeleteKey(const std::string& key) { m_values.erase(key); }
void MemoryStore::DeleteAll() { m_values.clear(); }

void MemoryStore::MoveKey(const std::string& from, const std::string& to) {
    auto it = m_values.find(from);
    if (from == to || it == m_values.end()) return;
    // The variant moves whole, so its type needs no probing. It is taken out before the erase,
    // which invalidates the iterator.
    auto value = std::move(it->second);
    m_values.erase(it);
    m_values[to] = std::move(value);
}

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
    return KeyValueStore::Current().GetInt(key, defaultValue);
}
void PlayerPrefs::SetInt(const std::string& key, int value) {
    KeyValueStore::Current().SetInt(key, value);
}
std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    return KeyValueStore::Current().GetString(key, defaultValue);
}
void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    KeyValueStore::Current().SetString(key, value);
}
bool PlayerPrefs::HasKey(const std::string& key) { return KeyValueStore::Current().HasKey(key); }
void PlayerPrefs::DeleteKey(const std::string& key) { KeyValueStore::Current().DeleteKey(key); }
void PlayerPrefs::DeleteAll() { KeyValueStore::Current().DeleteAll(); }
void PlayerPrefs::Save() { KeyValueStore::Current().Save(); }
void PlayerPrefs::MoveKey(const std::string& from, const std::string& to) {
    KeyValueStore::Current().MoveKey(from, to);
}
void PlayerPrefs::Batch(const std::function<void()>& writes) {
    KeyValueStore::Current().Batch(writes);
}

}  // namespace engine
