#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>

struct sqlite3;

namespace platform {

class Log;

// Named 32-bit integers and strings kept in an SQLite database. Every write is
// committed before it returns, so a killed process loses nothing that was
// written. A database that cannot be opened or read is moved aside (with one
// error line in the log) and a fresh one takes its place.
class PreferenceStore {
public:
    using Value = std::variant<std::int32_t, std::string>;

    // path ":memory:" keeps the store in memory (tests).
    PreferenceStore(const std::string& path, Log& log);
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    bool HasKey(const std::string& key) const;
    std::int32_t GetInt(const std::string& key, std::int32_t absent = 0) const;
    std::string GetString(const std::string& key, const std::string& absent = "") const;
    void SetInt(const std::string& key, std::int32_t value);
    void SetString(const std::string& key, const std::string& value);
    void DeleteKey(const std::string& key);

    // Every key with its value, sorted by key (the headless report).
    std::map<std::string, Value> All() const;
    const std::string& Path() const { return path_; }

private:
    // implementation detail left to the .cpp
    std::string path_;
    Log& log_;
    sqlite3* db_ = nullptr;
};

} // namespace platform
