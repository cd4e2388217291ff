// WebStore: the in-memory copy and the write-through to the page's IndexedDB.
#include "platform/web/WebStore.h"

#include "platform/JsonText.h"
#include "platform/Log.h"

#include <emscripten/emscripten.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <optional>
#include <string>

// Saved values are kept twice, in a memory store that answers the reads and in the page's storage
// that outlives the program. The constructor takes the page's values as one JSON list of key and
// value pairs and fills the memory from it. After that data flows one way: each change goes to
// memory and then to the page, which is not asked again.
EM_JS(char*, orvane_web_store_dump, (), {
    const text = OrvaneWeb.dump();
    const size = lengthBytesUTF8(text) + 1;
    const ptr = _malloc(size);
    stringToUTF8(text, ptr, size);
    return ptr;
});
EM_JS(int, orvane_web_store_persistent, (), { return OrvaneWeb.storage === "indexeddb" ? 1 : 0; });
EM_JS(void, orvane_web_store_put_int, (const char* key, int value),
      { OrvaneWeb.put(UTF8ToString(key), value); });
EM_JS(void, orvane_web_store_put_string, (const char* key, const char* value),
      { OrvaneWeb.put(UTF8ToString(key), UTF8ToString(value)); });
EM_JS(void, orvane_web_store_delete, (const char* key), { OrvaneWeb.del(UTF8ToString(key)); });
EM_JS(void, orvane_web_store_clear, (), { OrvaneWeb.clear(); });

namespace engine::web {

WebStore::WebStore() {
    m_persistent = orvane_web_store_persistent() != 0;
    char* dump = orvane_web_store_dump();
    // The bounded reader: a page's stored values are outside input like any saved file.
    const JsonParseResult parsed = ParseJsonText(dump);
    // The page side malloc'd the dump, so it is freed here, after the parser has read it and
    // before the early return below.
    std::free(dump);
    if (!parsed || !parsed.value->is_array()) {
        Log::Error("saved values could not be read ({}); starting from an empty store",
                   parsed ? "not a list" : parsed.reason);
        return;
    }
    const nlohmann::json& pairs = *parsed.value;
    int skipped = 0;
    for (const auto& pair : pairs) {
        // Numbers are ints and strings strings; anything else (another build's record) is
        // left in IndexedDB untouched and unread.
        if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string()) {
            ++skipped;
            continue;
        }
        const std::string key = pair[0].get<std::string>();
        const auto& value = pair[1];
        // The JSON type picks the setter. A fraction such as 1.5 or a boolean is neither integer
        // nor string and is skipped.
        if (value.is_number_integer()) {
            // Within int, unsigned values above INT64_MAX included (get<long long> wraps them).
            const std::optional<int> v = JsonToInteger<int>(value);
            // Too large for an int, such as 3000000000: skipped rather than cut down to a wrong
            // number.
            if (!v) {
                ++skipped;
                continue;
            }
            // Filled through m_memory, not the store's own SetInt, which would send every loaded
            // value straight back to the page.
            m_memory.SetInt(key, *v);
        } else if (value.is_string()) {
            m_memory.SetString(key, value.get<std::string>());
        } else {
            ++skipped;
        }
    }
    if (skipped > 0) Log::Warn("{} saved values of an unknown kind were ignored", skipped);
}

int WebStore::GetInt(const std::string& key, int defaultValue) const {
    return m_memory.GetInt(key, defaultValue);
}

void WebStore::SetInt(const std::string& key, int value) {
    // Memory first, so a GetInt right after this sees the new value without waiting for the page.
    m_memory.SetInt(key, value);
    orvane_web_store_put_int(key.c_str(), value);
}

std::string WebStore::GetString(const std::string& key, const std::string& defaultValue) const {
    return m_memory.GetString(key, defaultValue);
}

void WebStore::SetString(const std::string& key, const std::string& value) {
    m_memory.SetString(key, value);
    orvane_web_store_put_string(key.c_str(), value.c_str());
}

bool WebStore::HasKey(const std::string& key) const { return m_memory.HasKey(key); }

void WebStore::DeleteKey(const std::string& key) {
    m_memory.DeleteKey(key);
    orvane_web_store_delete(key.c_str());
}

// Both copies are emptied; clearing only the memory would bring the old values back at the next
// start.
void WebStore::DeleteAll() {
    m_memory.DeleteAll();
    orvane_web_store_clear();
}

}  // namespace engine::web
