#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>
#include "platform/store/PreferenceStore.h"

struct sqlite3;

namespace platform {

// The rows of a store file's table "prefs" sorted by the store's rules: the
// entries it can use, and for each row it cannot, the key and what is wrong.
class StoreRows {
public:
    // Reads every row (a file without the table has none); the error when the
    // table cannot be read as the store's.
    std::optional<std::string> Read(sqlite3* db);

    std::map<std::string, PreferenceStore::Value> kept;
    std::vector<std::string> dropped;
};

} // namespace platform
