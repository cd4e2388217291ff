// Opening the player's store with a fallback: a save folder the game cannot write still lets
// the player play (and see the progress it can read), and says once that nothing is saved.
#pragma once

#include "platform/KeyValueStore.h"

#include <memory>
#include <string>

namespace engine {

struct SaveStoreResult {
    std::unique_ptr<KeyValueStore> store;  // null only on a hard failure (see OpenSaveStore)
    std::string error;
    explicit operator bool() const { return store != nullptr; }
};

// The SQLite store in `folder` (see OpenSqliteStore). When the folder or its file cannot be
// written (a read-only disk, a folder that cannot be made), the values that can still be read
// are copied into a memory store, the game runs on it and SaveHealth reports that progress is
// not being saved. A folder held by another running instance stays an error: two games must not
// play on one progress.
SaveStoreResult OpenSaveStore(const std::string& folder, const char* vfs = nullptr);

// Copies every value of the store file `dbPath` into `into`, reading only (the file may sit on a
// read-only disk). False when the file exists but cannot be read.
bool ReadStoreReadOnly(const std::string& dbPath, MemoryStore& into, std::string& error,
                       const char* vfs = nullptr);

}  // namespace engine
